#pragma once

#include <optional>
#include <string>

#include "core/field_table.h"

namespace ir2153::cli {

// Texts, not streams: the tool writes with the C library's stdio, so a run never starts
// the iostream machinery and its locale.

/// Every field in table order as NAME=TEXT lines.
std::string FieldsText(const FieldTable& fields);

/// {"fields": {NAME: TEXT, ...}, "error": null or the report text}, one line.
std::string JsonText(const FieldTable& fields, const std::optional<std::string>& error);

/// A JSON string literal; bytes that are not valid UTF-8 become U+FFFD.
std::string JsonString(std::string_view text);

}  // namespace ir2153::cli
