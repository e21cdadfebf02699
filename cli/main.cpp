// ir2153-calc: the calculator without a window. Starts from the default texts, sets the
// inputs named on the command line, runs one refresh tick and prints every field.
#include <cerrno>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/console.h"
#include "cli/message_line.h"
#include "cli/output.h"
#include "cli/separator_choice.h"
#include "core/failure.h"
#include "core/field_table.h"
#include "core/refresh_tick.h"
#include "core/separators.h"
#include "platform/locale_settings.h"

namespace {

constexpr int kExitFailedTick = 1;
constexpr int kExitMisuse = 2;
constexpr int kExitWriteFailed = 2;

// Output that did not reach its file (a full disk, a closed stdout) must not pass for a
// result. Returns 0 when everything written so far arrived, else the error number.
int FlushStdout() {
  errno = 0;
  std::cout.flush();
  if (std::cout) return 0;
  return errno != 0 ? errno : EIO;
}

int ReportWriteFailure(int error) {
  std::cerr << "ir2153-calc: cannot write the output: " << std::strerror(error) << '\n';
  return kExitWriteFailed;
}

int Answer(const std::string& text) {
  std::cout << text;
  const int writeError = FlushStdout();
  return writeError != 0 ? ReportWriteFailure(writeError) : 0;
}

// The user's locale, read as the window reads it.
ir2153::Separators LocaleSeparators() {
  const ir2153::platform::LocaleNumberSettings locale = ir2153::platform::UserNumberSettings();
  return ir2153::SeparatorsFromLocaleSettings(locale.decimal, locale.grouping);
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
  const int writeError = FlushStdout();
  if (error) std::cerr << ir2153::cli::MessageLine(*error) << '\n';
  if (writeError != 0) return ReportWriteFailure(writeError);
  return error ? kExitFailedTick : 0;
}

int Main(const std::vector<std::string>& arguments) {
  try {
    const auto args = ir2153::cli::ParseArguments(arguments);
    if (args.help) return Answer(ir2153::cli::UsageText());
    if (args.version) return Answer(std::string("ir2153-calc ") + IR2153_VERSION + "\n");
    return Run(args, ir2153::cli::ChooseSeparators(LocaleSeparators(), args.decimal, args.grouping));
  } catch (const ir2153::cli::UsageError& misuse) {
    std::cerr << "ir2153-calc: " << ir2153::cli::MessageLine(misuse.message) << '\n'
              << ir2153::cli::UsageText();
    return kExitMisuse;
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  ir2153::cli::UseUtf8Output();
  return Main(ir2153::cli::Utf8Arguments(argc, argv));
}
