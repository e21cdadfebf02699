// The refresh tick over the three pages with unchanged default texts, beside the floor that
// the C library sets for the same conversions: strtold on the 20 input texts and
// snprintf("%.17Le") on the 9 results. The tick and the floor run interleaved in one loop,
// so a change of clock speed or cache state during the run affects both alike.

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/allocation_counter.h"
#include "core/failure.h"
#include "core/field_table.h"
#include "core/number_text.h"
#include "core/refresh_tick.h"
#include "core/separators.h"

namespace ir2153 {
namespace {

using Clock = std::chrono::steady_clock;

// A comma and a space, as in the program's home locale: the grouping separator is written.
const Separators kSeparators{",", " "};

struct Floor {
  std::vector<std::string> inputTexts;
  std::vector<long double> results;
};

// The default input texts, and the results a tick computes from them.
Floor DefaultFloor() {
  Floor floor;
  FieldTable fields;
  Timer1Timer(fields, kSeparators);
  const Separators plain{".", ""};
  for (const FieldInfo& info : FieldTable::List()) {
    if (info.kind == FieldKind::kInput) {
      floor.inputTexts.emplace_back(info.defaultText);
    } else {
      // Read back without grouping: the value as written, to the digits shown.
      FieldTable plainFields;
      Timer1Timer(plainFields, plain);
      floor.results.push_back(ParseNumber(plainFields.Read(*FieldTable::Find(info.name)), plain));
    }
  }
  return floor;
}

long double RunFloor(const Floor& floor) {
  long double sum = 0;
  for (const std::string& text : floor.inputTexts) sum += std::strtold(text.c_str(), nullptr);
  char buffer[64];
  for (const long double value : floor.results) {
    sum += std::snprintf(buffer, sizeof buffer, "%.17Le", value);
    benchmark::DoNotOptimize(buffer);
  }
  return sum;
}

void BM_TickBesideFloor(benchmark::State& state) {
  const Floor floor = DefaultFloor();
  if (floor.inputTexts.size() != 20 || floor.results.size() != 9) {
    state.SkipWithError("the field table no longer has 20 inputs and 9 results");
    return;
  }
  FieldTable fields;
  try {
    Timer1Timer(fields, kSeparators);  // warm-up: the first tick writes every result
  } catch (const CalcFailure& failure) {
    state.SkipWithError(failure.what());
    return;
  }

  Clock::duration tickTime{}, floorTime{};
  std::size_t tickAllocations = 0, tickMallocs = 0;
  for (auto _ : state) {
    const std::size_t before = bench::AllocationCount(), mallocsBefore = bench::MallocCount();
    const auto t0 = Clock::now();
    Timer1Timer(fields, kSeparators);
    const auto t1 = Clock::now();
    tickAllocations += bench::AllocationCount() - before;
    tickMallocs += bench::MallocCount() - mallocsBefore;
    benchmark::DoNotOptimize(RunFloor(floor));
    const auto t2 = Clock::now();
    tickTime += t1 - t0;
    floorTime += t2 - t1;
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }

  const auto n = static_cast<double>(state.iterations());
  const double tickNs = std::chrono::duration<double, std::nano>(tickTime).count() / n;
  const double floorNs = std::chrono::duration<double, std::nano>(floorTime).count() / n;
  state.counters["floor_ns"] = floorNs;
  state.counters["tick_per_floor"] = tickNs / floorNs;  // goal: 1.5 at most
  state.counters["allocs_per_tick"] = static_cast<double>(tickAllocations) / n;  // goal: 0
  state.counters["mallocs_per_tick"] = static_cast<double>(tickMallocs) / n;
}
BENCHMARK(BM_TickBesideFloor)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The floor on its own, without the clock reads of the interleaved loop.
void BM_Floor(benchmark::State& state) {
  const Floor floor = DefaultFloor();
  for (auto _ : state) benchmark::DoNotOptimize(RunFloor(floor));
}
BENCHMARK(BM_Floor)->Unit(benchmark::kMicrosecond);

// The tick on its own.
void BM_Tick(benchmark::State& state) {
  FieldTable fields;
  Timer1Timer(fields, kSeparators);
  for (auto _ : state) Timer1Timer(fields, kSeparators);
}
BENCHMARK(BM_Tick)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ir2153

BENCHMARK_MAIN();
