// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// The step sequencer: the pictures seen at the ticks of the stepping timers, in both supplies.
// Pictures are written as unipolar numbers; bipolar supply shows the same numbers plus 9.
#include <string>
#include <vector>

#include "tests/logic/form_fixture.h"

namespace simtest {
namespace {

const auto kSupplies = ::testing::Values(Supply::Unipolar, Supply::Bipolar);

// ---- Steady cycles ----

struct Cycle {
  Mode mode;
  Direction direction;
  std::vector<int> pas;       // after each step, starting from pas 1
  std::vector<int> pictures;  // seen after each of those steps
};

const std::vector<Cycle> kCycles = {
    {Mode::Half, Direction::Forward, {2, 3, 4, 5, 6, 7, 8, 1}, {8, 1, 2, 3, 4, 5, 6, 7}},
    {Mode::Half, Direction::Reverse, {2, 3, 4, 5, 6, 7, 8, 1}, {8, 7, 6, 5, 4, 3, 2, 1}},
    {Mode::Full, Direction::Forward, {3, 5, 7, 1}, {1, 3, 5, 7}},
    {Mode::Full, Direction::Reverse, {3, 5, 7, 1}, {7, 5, 3, 1}},
};

class SteadyCycle : public ::testing::TestWithParam<std::tuple<Supply, Cycle>> {};

// Check two whole cycles of a motor that has already run, with pas after each step.
TEST_P(SteadyCycle, RepeatsItsPictures) {
  const auto& [supply, cycle] = GetParam();
  Form f;
  f.startAndRunCycles(supply, cycle.mode, cycle.direction);
  f.stepUntilPas(1);
  for (int round = 0; round < 2; ++round) {
    for (size_t i = 0; i < cycle.pas.size(); ++i) {
      EXPECT_EQ(f.step(), picture(supply, cycle.pictures[i])) << "step " << i;
      EXPECT_EQ(f.form.pas, cycle.pas[i]) << "step " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cycles, SteadyCycle,
                         ::testing::Combine(kSupplies, ::testing::ValuesIn(kCycles)),
                         [](const auto& info) {
                           const Cycle& c = std::get<1>(info.param);
                           return std::string(name(std::get<0>(info.param))) + "_" + name(c.mode) +
                                  "_" + name(c.direction);
                         });

// ---- Full step from pas 8 ----

class FullStepFromEight : public ::testing::TestWithParam<std::tuple<Supply, Direction>> {};

// Check that full step from pas 8 reaches 10, resets pas to 1 and holds the picture.
TEST_P(FullStepFromEight, ReachesTenAndHoldsThePicture) {
  const auto& [supply, direction] = GetParam();
  Form f;
  f.startAndRunCycles(supply, Mode::Half, direction);
  f.stepUntilPas(8);
  f.set(2, static_cast<int>(Mode::Full));
  const std::string before = f.seen();
  // The tick alone, apart from a poller tick due at the same moment, stores no picture.
  sim::Simulateur ticked = f.form;
  sim::tick(ticked, f.stepper());
  EXPECT_EQ(ticked.pas, 1);
  for (int n = 1; n <= 17; ++n) {
    EXPECT_EQ(ticked.Picture(n).Visible, f.form.Picture(n).Visible) << n;
  }
  f.step();
  EXPECT_EQ(f.form.pas, 1);
  EXPECT_EQ(f.seen(), before);
  f.step();
  EXPECT_EQ(f.form.pas, 3);
}

INSTANTIATE_TEST_SUITE_P(Directions, FullStepFromEight,
                         ::testing::Combine(kSupplies, ::testing::Values(Direction::Forward,
                                                                         Direction::Reverse)),
                         [](const auto& info) {
                           return std::string(name(std::get<0>(info.param))) + "_" +
                                  name(std::get<1>(info.param));
                         });

// ---- Changes during a run ----

enum class Change { ToFull, ToHalf, Turn, Relaunch };

struct ChangeCase {
  const char* what;
  Mode mode;
  Direction direction;
  int pas;           // at the change
  int seenAtChange;  // picture seen then
  Change change;
  std::vector<int> after;  // pictures seen at the following ticks, then some of the cycle
};

const std::vector<ChangeCase> kChanges = {
    // Half step to full step at an even pas.
    {"to full forward at 2",
     Mode::Half,
     Direction::Forward,
     2,
     8,
     Change::ToFull,
     {8, 8, 8, 8, 6, 6, 5, 7, 1, 3}},
    {"to full reverse at 2",
     Mode::Half,
     Direction::Reverse,
     2,
     8,
     Change::ToFull,
     {8, 8, 8, 8, 7, 5, 3, 1}},
    {"to full forward at 4",
     Mode::Half,
     Direction::Forward,
     4,
     2,
     Change::ToFull,
     {4, 6, 6, 6, 6, 5, 7, 1, 3}},
    {"to full reverse at 4",
     Mode::Half,
     Direction::Reverse,
     4,
     6,
     Change::ToFull,
     {6, 6, 6, 7, 5, 3}},
    {"to full forward at 6",
     Mode::Half,
     Direction::Forward,
     6,
     4,
     Change::ToFull,
     {6, 6, 6, 6, 5, 7, 1, 3}},
    {"to full reverse at 6", Mode::Half, Direction::Reverse, 6, 4, Change::ToFull, {4, 4, 7, 5, 3}},
    {"to full forward at 8",
     Mode::Half,
     Direction::Forward,
     8,
     6,
     Change::ToFull,
     {6, 6, 6, 5, 7, 1, 3}},
    {"to full reverse at 8", Mode::Half, Direction::Reverse, 8, 2, Change::ToFull, {2, 7, 5, 3}},
    // Half step to full step at an odd pas: straight on with the full-step cycle.
    {"to full forward at 1", Mode::Half, Direction::Forward, 1, 7, Change::ToFull, {1, 3, 5, 7}},
    {"to full forward at 3", Mode::Half, Direction::Forward, 3, 1, Change::ToFull, {3, 5, 7, 1}},
    {"to full forward at 5", Mode::Half, Direction::Forward, 5, 3, Change::ToFull, {5, 7, 1, 3}},
    {"to full forward at 7", Mode::Half, Direction::Forward, 7, 5, Change::ToFull, {7, 1, 3, 5}},
    {"to full reverse at 1", Mode::Half, Direction::Reverse, 1, 1, Change::ToFull, {7, 5, 3, 1}},
    {"to full reverse at 3", Mode::Half, Direction::Reverse, 3, 7, Change::ToFull, {5, 3, 1, 7}},
    {"to full reverse at 5", Mode::Half, Direction::Reverse, 5, 5, Change::ToFull, {3, 1, 7, 5}},
    {"to full reverse at 7", Mode::Half, Direction::Reverse, 7, 3, Change::ToFull, {1, 7, 5, 3}},
    // Full step to half step: the neighbouring picture of the half-step cycle.
    {"to half forward at 1", Mode::Full, Direction::Forward, 1, 7, Change::ToHalf, {8, 1, 2, 3}},
    {"to half forward at 3", Mode::Full, Direction::Forward, 3, 1, Change::ToHalf, {2, 3, 4, 5}},
    {"to half forward at 5", Mode::Full, Direction::Forward, 5, 3, Change::ToHalf, {4, 5, 6, 7}},
    {"to half forward at 7", Mode::Full, Direction::Forward, 7, 5, Change::ToHalf, {6, 7, 8, 1}},
    {"to half reverse at 1", Mode::Full, Direction::Reverse, 1, 1, Change::ToHalf, {8, 7, 6, 5}},
    {"to half reverse at 3", Mode::Full, Direction::Reverse, 3, 7, Change::ToHalf, {6, 5, 4, 3}},
    {"to half reverse at 5", Mode::Full, Direction::Reverse, 5, 5, Change::ToHalf, {4, 3, 2, 1}},
    {"to half reverse at 7", Mode::Full, Direction::Reverse, 7, 3, Change::ToHalf, {2, 1, 8, 7}},
    // Turning in half step, forward to reverse.
    {"half turn to reverse at 1",
     Mode::Half,
     Direction::Forward,
     1,
     7,
     Change::Turn,
     {8, 7, 6, 5, 4}},
    {"half turn to reverse at 2", Mode::Half, Direction::Forward, 2, 8, Change::Turn, {7, 6, 5, 4}},
    {"half turn to reverse at 3", Mode::Half, Direction::Forward, 3, 1, Change::Turn, {6, 5, 4, 3}},
    {"half turn to reverse at 4", Mode::Half, Direction::Forward, 4, 2, Change::Turn, {5, 4, 3, 2}},
    {"half turn to reverse at 5",
     Mode::Half,
     Direction::Forward,
     5,
     3,
     Change::Turn,
     {4, 3, 2, 1, 8}},
    {"half turn to reverse at 6", Mode::Half, Direction::Forward, 6, 4, Change::Turn, {3, 2, 1, 8}},
    {"half turn to reverse at 7",
     Mode::Half,
     Direction::Forward,
     7,
     5,
     Change::Turn,
     {5, 5, 8, 7, 6, 5}},
    {"half turn to reverse at 8",
     Mode::Half,
     Direction::Forward,
     8,
     6,
     Change::Turn,
     {6, 8, 7, 6, 5}},
    // Turning in half step, reverse to forward.
    {"half turn to forward at 1",
     Mode::Half,
     Direction::Reverse,
     1,
     1,
     Change::Turn,
     {8, 1, 2, 3, 4}},
    {"half turn to forward at 2", Mode::Half, Direction::Reverse, 2, 8, Change::Turn, {1, 2, 3, 4}},
    {"half turn to forward at 3",
     Mode::Half,
     Direction::Reverse,
     3,
     7,
     Change::Turn,
     {7, 7, 7, 7, 6, 7, 8, 1, 2, 3}},
    {"half turn to forward at 4",
     Mode::Half,
     Direction::Reverse,
     4,
     6,
     Change::Turn,
     {6, 6, 5, 6, 7, 8, 1}},
    {"half turn to forward at 5",
     Mode::Half,
     Direction::Reverse,
     5,
     5,
     Change::Turn,
     {4, 5, 6, 7, 8}},
    {"half turn to forward at 6", Mode::Half, Direction::Reverse, 6, 4, Change::Turn, {5, 6, 7, 8}},
    {"half turn to forward at 7", Mode::Half, Direction::Reverse, 7, 3, Change::Turn, {6, 7, 8, 1}},
    {"half turn to forward at 8", Mode::Half, Direction::Reverse, 8, 2, Change::Turn, {7, 8, 1, 2}},
    // Turning in full step.
    {"full turn to reverse at 1",
     Mode::Full,
     Direction::Forward,
     1,
     7,
     Change::Turn,
     {7, 5, 3, 1, 7}},
    {"full turn to reverse at 3", Mode::Full, Direction::Forward, 3, 1, Change::Turn, {5, 3, 1, 7}},
    {"full turn to reverse at 5", Mode::Full, Direction::Forward, 5, 3, Change::Turn, {3, 1, 7, 5}},
    {"full turn to reverse at 7",
     Mode::Full,
     Direction::Forward,
     7,
     5,
     Change::Turn,
     {5, 7, 5, 3, 1}},
    {"full turn to forward at 1", Mode::Full, Direction::Reverse, 1, 1, Change::Turn, {1, 3, 5, 7}},
    {"full turn to forward at 3",
     Mode::Full,
     Direction::Reverse,
     3,
     7,
     Change::Turn,
     {7, 7, 7, 1, 3, 5}},
    {"full turn to forward at 5", Mode::Full, Direction::Reverse, 5, 5, Change::Turn, {5, 7, 1, 3}},
    {"full turn to forward at 7", Mode::Full, Direction::Reverse, 7, 3, Change::Turn, {7, 1, 3, 5}},
    // A new "Lancer Démo" during a run.
    {"relaunch half reverse at 2",
     Mode::Half,
     Direction::Reverse,
     2,
     8,
     Change::Relaunch,
     {8, 7, 6, 5}},
    {"relaunch half reverse at 5",
     Mode::Half,
     Direction::Reverse,
     5,
     5,
     Change::Relaunch,
     {8, 7, 6, 5}},
    {"relaunch full reverse at 3",
     Mode::Full,
     Direction::Reverse,
     3,
     7,
     Change::Relaunch,
     {7, 5, 3, 1}},
    {"relaunch full reverse at 7",
     Mode::Full,
     Direction::Reverse,
     7,
     3,
     Change::Relaunch,
     {7, 5, 3, 1}},
    {"relaunch half forward at 1",
     Mode::Half,
     Direction::Forward,
     1,
     7,
     Change::Relaunch,
     {8, 1, 2, 3}},
    {"relaunch half forward at 2",
     Mode::Half,
     Direction::Forward,
     2,
     8,
     Change::Relaunch,
     {8, 1, 2, 3}},
    {"relaunch half forward at 3",
     Mode::Half,
     Direction::Forward,
     3,
     1,
     Change::Relaunch,
     {8, 1, 2, 3}},
    {"relaunch half forward at 4",
     Mode::Half,
     Direction::Forward,
     4,
     2,
     Change::Relaunch,
     {8, 1, 2, 3}},
    {"relaunch half forward at 5",
     Mode::Half,
     Direction::Forward,
     5,
     3,
     Change::Relaunch,
     {8, 3, 2, 3, 4, 5}},
    {"relaunch half forward at 6",
     Mode::Half,
     Direction::Forward,
     6,
     4,
     Change::Relaunch,
     {8, 4, 4, 3, 4, 5, 6}},
    {"relaunch half forward at 7",
     Mode::Half,
     Direction::Forward,
     7,
     5,
     Change::Relaunch,
     {8, 5, 5, 5, 4, 5, 6, 7}},
    {"relaunch half forward at 8",
     Mode::Half,
     Direction::Forward,
     8,
     6,
     Change::Relaunch,
     {8, 6, 6, 6, 6, 5, 6, 7, 8}},
    {"relaunch full forward at 1",
     Mode::Full,
     Direction::Forward,
     1,
     7,
     Change::Relaunch,
     {1, 3, 5}},
    {"relaunch full forward at 3",
     Mode::Full,
     Direction::Forward,
     3,
     1,
     Change::Relaunch,
     {1, 3, 5}},
    {"relaunch full forward at 5",
     Mode::Full,
     Direction::Forward,
     5,
     3,
     Change::Relaunch,
     {3, 3, 5, 7, 1}},
    {"relaunch full forward at 7",
     Mode::Full,
     Direction::Forward,
     7,
     5,
     Change::Relaunch,
     {5, 5, 5, 7, 1, 3}},
};

class ChangeDuringRun : public ::testing::TestWithParam<std::tuple<Supply, ChangeCase>> {};

// Check the pictures seen after a change of mode, of direction or a new "Lancer Démo", from a
// motor that has run whole cycles before.
TEST_P(ChangeDuringRun, ShowsTheListedPictures) {
  const auto& [supply, c] = GetParam();
  Form f;
  f.startAndRunCycles(supply, c.mode, c.direction);
  f.stepUntilPas(c.pas);
  ASSERT_EQ(f.seen(), picture(supply, c.seenAtChange));
  switch (c.change) {
    case Change::ToFull:
      f.set(2, static_cast<int>(Mode::Full));
      break;
    case Change::ToHalf:
      f.set(2, static_cast<int>(Mode::Half));
      break;
    case Change::Turn:
      f.set(3, c.direction == Direction::Forward ? 10 : 0);
      break;
    case Change::Relaunch:
      f.click("Command1_Click");
      EXPECT_EQ(f.form.pas, 1);
      break;
  }
  EXPECT_EQ(f.steps(static_cast<int>(c.after.size())), pictures(supply, c.after));
}

INSTANTIATE_TEST_SUITE_P(Changes, ChangeDuringRun,
                         ::testing::Combine(kSupplies, ::testing::ValuesIn(kChanges)),
                         [](const auto& info) {
                           return std::string(name(std::get<0>(info.param))) + "_" +
                                  testName(std::get<1>(info.param).what);
                         });

// ---- Bars between their ends ----

struct HoldCase {
  const char* what;
  Mode mode;
  Direction direction;
  int bar;
  int value;
  std::vector<int> resumes;  // pictures seen once the bar is back at its end
};

const std::vector<HoldCase> kHolds = {
    {"mode bar at 5 forward half", Mode::Half, Direction::Forward, 2, 5, {4, 5, 6}},
    {"mode bar at 1 reverse half", Mode::Half, Direction::Reverse, 2, 1, {4, 3, 2}},
    {"mode bar at 9 forward full", Mode::Full, Direction::Forward, 2, 9, {5, 7, 1}},
    {"direction bar at 5 forward half", Mode::Half, Direction::Forward, 3, 5, {4, 5, 6}},
    {"direction bar at 1 reverse full", Mode::Full, Direction::Reverse, 3, 1, {3, 1, 7}},
    {"direction bar at 9 reverse half", Mode::Half, Direction::Reverse, 3, 9, {4, 3, 2}},
};

class BarBetweenEnds : public ::testing::TestWithParam<std::tuple<Supply, HoldCase>> {};

// Check that every tick of either timer of the pair holds the motor while a bar is between its
// ends, and that the motor goes on from the same pas once the bar is back.
TEST_P(BarBetweenEnds, HoldsTheMotorThenGoesOn) {
  const auto& [supply, c] = GetParam();
  Form f;
  f.startAndRunCycles(supply, c.mode, c.direction);
  f.stepUntilPas(5);
  const std::string held = f.seen();
  const int end = c.bar == 2 ? static_cast<int>(c.mode) : static_cast<int>(c.direction);
  f.set(c.bar, c.value);
  const int forward = supply == Supply::Unipolar ? 1 : 2;
  const int reverse = supply == Supply::Unipolar ? 5 : 4;
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(f.tickOf(forward), held);
    EXPECT_EQ(f.tickOf(reverse), held);
    EXPECT_EQ(f.form.pas, 5);
  }
  f.set(c.bar, end);
  EXPECT_EQ(f.steps(static_cast<int>(c.resumes.size())), pictures(supply, c.resumes));
}

INSTANTIATE_TEST_SUITE_P(Holds, BarBetweenEnds,
                         ::testing::Combine(kSupplies, ::testing::ValuesIn(kHolds)),
                         [](const auto& info) {
                           return std::string(name(std::get<0>(info.param))) + "_" +
                                  testName(std::get<1>(info.param).what);
                         });

// ---- When the first step comes ----

struct FirstStepCase {
  Mode mode;
  Direction direction;
  int speed;
  long long at;  // ms after the first "Lancer Démo"
  int shows;
};

const std::vector<FirstStepCase> kFirstSteps = {
    {Mode::Half, Direction::Forward, 100, 1000, 8},
    {Mode::Full, Direction::Forward, 2000, 1000, 1},
    {Mode::Half, Direction::Reverse, 100, 1100, 8},
    {Mode::Half, Direction::Reverse, 137, 1137, 8},
    {Mode::Full, Direction::Reverse, 2000, 3000, 7},
    {Mode::Full, Direction::Reverse, 1000, 2000, 7},
};

class FirstStep : public ::testing::TestWithParam<std::tuple<Supply, FirstStepCase>> {};

// Check that forward the first step comes 1000 ms after the click and reverse one speed period
// after the forward timer's first tick, and what is seen before and at that step.
TEST_P(FirstStep, ComesAtItsTimeWithItsPicture) {
  const auto& [supply, c] = GetParam();
  Form f;
  f.start(supply, c.mode, c.direction, c.speed);
  f.advance(c.at - 1);
  EXPECT_EQ(f.form.pas, 1);
  // Picture2 stays visible from load in unipolar supply and lies above Picture1.
  EXPECT_EQ(f.seen(), supply == Supply::Unipolar ? "Picture2" : "Picture10");
  f.advance(1);
  EXPECT_EQ(f.form.pas, c.mode == Mode::Half ? 2 : 3);
  EXPECT_EQ(f.seen(), picture(supply, c.shows));
}

INSTANTIATE_TEST_SUITE_P(Timing, FirstStep,
                         ::testing::Combine(kSupplies, ::testing::ValuesIn(kFirstSteps)),
                         [](const auto& info) {
                           const FirstStepCase& c = std::get<1>(info.param);
                           return std::string(name(std::get<0>(info.param))) + "_" + name(c.mode) +
                                  "_" + name(c.direction) + "_" + std::to_string(c.speed);
                         });

class StepTiming : public ::testing::TestWithParam<Supply> {};

// Check that a later "Lancer Démo" going forward waits 1000 ms again when the speed differs.
TEST_P(StepTiming, RelaunchForwardRestartsTheFirstPeriod) {
  Form f;
  f.startAndRunCycles(GetParam(), Mode::Half, Direction::Forward);
  f.set(1, 300);
  f.steps(2);
  f.advance(150);
  const long long click = f.clock.now();
  f.click("Command1_Click");
  f.advance(999);
  EXPECT_EQ(f.form.pas, 1);
  f.advance(1);
  EXPECT_EQ(f.form.pas, 2);
  EXPECT_EQ(f.clock.now(), click + 1000);
}

// Check that a later "Lancer Démo" leaves the forward timer's count alone when the speed bar
// already reads 1000, the period that it stores.
TEST_P(StepTiming, RelaunchAtSpeedThousandKeepsTheCount) {
  Form f;
  f.startAndRunCycles(GetParam(), Mode::Half, Direction::Forward);
  f.set(1, 1000);
  f.steps(2);
  f.advance(400);
  const long long due = f.clock.due(f.stepper());
  f.click("Command1_Click");
  EXPECT_EQ(f.clock.due(f.stepper()), due);
  f.advance(due - f.clock.now());
  EXPECT_EQ(f.form.pas, 2);
}

// Check that a later "Lancer Démo" in reverse leaves the reverse timer's count alone.
TEST_P(StepTiming, RelaunchReverseKeepsTheReverseCount) {
  Form f;
  f.startAndRunCycles(GetParam(), Mode::Half, Direction::Reverse);
  f.advance(30);
  const long long due = f.clock.due(f.stepper());
  f.click("Command1_Click");
  EXPECT_EQ(f.clock.due(f.stepper()), due);
  EXPECT_EQ(f.step(), picture(GetParam(), 8));
  EXPECT_EQ(f.clock.now(), due);
}

// Check that in reverse the forward timer's tick moves nothing, yet passes a new speed on: the
// reverse step due at the same moment waits the new period, as the forward timer runs first.
TEST_P(StepTiming, ReverseSpeedChangeIsReadAtTheForwardTick) {
  Form f;
  f.startAndRunCycles(GetParam(), Mode::Half, Direction::Reverse);
  const int forward = GetParam() == Supply::Unipolar ? 1 : 2;
  const int reverse = f.stepper();
  ASSERT_EQ(f.clock.due(forward), f.clock.due(reverse));
  f.set(1, 500);
  const int pas = f.form.pas;
  const std::string seen = f.seen();
  const long long tick = f.clock.due(forward);
  f.tickOf(forward);
  EXPECT_EQ(f.form.pas, pas);
  EXPECT_EQ(f.seen(), seen);
  EXPECT_EQ(f.form.timer(reverse).Interval(), 500);
  EXPECT_EQ(f.clock.due(reverse), tick + 500);
  f.step();
  EXPECT_EQ(f.clock.now(), tick + 500);
  f.step();
  EXPECT_EQ(f.clock.now(), tick + 1000);
}

INSTANTIATE_TEST_SUITE_P(Supplies, StepTiming, kSupplies,
                         [](const auto& info) { return std::string(name(info.param)); });

// ---- Before the first step ----

// Check what is seen after a new run is started from a motor that passed row 9, which hides
// Picture2: Picture1 in unipolar supply, Picture10 in bipolar supply with nothing in its strip.
TEST(BeforeTheFirstStep, LaterRunShowsTheBasePicture) {
  for (Supply s : {Supply::Unipolar, Supply::Bipolar}) {
    Form f;
    f.startAndRunCycles(s, Mode::Half, Direction::Forward);
    f.start(s, Mode::Half, Direction::Forward);
    f.advance(20);
    EXPECT_EQ(f.seen(), picture(s, 1)) << name(s);
    EXPECT_EQ(f.seen(300, 6300), s == Supply::Unipolar ? "Picture1" : "none") << name(s);
  }
}

// Check that in the first bipolar run Picture2, visible from load, shows in the strip that the
// shorter Picture10 leaves uncovered.
TEST(BeforeTheFirstStep, FirstBipolarRunShowsPicture2InTheStrip) {
  Form f;
  f.start(Supply::Bipolar, Mode::Half, Direction::Forward);
  f.advance(20);
  EXPECT_EQ(f.seen(), "Picture10");
  EXPECT_EQ(f.seen(300, 6300), "Picture2");
}

}  // namespace
}  // namespace simtest
