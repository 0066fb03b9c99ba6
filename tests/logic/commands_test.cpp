// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// The demonstration commands: "Lancer Démo", "Stop", "Quitter" and the menus "Alimentation"
// and "?".
#include <string>
#include <vector>

#include "tests/logic/form_fixture.h"

namespace simtest {
namespace {

const auto kSupplies = ::testing::Values(Supply::Unipolar, Supply::Bipolar);

std::string supplyName(const ::testing::TestParamInfo<Supply>& info) {
  return name(info.param);
}

// The names of the visible layers, topmost first.
std::vector<std::string_view> visibleLayers(const sim::Simulateur& form) {
  std::vector<std::string_view> names;
  sim::forEachVisibleLayer(form, [&](const sim::Layer& layer) { names.push_back(layer.name); });
  return names;
}

// ---- The range that the first "Lancer Démo" gives the bars ----

struct RangeCase {
  int bar;
  long long before;  // left there by the user with the load range 0 .. 32767
  int after;
};

class FirstLaunchRange : public ::testing::TestWithParam<RangeCase> {};

// Check that the first "Lancer Démo" pulls each bar's value into its new range.
TEST_P(FirstLaunchRange, PullsTheValueIn) {
  Form f;
  f.set(GetParam().bar, GetParam().before);
  f.click("Command1_Click");
  const sim::ScrollBar& bar = GetParam().bar == 1   ? f.form.HScroll1
                              : GetParam().bar == 2 ? f.form.HScroll2
                                                    : f.form.HScroll3;
  EXPECT_EQ(bar.Value(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Values, FirstLaunchRange,
                         ::testing::ValuesIn(std::vector<RangeCase>{
                             {1, 0, 100},
                             {1, 99, 100},
                             {1, 100, 100},
                             {1, 1234, 1234},
                             {1, 2000, 2000},
                             {1, 2001, 2000},
                             {1, 32767, 2000},
                             {2, 0, 0},
                             {2, 5, 5},
                             {2, 10, 10},
                             {2, 11, 10},
                             {2, 32767, 10},
                             {3, 1, 1},
                             {3, 9, 9},
                             {3, 10, 10},
                             {3, 500, 10},
                         }),
                         [](const auto& info) {
                           return "HScroll" + std::to_string(info.param.bar) + "_from_" +
                                  std::to_string(info.param.before);
                         });

// Check the ranges and steps that "Lancer Démo" stores: an arrow or a click in the track moves
// the mode and direction bars from one end to the other.
TEST(Launch, GivesTheBarsTheirRangesAndSteps) {
  Form f;
  f.click("Command1_Click");
  EXPECT_EQ(f.form.HScroll1.Min(), 100);
  EXPECT_EQ(f.form.HScroll1.Max(), 2000);
  EXPECT_EQ(f.form.HScroll1.SmallChange(), 20);
  EXPECT_EQ(f.form.HScroll1.LargeChange(), 100);
  for (const sim::ScrollBar* bar : {&f.form.HScroll2, &f.form.HScroll3}) {
    EXPECT_EQ(bar->Min(), 0);
    EXPECT_EQ(bar->Max(), 10);
    EXPECT_EQ(bar->SmallChange(), 10);
    EXPECT_EQ(bar->LargeChange(), 10);
  }
}

// Check that a move beyond an end of the new range stops at that end.
TEST(Launch, UserMovesStayWithinTheNewRange) {
  Form f;
  f.click("Command1_Click");
  f.set(1, -7);
  f.set(2, 123'456'789'012);
  f.set(3, -1);
  EXPECT_EQ(f.form.HScroll1.Value(), 100);
  EXPECT_EQ(f.form.HScroll2.Value(), 10);
  EXPECT_EQ(f.form.HScroll3.Value(), 0);
  f.set(1, 2001);
  EXPECT_EQ(f.form.HScroll1.Value(), 2000);
}

// ---- "Lancer Démo" ----

// Check that "Lancer Démo" before any supply is chosen starts no stepping, yet ranges the bars,
// sets pas and etat, hides the about panel and starts a poller that changes nothing.
TEST(Launch, WithoutSupplyStartsOnlyThePoller) {
  Form f;
  f.click("Command1_Click");
  EXPECT_EQ(f.form.pas, 1);
  EXPECT_EQ(f.form.etat, 1);
  EXPECT_EQ(f.form.typealim, 0);
  EXPECT_FALSE(f.form.Picture9.Visible);
  EXPECT_EQ(f.form.HScroll1.Value(), 100);
  for (int n : {1, 2, 4, 5}) {
    EXPECT_EQ(f.form.timer(n).Interval(), 0) << n;
    EXPECT_EQ(f.clock.due(n), -1) << n;
  }
  EXPECT_EQ(f.clock.due(3), 20);
  f.advance(20);
  const sim::Simulateur polled = f.form;
  f.advance(5000);
  EXPECT_EQ(f.form, polled);
  EXPECT_EQ(f.form.Label3.Caption, "?");
  EXPECT_EQ(f.seen(), "pagechoix");
  EXPECT_EQ(f.seen(3000, 3000), "pagechoix");
}

class LaunchPair : public ::testing::TestWithParam<Supply> {};

// Check that "Lancer Démo" enables the chosen supply's pair and disables the other pair, even
// straight after a run of the other supply.
TEST_P(LaunchPair, EnablesOnlyTheChosenPair) {
  const Supply other = GetParam() == Supply::Unipolar ? Supply::Bipolar : Supply::Unipolar;
  Form f;
  f.startAndRunCycles(other, Mode::Half, Direction::Forward);
  f.start(GetParam(), Mode::Half, Direction::Forward);
  const bool unipolar = GetParam() == Supply::Unipolar;
  EXPECT_EQ(f.form.Timer1.Enabled(), unipolar);
  EXPECT_EQ(f.form.Timer5.Enabled(), unipolar);
  EXPECT_EQ(f.form.Timer2.Enabled(), !unipolar);
  EXPECT_EQ(f.form.Timer4.Enabled(), !unipolar);
  EXPECT_EQ(f.form.timer(unipolar ? 1 : 2).Interval(), 1000);
  EXPECT_EQ(f.form.Timer3.Interval(), 20);
  EXPECT_EQ(f.clock.due(unipolar ? 2 : 1), -1);
  EXPECT_EQ(f.clock.due(unipolar ? 4 : 5), -1);
}

// Check that "Lancer Démo" during a run restarts the count and leaves every picture as it is.
TEST_P(LaunchPair, DuringARunResetsPasAndKeepsThePictures) {
  Form f;
  f.startAndRunCycles(GetParam(), Mode::Half, Direction::Forward);
  f.stepUntilPas(6);
  const auto shown = visibleLayers(f.form);
  f.click("Command1_Click");
  EXPECT_EQ(f.form.pas, 1);
  EXPECT_EQ(visibleLayers(f.form), shown);
}

INSTANTIATE_TEST_SUITE_P(Supplies, LaunchPair, kSupplies, supplyName);

// ---- Commands that stop the motor ----

struct StopCase {
  const char* what;
  std::vector<std::string_view> clicks;
  int etat;      // afterwards
  int typealim;  // afterwards, 0 for the supply that ran
};

class Stopping : public ::testing::TestWithParam<std::tuple<Supply, StopCase>> {};

// Check that the command disables the four stepping timers, keeps pas for good and leaves the
// poller running.
TEST_P(Stopping, StopsTheMotorAndKeepsThePoller) {
  const auto& [supply, c] = GetParam();
  Form f;
  f.startAndRunCycles(supply, Mode::Half, Direction::Forward);
  f.stepUntilPas(5);
  for (std::string_view click : c.clicks) f.click(click);
  for (int n : {1, 2, 4, 5}) {
    EXPECT_FALSE(f.form.timer(n).Enabled()) << n;
    EXPECT_EQ(f.clock.due(n), -1) << n;
  }
  EXPECT_EQ(f.form.etat, c.etat);
  EXPECT_EQ(f.form.typealim, c.typealim != 0 ? c.typealim : static_cast<int>(supply));
  f.advance(10'000);
  EXPECT_EQ(f.form.pas, 5);
  EXPECT_TRUE(f.form.Timer3.Enabled());
  EXPECT_GT(f.clock.due(3), f.clock.now());
}

INSTANTIATE_TEST_SUITE_P(
    Commands, Stopping,
    ::testing::Combine(kSupplies, ::testing::ValuesIn(std::vector<StopCase>{
                                      {"Stop", {"Command4_Click"}, 1, 0},
                                      {"about", {"m2_Click"}, 2, 0},
                                      {"Alimentation closed", {"alim_Click"}, 1, 0},
                                      {"Unipolaire", {"alim_Click", "Unipolaire_Click"}, 1, 1},
                                      {"Bipolaire", {"alim_Click", "bipolaire_Click"}, 1, 2},
                                  })),
    [](const auto& info) {
      return std::string(name(std::get<0>(info.param))) + "_" +
             testName(std::get<1>(info.param).what);
    });

class Stop : public ::testing::TestWithParam<Supply> {};

// Check that "Stop" freezes the motor on the picture then shown.
TEST_P(Stop, FreezesThePictureShown) {
  Form f;
  f.startAndRunCycles(GetParam(), Mode::Half, Direction::Reverse);
  f.stepUntilPas(4);
  const std::string shown = f.seen();
  f.click("Command4_Click");
  f.advance(10'000);
  EXPECT_EQ(f.seen(), shown);
  EXPECT_EQ(f.form.Label3.Caption, GetParam() == Supply::Unipolar ? "Unipolaire" : "Bipolaire");
}

// Check that opening "Alimentation" without a choice hides all step pictures but Picture1 and
// Picture2, and touches neither the other layers nor the supply type.
TEST_P(Stop, AlimentationWithoutChoiceHidesTheStepPictures) {
  Form f;
  f.startAndRunCycles(GetParam(), Mode::Half, Direction::Forward);
  f.stepUntilPas(4);
  sim::Simulateur before = f.form;
  f.click("alim_Click");
  for (int n = 3; n <= 17; ++n) {
    if (n != 9) {
      EXPECT_FALSE(f.form.Picture(n).Visible) << n;
    }
  }
  for (int n : {1, 2, 9, 18}) EXPECT_EQ(f.form.Picture(n).Visible, before.Picture(n).Visible) << n;
  EXPECT_EQ(f.form.pagechoix.Visible, before.pagechoix.Visible);
  EXPECT_EQ(f.form.typealim, before.typealim);
  EXPECT_EQ(f.form.Timer3, before.Timer3);
}

INSTANTIATE_TEST_SUITE_P(Supplies, Stop, kSupplies, supplyName);

// ---- What opening "Alimentation" mid-run leaves seen, once the poller has ticked ----

struct AlimentationCase {
  Supply supply;
  Direction direction;
  int pas;            // reached in a steady half-step run when the menu is opened
  std::string main;   // seen in the main area 20 ms later
  std::string strip;  // seen in the strip below the shorter Picture10 (6255 .. 6375 twips)
};

void PrintTo(const AlimentationCase& c, std::ostream* out) {
  *out << name(c.supply) << ' ' << name(c.direction) << " at pas " << c.pas;
}

class AlimentationMidRun : public ::testing::TestWithParam<AlimentationCase> {};

// Check that only Picture1 and Picture2 can outlive the menu: Picture2 still shows where the
// last row left it visible (forward pas 4, reverse pas 8), and in bipolar supply nothing is left
// in the strip below Picture10.
TEST_P(AlimentationMidRun, LeavesOnlyTheBasePictureOrPicture2) {
  const AlimentationCase& c = GetParam();
  Form f;
  f.startAndRunCycles(c.supply, Mode::Half, c.direction);
  f.stepUntilPas(c.pas);
  f.click("alim_Click");
  f.advance(20);
  EXPECT_EQ(f.seen(), c.main);
  EXPECT_EQ(f.seen(300, 6300), c.strip);
}

std::vector<AlimentationCase> alimentationCases() {
  std::vector<AlimentationCase> out;
  for (Direction d : {Direction::Forward, Direction::Reverse}) {
    const int keepsPicture2 = d == Direction::Forward ? 4 : 8;
    for (int pas = 1; pas <= 8; ++pas) {
      const std::string unipolar = pas == keepsPicture2 ? "Picture2" : "Picture1";
      out.push_back({Supply::Unipolar, d, pas, unipolar, unipolar});
      out.push_back({Supply::Bipolar, d, pas, "Picture10", "none"});
    }
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(Rows, AlimentationMidRun, ::testing::ValuesIn(alimentationCases()),
                         [](const ::testing::TestParamInfo<AlimentationCase>& info) {
                           const AlimentationCase& c = info.param;
                           return std::string(name(c.supply)) + "_" + name(c.direction) + "_pas_" +
                                  std::to_string(c.pas);
                         });

// Check that "Stop" when nothing runs changes nothing that is seen.
TEST(StopIdle, ChangesNothingSeen) {
  Form f;
  const auto shown = visibleLayers(f.form);
  f.click("Command4_Click");
  f.advance(5000);
  EXPECT_EQ(visibleLayers(f.form), shown);
}

// Check that choosing a supply never starts the motor: only "Lancer Démo" does.
TEST(Choice, NeverStartsTheMotor) {
  Form f;
  f.click("Command1_Click");
  f.click("alim_Click");
  f.click("Unipolaire_Click");
  f.advance(5000);
  EXPECT_EQ(f.form.pas, 1);
  for (int n : {1, 2, 4, 5}) EXPECT_EQ(f.clock.due(n), -1) << n;
}

// ---- "?" and "Quitter" ----

// Check that "?" before the first "Lancer Démo" shows nothing new, and that the next "Lancer
// Démo" drops the request: the about panel goes and does not come back.
TEST(About, BeforeTheFirstLaunchIsDropped) {
  Form f;
  const auto shown = visibleLayers(f.form);
  f.click("m2_Click");
  EXPECT_EQ(f.form.etat, 2);
  f.advance(5000);
  EXPECT_EQ(visibleLayers(f.form), shown);
  f.click("alim_Click");
  f.click("Unipolaire_Click");
  f.click("Command1_Click");
  EXPECT_EQ(f.form.etat, 1);
  f.advance(5000);
  EXPECT_FALSE(f.form.Picture9.Visible);
  EXPECT_EQ(f.seen(3000, 3000), "Picture1");
}

// Check that "Quitter" while the motor runs ends everything: no tick or click runs after it.
TEST(Quit, EndsAtOnce) {
  Form f;
  f.startAndRunCycles(Supply::Unipolar, Mode::Half, Direction::Forward);
  f.click("Command2_Click");
  EXPECT_TRUE(f.form.ended());
  const sim::Simulateur ended = f.form;
  f.advance(10'000);
  f.click("Command1_Click");
  f.click("m2_Click");
  EXPECT_EQ(f.form, ended);
}

}  // namespace
}  // namespace simtest
