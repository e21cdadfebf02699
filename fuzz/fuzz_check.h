#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace ir2153::fuzz {

/// Stops the run with a message when a property does not hold; libFuzzer then keeps the
/// input that broke it.
inline void Check(bool holds, std::string_view what, std::string_view detail = {}) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %.*s [%.*s]\n", static_cast<int>(what.size()), what.data(),
               static_cast<int>(detail.size()), detail.data());
  std::abort();
}

/// The conversion failure's message for `text`, the whole text named, NUL bytes included.
inline std::string ConversionMessage(std::string_view text) {
  std::string message = "'";
  message.append(text);
  message.append("' is not a valid floating point value");
  return message;
}

}  // namespace ir2153::fuzz
