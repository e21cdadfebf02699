// ir2153-calc: the calculator without a window. Starts from the default texts, sets the
// inputs named on the command line, runs one refresh tick and prints every field.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/locale_separators.h"
#include "cli/output.h"
#include "core/failure.h"
#include "core/field_table.h"
#include "core/refresh_tick.h"

namespace {

void Write(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

constexpr int kExitFailedTick = 1;
constexpr int kExitMisuse = 2;

ir2153::Separators ChooseSeparators(const ir2153::cli::Arguments& args) {
  ir2153::Separators separators = ir2153::cli::LocaleSeparators();
  if (args.decimal) separators.decimal = *args.decimal;
  if (args.grouping) separators.grouping = *args.grouping;
  if (separators.decimal == separators.grouping) {
    if (args.decimal || args.grouping) {
      throw ir2153::cli::UsageError{"the decimal and grouping separators must differ"};
    }
    separators.grouping.clear();  // an odd locale; numbers must stay readable
  }
  return separators;
}

int Run(const ir2153::cli::Arguments& args, const ir2153::Separators& separators) {
  ir2153::FieldTable fields;
  for (const auto& [id, text] : args.inputs) fields.Write(id, text);

  std::optional<std::string> error;
  try {
    ir2153::Timer1Timer(fields, separators);
  } catch (const ir2153::CalcFailure& failure) {
    error = ir2153::FailureReportText(failure.message());
  }

  Write(stdout, args.json ? ir2153::cli::JsonText(fields, error) : ir2153::cli::FieldsText(fields));
  std::fflush(stdout);
  if (error) {
    Write(stderr, *error + '\n');
    return kExitFailedTick;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const auto args = ir2153::cli::ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (args.help) {
      Write(stdout, ir2153::cli::UsageText());
      return 0;
    }
    if (args.version) {
      Write(stdout, "ir2153-calc " IR2153_VERSION "\n");
      return 0;
    }
    return Run(args, ChooseSeparators(args));
  } catch (const ir2153::cli::UsageError& misuse) {
    Write(stderr, "ir2153-calc: " + misuse.message + '\n' + ir2153::cli::UsageText());
    return kExitMisuse;
  }
}
