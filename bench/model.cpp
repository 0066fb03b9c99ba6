// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// bench-model: what one tick of the form costs, in time and in heap allocations. The goal is no
// allocation at all and well under a microsecond per tick.
#include <benchmark/benchmark.h>

#include "bench/allocations.h"
#include "logic/clock.h"
#include "logic/layers.h"
#include "logic/procedures.h"

namespace {

// A unipolar motor running forward in half step at 100 ms, after its first whole cycles.
struct Running {
  sim::Simulateur form;
  sim::SimulatedClock clock{form};

  explicit Running(int mode = 10) {
    for (const char* name : {"alim_Click", "Unipolaire_Click"}) {
      clock.run(sim::findProcedure(name)->run);
    }
    form.HScroll1.setValue(100);
    form.HScroll2.setValue(mode);
    clock.run(sim::findProcedure("Command1_Click")->run);
    clock.advance(3000);
  }
};

// Runs body once per iteration and reports the allocations it made per iteration.
template <class Body>
void measure(benchmark::State& state, Body body) {
  const long long before = bench::heapAllocations();
  for (auto _ : state) body();
  state.counters["allocs/iter"] = benchmark::Counter(
      static_cast<double>(bench::heapAllocations() - before), benchmark::Counter::kAvgIterations);
}

// One tick of the stepping timer Timer1: reads the speed, passes it on, steps, applies a row.
void SteppingTick(benchmark::State& state) {
  Running r;
  measure(state, [&] {
    r.form.Timer1_Timer();
    benchmark::DoNotOptimize(r.form);
  });
}
BENCHMARK(SteppingTick);

// One tick of the display poller Timer3 on the same running form.
void PollerTick(benchmark::State& state) {
  Running r;
  measure(state, [&] {
    r.form.Timer3_Timer();
    benchmark::DoNotOptimize(r.form);
  });
}
BENCHMARK(PollerTick);

// The layer seen at a point, going round points that stop at the top, the middle and the
// bottom of the stack, and one where no layer is seen.
void SeenLayer(benchmark::State& state) {
  Running r;
  r.form.m2_Click();
  r.form.Timer3_Timer();
  constexpr int kPoints[][2] = {{600, 6800}, {3000, 3000}, {300, 300}, {300, 6300}, {3000, 7000}};
  int i = 0;
  measure(state, [&] {
    const auto& p = kPoints[i++ % 5];
    benchmark::DoNotOptimize(sim::seenLayer(r.form, p[0], p[1]));
  });
}
BENCHMARK(SeenLayer);

// One moment of the simulated clock: the due ticks of Timer1, Timer5 and Timer3 with the
// timers settled after each, as the replay driver and the tests run them.
void ClockMoment(benchmark::State& state) {
  Running r;
  measure(state, [&] {
    long long next = -1;
    for (int n = 1; n <= 5; ++n) {
      const long long due = r.clock.due(n);
      if (due >= 0 && (next < 0 || due < next)) next = due;
    }
    r.clock.advance(next - r.clock.now());
    benchmark::DoNotOptimize(r.form);
  });
}
BENCHMARK(ClockMoment);

// A billion milliseconds of a running motor in one advance, which skips whole cycles.
void AdvanceBillion(benchmark::State& state) {
  measure(state, [&] {
    Running r(static_cast<int>(state.range(0)));
    r.clock.advance(1'000'000'000);
    benchmark::DoNotOptimize(r.form);
  });
}
BENCHMARK(AdvanceBillion)->Arg(10)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
