#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "core/field_table.h"

namespace ir2153::cli {

/// Every field in table order as NAME=TEXT lines.
void PrintFields(const FieldTable& fields, std::ostream& out);

/// {"fields": {NAME: TEXT, ...}, "error": null or the report text}, one line.
void PrintJson(const FieldTable& fields, const std::optional<std::string>& error,
               std::ostream& out);

/// A JSON string literal; bytes that are not valid UTF-8 become U+FFFD.
std::string JsonString(std::string_view text);

}  // namespace ir2153::cli
