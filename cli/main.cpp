// ir2153-calc: the calculator without a window. Starts from the default texts, sets the
// inputs named on the command line, runs one refresh tick and prints every field.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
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

// The C library's stdio, not iostream: a run then never starts the iostream machinery.
void Write(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

// Output that did not reach its file (a full disk, a closed stdout) must not pass for a
// result. Returns 0 when everything written so far arrived, else the error number.
int FlushStdout() {
  errno = 0;
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
  return errno != 0 ? errno : EIO;
}

int ReportWriteFailure(int error) {
  Write(stderr,
        std::string("ir2153-calc: cannot write the output: ") + std::strerror(error) + '\n');
  return kExitWriteFailed;
}

int Answer(std::string_view text) {
  Write(stdout, text);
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

  Write(stdout, args.json ? ir2153::cli::JsonText(fields, error) : ir2153::cli::FieldsText(fields));
  const int writeError = FlushStdout();
  if (error) Write(stderr, ir2153::cli::MessageLine(*error) + '\n');
  if (writeError != 0) return ReportWriteFailure(writeError);
  return error ? kExitFailedTick : 0;
}

int Main(const std::vector<std::string>& arguments) {
  try {
    const auto args = ir2153::cli::ParseArguments(arguments);
    if (args.help) return Answer(ir2153::cli::UsageText());
    if (args.version) return Answer("ir2153-calc " IR2153_VERSION "\n");
    return Run(args,
               ir2153::cli::ChooseSeparators(LocaleSeparators(), args.decimal, args.grouping));
  } catch (const ir2153::cli::UsageError& misuse) {
    Write(stderr, "ir2153-calc: " + ir2153::cli::MessageLine(misuse.message) + '\n' +
                      ir2153::cli::UsageText());
    return kExitMisuse;
  }
}

}  // namespace

int main(int argc, char** argv) {
  ir2153::cli::UseUtf8Output();
  return Main(ir2153::cli::Utf8Arguments(argc, argv));
}
