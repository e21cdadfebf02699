// Start-up of the program beside a bare Qt dialog of the same client size: time from
// starting the process to its first painted frame, and the peak resident memory by then.
// Each is a separate child process, started alternately, several times; the medians are
// compared. The window's own size is passed to the bare dialog, so both paint as much.
// A third child, the bare dialog with one text label, shows what drawing any text costs.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct StartUp {
  double milliseconds = 0;
  double maxRssKb = 0;
  int width = 0, height = 0;
};

long long MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Starts the program, reads the probe's line and waits for the program to end.
std::optional<StartUp> Run(std::vector<std::string> command) {
  int out[2];
  if (pipe(out) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<char*> argv;
  for (std::string& word : command) argv.push_back(word.data());
  argv.push_back(nullptr);

  const long long started = MonotonicNs();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return std::nullopt;
  }
  std::string line;
  char buffer[256];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) line.append(buffer, n);
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);

  long long painted = 0;
  long rss = 0;
  StartUp result;
  if (std::sscanf(line.c_str(), "first_paint_ns=%lld max_rss_kb=%ld size=%dx%d", &painted, &rss,
                  &result.width, &result.height) != 4 ||
      !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return std::nullopt;
  }
  result.milliseconds = static_cast<double>(painted - started) / 1e6;
  result.maxRssKb = static_cast<double>(rss);
  return result;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void BM_StartUpBesideBareDialog(benchmark::State& state) {
  constexpr int kRepetitions = 15;
  for (auto _ : state) {
    std::vector<double> windowMs, windowRss, bareMs, bareRss, labelMs, labelRss;
    // One round first that is not counted: it fills the file and font caches.
    for (int round = -1; round < kRepetitions; ++round) {
      const std::optional<StartUp> window = Run({IR2153_STARTUP_WINDOW});
      if (!window) return state.SkipWithError("the window program did not report its paint");
      const std::optional<StartUp> bare =
          Run({IR2153_STARTUP_BARE, std::to_string(window->width), std::to_string(window->height)});
      if (!bare) return state.SkipWithError("the bare dialog did not report its paint");
      const std::optional<StartUp> label = Run({IR2153_STARTUP_BARE, std::to_string(window->width),
                                                std::to_string(window->height), "label"});
      if (!label) return state.SkipWithError("the dialog with a label did not report its paint");
      if (round < 0) continue;
      windowMs.push_back(window->milliseconds);
      windowRss.push_back(window->maxRssKb);
      bareMs.push_back(bare->milliseconds);
      bareRss.push_back(bare->maxRssKb);
      labelMs.push_back(label->milliseconds);
      labelRss.push_back(label->maxRssKb);
    }
    const double wMs = Median(windowMs), bMs = Median(bareMs);
    const double wRss = Median(windowRss), bRss = Median(bareRss);
    state.SetIterationTime(wMs / 1000);
    state.counters["window_ms"] = wMs;
    state.counters["bare_ms"] = bMs;
    state.counters["time_ratio"] = wMs / bMs;  // goal: 1.2 at most
    state.counters["window_rss_kb"] = wRss;
    state.counters["bare_rss_kb"] = bRss;
    state.counters["rss_ratio"] = wRss / bRss;  // goal: 1.2 at most
    // For reading the two ratios: how much of the gap any text costs (fonts), not a goal.
    state.counters["label_ms"] = Median(labelMs);
    state.counters["label_rss_kb"] = Median(labelRss);
  }
}
BENCHMARK(BM_StartUpBesideBareDialog)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // No display is needed, and a desktop's compositor would only add noise.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
