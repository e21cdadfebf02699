#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// The programs a benchmark runs side by side, as named on its command line.
namespace ir2153::bench {

struct Program {
  std::string name;
  std::vector<std::string> command;
};

/// The programs of argv[first...]: each "--" starts one, its first word is its name and the
/// rest its command line ("-- floor ./floor 640 480 -- ir2153 ./ir2153").
std::vector<Program> ParsePrograms(int argc, char** argv, int first);

/// Starts the program with its standard output on `stdoutFd` (or /dev/null when it is
/// negative) and its standard error on /dev/null. Returns its id, or -1.
pid_t Spawn(const Program& program, int stdoutFd = -1);

}  // namespace ir2153::bench
