#include "cli/output.h"

#include <cstdio>

#include "core/utf8.h"

namespace ir2153::cli {

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(static_cast<char>(c));
    } else if (c < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      out.append(escape);
    } else if (c >= 0x80) {
      const std::size_t length = Utf8CharacterLength(text, i);
      if (length == 0) {
        out.append("\xEF\xBF\xBD");
        ++i;
        continue;
      }
      out.append(text.substr(i, length));
      i += length;
      continue;
    } else {
      out.push_back(static_cast<char>(c));
    }
    ++i;
  }
  out.push_back('"');
  return out;
}

std::string FieldsText(const FieldTable& fields) {
  std::string out;
  for (FieldId id = 0; id < kFieldCount; ++id) {
    out.append(FieldTable::Info(id).name);
    out.push_back('=');
    out.append(fields.View(id));
    out.push_back('\n');
  }
  return out;
}

std::string JsonText(const FieldTable& fields, const std::optional<std::string>& error) {
  std::string out = "{\"fields\": {";
  for (FieldId id = 0; id < kFieldCount; ++id) {
    if (id > 0) out.append(", ");
    out.append(JsonString(FieldTable::Info(id).name));
    out.append(": ");
    out.append(JsonString(fields.View(id)));
  }
  out.append("}, \"error\": ");
  out.append(error ? JsonString(*error) : std::string("null"));
  out.append("}\n");
  return out;
}

}  // namespace ir2153::cli
