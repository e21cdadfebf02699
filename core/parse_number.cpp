#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/failure.h"
#include "core/number_text.h"

namespace ir2153 {
namespace {

// Reading stops after the exponent digit that brings the exponent to this value.
constexpr long kExponentCap = 500;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

struct Scanned {
  bool negative = false;
  std::string_view integerDigits;
  std::string_view fractionDigits;
  long exponent = 0;
};

// Splits the text by the grammar of a number; false when the text does not follow it.
bool Scan(std::string_view text, std::string_view decimal, Scanned& out) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto skipBlanks = [&] {
    while (i < n && text[i] == ' ') ++i;
  };
  auto digitsFrom = [&](std::size_t begin) {
    while (i < n && IsDigit(text[i])) ++i;
    return text.substr(begin, i - begin);
  };

  skipBlanks();
  if (i < n && (text[i] == '+' || text[i] == '-')) out.negative = text[i++] == '-';
  out.integerDigits = digitsFrom(i);
  bool separatorRead = false;
  if (!decimal.empty() && text.substr(i).starts_with(decimal)) {
    separatorRead = true;
    i += decimal.size();
    out.fractionDigits = digitsFrom(i);
  }
  if (out.integerDigits.empty() && out.fractionDigits.empty() && !separatorRead) return false;

  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool exponentNegative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) exponentNegative = text[i++] == '-';
    long exponent = 0;
    while (i < n && IsDigit(text[i]) && exponent < kExponentCap) {
      exponent = exponent * 10 + (text[i++] - '0');
    }
    out.exponent = exponentNegative ? -exponent : exponent;
  }
  skipBlanks();
  return i == n;
}

// The digits as one whole number times a power of ten, rounded once to extended precision.
// The text handed to strtold has no decimal point, so the C library's locale plays no part.
long double ToExtended(const Scanned& number, bool& outOfRange) {
  std::string_view integer = number.integerDigits;
  std::string_view fraction = number.fractionDigits;
  const long long power = number.exponent - static_cast<long long>(fraction.size());
  while (!integer.empty() && integer.front() == '0') integer.remove_prefix(1);
  if (integer.empty()) {
    while (!fraction.empty() && fraction.front() == '0') fraction.remove_prefix(1);
  }

  char small[96];
  std::string large;
  char* text = small;
  const std::size_t needed = integer.size() + fraction.size() + 32;
  if (needed > sizeof small) {
    large.resize(needed);
    text = large.data();
  }
  char* out = text;
  if (number.negative) *out++ = '-';
  if (integer.empty() && fraction.empty()) *out++ = '0';
  out += integer.copy(out, integer.size());
  out += fraction.copy(out, fraction.size());
  *out++ = 'e';
  out += std::snprintf(out, 24, "%lld", power);

  errno = 0;
  const long double value = std::strtold(text, nullptr);
  outOfRange = errno == ERANGE && std::isinf(value);
  return value;
}

}  // namespace

long double ParseNumber(std::string_view text, const Separators& separators) {
  Scanned number;
  if (!Scan(text, separators.decimal, number)) FailConversion(text);
  bool outOfRange = false;
  const long double value = ToExtended(number, outOfRange);
  if (outOfRange) FailConversion(text);
  return value;
}

}  // namespace ir2153
