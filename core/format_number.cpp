#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "core/number_text.h"

namespace ir2153 {
namespace {

constexpr int kExpansionDigits = 18;
constexpr int kMaxSignificant = 16;

// The value rounded to at most 16 significant digits: `digits` holds the kept digits
// without trailing zeros (empty for zero), and the value is 0.digits times 10^exponent.
struct Rounded {
  std::array<char, kExpansionDigits> digits{};
  int count = 0;
  int exponent = 0;
};

Rounded RoundForDecimals(double magnitude, int decimals) {
  Rounded r;
  if (magnitude == 0) return r;
  // 18 significant digits, correctly rounded from the binary value: d.ddd...e±x
  char buffer[40];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                     std::chars_format::scientific, kExpansionDigits - 1);
  std::array<char, kExpansionDigits> expansion{};
  expansion[0] = buffer[0];
  std::copy(buffer + 2, buffer + 1 + kExpansionDigits, expansion.begin() + 1);
  // to_chars writes no terminating NUL: read the exponent within the written range only.
  const char* e = std::find(buffer, written.ptr, 'e');
  const char* exponentBegin = e + 1 < written.ptr && e[1] == '+' ? e + 2 : e + 1;
  int exponent = 0;
  std::from_chars(exponentBegin, written.ptr, exponent);
  r.exponent = exponent + 1;

  const int kept = std::min(r.exponent + decimals, kMaxSignificant);
  if (kept < 0) return Rounded{};
  std::copy(expansion.begin(), expansion.begin() + kept, r.digits.begin());
  r.count = kept;
  if (expansion[kept] >= '5') {
    int place = kept - 1;
    while (place >= 0 && r.digits[place] == '9') r.digits[place--] = '0';
    if (place >= 0) {
      ++r.digits[place];
    } else {  // carried out of the first digit, or nothing kept: the single digit 1
      r.digits[0] = '1';
      r.count = 1;
      ++r.exponent;
    }
  }
  while (r.count > 0 && r.digits[r.count - 1] == '0') --r.count;
  if (r.count == 0) return Rounded{};
  return r;
}

char DigitAt(const Rounded& r, int index) { return index < r.count ? r.digits[index] : '0'; }

void AppendExponentForm(std::string& out, const Rounded& r, const Separators& separators) {
  out.push_back(r.digits[0]);
  if (r.count > 1) {
    out.append(separators.decimal);
    out.append(r.digits.data() + 1, r.count - 1);
  }
  out.push_back('E');
  char exponent[8];
  const auto written = std::to_chars(exponent, exponent + sizeof exponent, r.exponent - 1);
  out.append(exponent, written.ptr);
}

void AppendFixedForm(std::string& out, const Rounded& r, int decimals,
                     const Separators& separators) {
  const int integerDigits = std::max(r.exponent, 0);
  if (integerDigits == 0) out.push_back('0');
  for (int i = 0; i < integerDigits; ++i) {
    if (i > 0 && (integerDigits - i) % 3 == 0) out.append(separators.grouping);
    out.push_back(DigitAt(r, i));
  }
  if (decimals == 0) return;
  out.append(separators.decimal);
  const int leadingZeros = std::min(std::max(-r.exponent, 0), decimals);
  out.append(leadingZeros, '0');
  for (int i = 0; i < decimals - leadingZeros; ++i) out.push_back(DigitAt(r, integerDigits + i));
}

}  // namespace

std::string FormatNumber(double value, int decimals, const Separators& separators) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  decimals = std::clamp(decimals, 0, kExpansionDigits);

  const Rounded r = RoundForDecimals(std::fabs(value), decimals);
  std::string out;
  if (r.count > 0 && value < 0) out.push_back('-');
  if (r.exponent > kMaxSignificant) {
    AppendExponentForm(out, r, separators);
  } else {
    AppendFixedForm(out, r, decimals, separators);
  }
  return out;
}

}  // namespace ir2153
