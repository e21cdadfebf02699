#pragma once

#include <string>
#include <string_view>

namespace ir2153::cli {

/// A message for standard error kept to one line: a carriage return or line feed in it
/// (a field's text quoted by the message) is shown as the escape \r or \n.
std::string MessageLine(std::string_view message);

}  // namespace ir2153::cli
