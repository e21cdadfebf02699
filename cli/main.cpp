// ir2153-calc: the calculator without a window. Starts from the default texts, sets the
// inputs named on the command line, runs one refresh tick and prints every field.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/console.h"
#include "cli/output.h"
#include "core/failure.h"
#include "core/field_table.h"
#include "core/refresh_tick.h"
#include "core/separators.h"
#include "platform/locale_settings.h"

namespace {

constexpr int kExitFailedTick = 1;
constexpr int kExitMisuse = 2;

ir2153::Separators ChooseSeparators(const ir2153::cli::Arguments& args) {
  const ir2153::platform::LocaleNumberSettings locale = ir2153::platform::UserNumberSettings();
  ir2153::Separators separators =
      ir2153::SeparatorsFromLocaleSettings(locale.decimal, locale.grouping);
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

  if (args.json) {
    ir2153::cli::PrintJson(fields, error, std::cout);
  } else {
    ir2153::cli::PrintFields(fields, std::cout);
  }
  std::cout.flush();
  if (error) {
    std::cerr << *error << '\n';
    return kExitFailedTick;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  ir2153::cli::UseUtf8Output();
  try {
    const auto args = ir2153::cli::ParseArguments(ir2153::cli::Utf8Arguments(argc, argv));
    if (args.help) {
      std::cout << ir2153::cli::UsageText();
      return 0;
    }
    if (args.version) {
      std::cout << "ir2153-calc " << IR2153_VERSION << '\n';
      return 0;
    }
    return Run(args, ChooseSeparators(args));
  } catch (const ir2153::cli::UsageError& misuse) {
    std::cerr << "ir2153-calc: " << misuse.message << '\n' << ir2153::cli::UsageText();
    return kExitMisuse;
  }
}
