#pragma once

#include <string>
#include <vector>

namespace ir2153::test {

struct CalcResult {
  int status = -1;
  std::string out;
  std::string err;
};

/// Runs the real ir2153-calc with the given UTF-8 arguments and collects its exit status
/// and the bytes of its standard output and error.
CalcResult RunCalc(const std::vector<std::string>& args);

/// Where the program's standard output goes: collected, a device that is always full, or
/// nowhere (closed). POSIX systems only.
enum class Stdout { kCaptured, kFullDevice, kClosed };
CalcResult RunCalcWithStdout(const std::vector<std::string>& args, Stdout stdoutTo);

struct LocaleSeparators {
  std::string decimal;
  std::string grouping;
};

/// The separators ir2153-calc must take when none is given: those of the C locale that
/// RunCalc pins on POSIX systems, the user locale's on Windows (read here on their own).
LocaleSeparators ExpectedLocaleSeparators();

}  // namespace ir2153::test
