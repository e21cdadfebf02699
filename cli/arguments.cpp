#include "cli/arguments.h"

#include "core/field_table.h"
#include "core/utf8.h"

namespace ir2153::cli {
namespace {

// "--name=value" gives value; nullopt when the argument is not that option.
std::optional<std::string> OptionValue(const std::string& arg, const std::string& name) {
  const std::string prefix = "--" + name + "=";
  if (arg.rfind(prefix, 0) != 0) return std::nullopt;
  return arg.substr(prefix.size());
}

void ReadInput(const std::string& arg, Arguments& out) {
  const auto equals = arg.find('=');
  if (equals == std::string::npos) {
    throw UsageError{"missing '=' in '" + arg + "' (expected NAME=TEXT)"};
  }
  const std::string name = arg.substr(0, equals);
  const auto id = FieldTable::Find(name);
  if (!id) throw UsageError{"unknown field '" + name + "'"};
  if (FieldTable::Info(*id).kind != FieldKind::kInput) {
    throw UsageError{"'" + name + "' is a result, not an input"};
  }
  for (const auto& given : out.inputs) {
    if (given.first == *id) throw UsageError{"'" + name + "' is given more than once"};
  }
  out.inputs.emplace_back(*id, arg.substr(equals + 1));
}

// Text output is one NAME=TEXT line per field: a line break in a text would start a line
// that reads as another field.
void CheckTextsFitLines(const Arguments& out) {
  if (out.json) return;
  for (const auto& [id, text] : out.inputs) {
    if (text.find_first_of("\r\n") != std::string::npos) {
      throw UsageError{"the text of '" + std::string(FieldTable::Info(id).name) +
                       "' holds a line break, which only --json can carry"};
    }
  }
}

void CheckSeparators(const Arguments& out) {
  if (out.decimal && !IsOneCharacter(*out.decimal)) {
    throw UsageError{"--decimal needs exactly one character"};
  }
  if (out.grouping && !out.grouping->empty() && !IsOneCharacter(*out.grouping)) {
    throw UsageError{"--grouping needs one character or nothing"};
  }
}

}  // namespace

Arguments ParseArguments(const std::vector<std::string>& args) {
  Arguments out;
  bool optionsEnded = false;
  for (const std::string& arg : args) {
    if (!optionsEnded && arg.rfind("-", 0) == 0) {
      if (arg == "--") {
        optionsEnded = true;
      } else if (arg == "--help" || arg == "-h") {
        out.help = true;
      } else if (arg == "--version") {
        out.version = true;
      } else if (arg == "--json") {
        out.json = true;
      } else if (auto decimal = OptionValue(arg, "decimal")) {
        out.decimal = std::move(decimal);
      } else if (auto grouping = OptionValue(arg, "grouping")) {
        out.grouping = std::move(grouping);
      } else {
        throw UsageError{"unknown option '" + arg + "'"};
      }
      continue;
    }
    ReadInput(arg, out);
  }
  CheckSeparators(out);
  CheckTextsFitLines(out);
  return out;
}

std::string UsageText() {
  return "Usage: ir2153-calc [--decimal=C] [--grouping=G] [--json] [NAME=TEXT ...]\n"
         "Sets the named inputs (all others keep their defaults), runs one refresh tick and\n"
         "prints every field as NAME=TEXT. Exit status 1 when the tick failed, 2 on misuse or\n"
         "when the output cannot be written.\n"
         "  --decimal=C   decimal separator (one character; default from the locale)\n"
         "  --grouping=G  digit grouping separator (one character, or empty for none)\n"
         "  --json        print {\"fields\": {...}, \"error\": ...} instead\n"
         "  -h, --help    show this text\n"
         "  --version     show the version\n";
}

}  // namespace ir2153::cli
