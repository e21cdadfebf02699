#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/separators.h"

namespace ir2153 {

/// Reads a number: blanks, an optional sign, digits with the decimal separator, an optional
/// exponent (E or e, sign, digits), blanks. The value is rounded to the 80-bit extended
/// format; it may lie beyond the double range, which fails only when it is held. Throws the
/// conversion failure naming the whole text when the text is not a number by that rule or
/// its value is beyond the extended range. The grouping separator is never accepted.
long double ParseNumber(std::string_view text, const Separators& separators);

/// The text of one formatted number. Held in place: a tick formats nine results and must
/// not touch the heap for them. A text longer than the room in place (only with separators
/// of several characters) moves to the heap.
class NumberText {
 public:
  static constexpr std::size_t kInPlace = 64;

  std::string_view view() const {
    return spilled_ ? std::string_view(spill_) : std::string_view(room_.data(), size_);
  }
  void clear() {
    size_ = 0;
    spill_.clear();
    spilled_ = false;
  }
  void push_back(char c) {
    if (!spilled_ && size_ < kInPlace) {
      room_[size_++] = c;
    } else {
      Spill().push_back(c);
    }
  }
  void append(std::string_view part) {
    if (!spilled_ && size_ + part.size() <= kInPlace) {
      part.copy(room_.data() + size_, part.size());
      size_ += part.size();
    } else {
      Spill().append(part);
    }
  }
  void append(std::size_t count, char c) {
    for (std::size_t i = 0; i < count; ++i) push_back(c);
  }

 private:
  std::string& Spill() {
    if (!spilled_) {
      spill_.assign(room_.data(), size_);
      spilled_ = true;
    }
    return spill_;
  }

  std::array<char, kInPlace> room_;
  std::size_t size_ = 0;
  bool spilled_ = false;
  std::string spill_;
};

/// Writes a number with `decimals` (0 to 2) digits after the decimal separator, at most 16
/// significant digits, rounded half away from zero on its 18-digit expansion, grouped in
/// threes, and in the exponent form from 1E16 upward. Never fails. The text replaces the
/// contents of `out`; the view returned points into it.
std::string_view FormatNumber(double value, int decimals, const Separators& separators,
                              NumberText& out);

/// The same text as a string.
std::string FormatNumber(double value, int decimals, const Separators& separators);

}  // namespace ir2153
