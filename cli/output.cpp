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

void PrintFields(const FieldTable& fields, std::ostream& out) {
  for (FieldId id = 0; id < kFieldCount; ++id) {
    out << FieldTable::Info(id).name << '=' << fields.Read(id) << '\n';
  }
}

void PrintJson(const FieldTable& fields, const std::optional<std::string>& error,
               std::ostream& out) {
  out << "{\"fields\": {";
  for (FieldId id = 0; id < kFieldCount; ++id) {
    if (id > 0) out << ", ";
    out << JsonString(FieldTable::Info(id).name) << ": " << JsonString(fields.Read(id));
  }
  out << "}, \"error\": " << (error ? JsonString(*error) : std::string("null")) << "}\n";
}

}  // namespace ir2153::cli
