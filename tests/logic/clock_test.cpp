// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// The simulated clock and the timers' contract: when a timer ticks after each kind of store, and
// that a long stretch of time leaves the same form as the same time passed in small steps.
#include <string>
#include <vector>

#include "tests/logic/form_fixture.h"

namespace simtest {
namespace {

// ---- The timer contract, on Timer3 of a form whose poller has nothing to do ----

using Stores = void (*)(sim::Simulateur&);

struct StoreAt {
  long long at;
  Stores stores;  // one procedure's worth of stores
};

struct TimerCase {
  const char* what;
  std::vector<StoreAt> script;
  std::vector<long long> ticks;  // Timer3's ticks up to 150 ms
};

// The times at which timer n ticks from now up to until, letting time pass meanwhile.
std::vector<long long> ticksUntil(Form& f, int n, long long until) {
  std::vector<long long> out;
  while (f.clock.due(n) >= 0 && f.clock.due(n) <= until) {
    out.push_back(f.clock.due(n));
    f.advance(f.clock.due(n) - f.clock.now());
  }
  return out;
}

class TimerContract : public ::testing::TestWithParam<TimerCase> {};

// Check the ticks that follow each kind of store into a timer.
TEST_P(TimerContract, TicksAtTheSettledTimes) {
  Form f;
  std::vector<long long> ticks;
  for (const StoreAt& s : GetParam().script) {
    const auto before = ticksUntil(f, 3, s.at);
    ticks.insert(ticks.end(), before.begin(), before.end());
    f.advance(s.at - f.clock.now());
    f.clock.run(s.stores);
  }
  const auto rest = ticksUntil(f, 3, 150);
  ticks.insert(ticks.end(), rest.begin(), rest.end());
  EXPECT_EQ(ticks, GetParam().ticks);
}

void every20(sim::Simulateur& f) {
  f.Timer3.setInterval(20);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, TimerContract,
    ::testing::ValuesIn(std::vector<TimerCase>{
        {"period 0 never ticks although enabled",
         {{0, [](sim::Simulateur& f) { f.Timer3.setEnabled(true); }}},
         {}},
        {"first tick one period after the store", {{7, every20}}, {27, 47, 67, 87, 107, 127, 147}},
        {"same period keeps the count", {{0, every20}, {30, every20}}, {20, 40, 60, 80, 100, 120, 140}},
        {"new period restarts the count",
         {{0, every20}, {30, [](sim::Simulateur& f) { f.Timer3.setInterval(50); }}},
         {20, 80, 130}},
        {"Enabled true into an enabled timer changes nothing",
         {{0, every20}, {30, [](sim::Simulateur& f) { f.Timer3.setEnabled(true); }}},
         {20, 40, 60, 80, 100, 120, 140}},
        {"disabled timer is due no more",
         {{0, every20}, {30, [](sim::Simulateur& f) { f.Timer3.setEnabled(false); }}},
         {20}},
        {"period 0 stops the timer",
         {{0, every20}, {30, [](sim::Simulateur& f) { f.Timer3.setInterval(0); }}},
         {20}},
        {"enabled again counts from then",
         {{0, every20},
          {30, [](sim::Simulateur& f) { f.Timer3.setEnabled(false); }},
          {35, [](sim::Simulateur& f) { f.Timer3.setEnabled(true); }}},
         {20, 55, 75, 95, 115, 135}},
        {"disabled and enabled in one procedure restarts",
         {{0, every20},
          {30,
           [](sim::Simulateur& f) {
             f.Timer3.setEnabled(false);
             f.Timer3.setEnabled(true);
           }}},
         {20, 50, 70, 90, 110, 130, 150}},
        {"stored period kept while disabled starts on enabling",
         {{0, [](sim::Simulateur& f) { f.Timer3.setEnabled(false); }},
          {10, every20},
          {25, [](sim::Simulateur& f) { f.Timer3.setEnabled(true); }}},
         {45, 65, 85, 105, 125, 145}},
    }),
    [](const auto& info) { return testName(info.param.what); });

// ---- Stepping timers under the clock ----

class Stepping : public ::testing::TestWithParam<Supply> {};

// Check that a forward tick reading a new speed is next due one new period later.
TEST_P(Stepping, ForwardTickTakesTheNewSpeedForItsNextTick) {
  Form f;
  f.startAndRunCycles(GetParam(), Mode::Half, Direction::Forward);
  f.set(1, 300);
  f.step();
  const long long tick = f.clock.now();
  f.step();
  EXPECT_EQ(f.clock.now(), tick + 300);
  f.set(1, 2000);
  f.step();
  EXPECT_EQ(f.clock.now(), tick + 600);
  f.step();
  EXPECT_EQ(f.clock.now(), tick + 2600);
}

// Check that "Stop" takes the stepping timers off the clock and "Lancer Démo" puts the reverse
// timer back with the period it was last given.
TEST_P(Stepping, StopThenLaunchRestartsTheReverseTimerWithItsPeriod) {
  Form f;
  f.startAndRunCycles(GetParam(), Mode::Half, Direction::Reverse);
  const int reverse = f.stepper();
  f.advance(50);
  f.click("Command4_Click");
  EXPECT_EQ(f.clock.due(reverse), -1);
  f.advance(1234);
  f.click("Command1_Click");
  EXPECT_EQ(f.clock.due(reverse), f.clock.now() + 100);
}

INSTANTIATE_TEST_SUITE_P(Supplies, Stepping, ::testing::Values(Supply::Unipolar, Supply::Bipolar),
                         [](const auto& info) { return std::string(name(info.param)); });

// ---- Long stretches ----

struct RunSetup {
  Supply supply;
  int mode;       // HScroll2
  int direction;  // HScroll3
  int speed;
};

std::string setupName(const ::testing::TestParamInfo<RunSetup>& info) {
  const RunSetup& s = info.param;
  return std::string(name(s.supply)) + "_mode" + std::to_string(s.mode) + "_direction" +
         std::to_string(s.direction) + "_speed" + std::to_string(s.speed);
}

std::vector<RunSetup> allSetups() {
  std::vector<RunSetup> out;
  for (Supply supply : {Supply::Unipolar, Supply::Bipolar}) {
    for (int mode : {0, 10}) {
      for (int direction : {0, 10}) {
        for (int speed : {100, 137, 1999, 2000}) out.push_back({supply, mode, direction, speed});
      }
    }
    out.push_back({supply, 5, 0, 137});
    out.push_back({supply, 10, 5, 1999});
  }
  return out;
}

void launch(Form& f, const RunSetup& s) {
  f.click("alim_Click");
  f.click(s.supply == Supply::Unipolar ? "Unipolaire_Click" : "bipolaire_Click");
  f.set(1, s.speed);
  f.set(2, s.mode);
  f.set(3, s.direction);
  f.click("Command1_Click");
}

class LongStretch : public ::testing::TestWithParam<RunSetup> {};

// Check that one long advance, which skips whole cycles, ends where the same time passed one
// millisecond at a time ends.
TEST_P(LongStretch, EqualsTheSameTimeInSmallSteps) {
  constexpr long long kTime = 200'003;
  Form once, steps;
  launch(once, GetParam());
  launch(steps, GetParam());
  once.advance(kTime);
  for (long long t = 0; t < kTime; ++t) steps.advance(1);
  EXPECT_EQ(once.clock.now(), steps.clock.now());
  expectSameRun(once, steps);
}

// Check that a billion milliseconds in one advance leave the form as a time congruent to it
// modulo a whole period of the run passed in small steps.
TEST_P(LongStretch, BillionMillisecondsMatchesACongruentTimeInSmallSteps) {
  constexpr long long kBillion = 1'000'000'000;
  const long long congruent = congruentTime(kBillion, GetParam().speed);
  Form once, steps;
  launch(once, GetParam());
  launch(steps, GetParam());
  once.advance(kBillion);
  EXPECT_EQ(once.clock.now(), kBillion);
  for (long long t = 0; t < congruent; t += 7) steps.advance(std::min(7LL, congruent - t));
  expectSameRun(once, steps);
}

INSTANTIATE_TEST_SUITE_P(Setups, LongStretch, ::testing::ValuesIn(allSetups()), setupName);

}  // namespace
}  // namespace simtest
