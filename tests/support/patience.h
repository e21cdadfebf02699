#pragma once

// How long a test waits for something that normally takes well under a second: a tick, a
// deferred page, a child process. A loaded or briefly stalled CI machine can hold a process
// back for several seconds, and a wait returns as soon as its condition holds, so the bound
// only decides how long a real fault takes to be reported.
namespace ir2153::test_support {

inline constexpr int kPatienceMs = 30'000;

}  // namespace ir2153::test_support
