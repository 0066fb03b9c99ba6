// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// The display poller Timer3: every 20 ms it mirrors typealim into Label3, leaves the choice page,
// re-shows the base picture of the supply and shows the about panel after "?".
#include <string>

#include "tests/logic/form_fixture.h"

namespace simtest {
namespace {

const auto kSupplies = ::testing::Values(Supply::Unipolar, Supply::Bipolar);

const char* caption(Supply s) {
  return s == Supply::Unipolar ? "Unipolaire" : "Bipolaire";
}
int basePicture(Supply s) {
  return s == Supply::Unipolar ? 1 : 10;
}
int otherBasePicture(Supply s) {
  return s == Supply::Unipolar ? 10 : 1;
}

// Check that before the first "Lancer Démo" the poller never ticks, whatever is chosen.
TEST(Poller, DoesNotRunBeforeTheFirstLaunch) {
  Form f;
  f.click("alim_Click");
  f.click("bipolaire_Click");
  f.advance(10'000);
  EXPECT_EQ(f.clock.due(3), -1);
  EXPECT_EQ(f.form.Label3.Caption, "?");
  EXPECT_EQ(f.seen(), "pagechoix");
  EXPECT_EQ(f.seen(3000, 3000), "Picture9");
}

// Check that a tick with the about panel requested does only that: the new supply chosen in the
// same stop is written at the following tick, not before the panel.
TEST(Poller, ShowsTheAboutPanelBeforeANewSupply) {
  Form f;
  f.start(Supply::Unipolar, Mode::Half, Direction::Forward);
  f.advance(20);
  f.click("alim_Click");
  f.click("bipolaire_Click");
  f.click("m2_Click");
  f.advance(20);
  EXPECT_EQ(f.seen(3000, 3000), "Picture9");
  EXPECT_EQ(f.form.Label3.Caption, "Unipolaire");
  EXPECT_EQ(f.form.etat, 1);
  f.advance(20);
  EXPECT_EQ(f.form.Label3.Caption, "Bipolaire");
  EXPECT_TRUE(f.form.Picture10.Visible);
}

class PollerTick : public ::testing::TestWithParam<Supply> {};

// Check that within 20 ms of "Lancer Démo" the caption reads the supply, the choice page is gone
// and only the supply's base picture is visible, and that nothing of it happens before.
TEST_P(PollerTick, WithinTwentyMillisecondsOfLaunch) {
  const Supply s = GetParam();
  Form f;
  f.start(s, Mode::Half, Direction::Forward);
  f.advance(19);
  EXPECT_EQ(f.form.Label3.Caption, "?");
  EXPECT_TRUE(f.form.pagechoix.Visible);
  f.advance(1);
  EXPECT_EQ(f.form.Label3.Caption, caption(s));
  EXPECT_FALSE(f.form.pagechoix.Visible);
  EXPECT_TRUE(f.form.Picture(basePicture(s)).Visible);
  EXPECT_FALSE(f.form.Picture(otherBasePicture(s)).Visible);
  // Picture2 stays visible from load and lies above Picture1 but below the bipolar pictures.
  EXPECT_EQ(f.seen(), s == Supply::Unipolar ? "Picture2" : "Picture10");
}

// Check that the other supply, chosen while stopped, switches the caption and the base picture
// at the next tick while the motor stays stopped.
TEST_P(PollerTick, FollowsANewChoiceWhileStopped) {
  const Supply s = GetParam();
  const Supply other = s == Supply::Unipolar ? Supply::Bipolar : Supply::Unipolar;
  Form f;
  f.startAndRunCycles(other, Mode::Half, Direction::Forward);
  const int pas = f.form.pas;
  f.click("alim_Click");
  f.click(s == Supply::Unipolar ? "Unipolaire_Click" : "bipolaire_Click");
  f.advance(20);
  EXPECT_EQ(f.form.Label3.Caption, caption(s));
  EXPECT_TRUE(f.form.Picture(basePicture(s)).Visible);
  EXPECT_FALSE(f.form.Picture(otherBasePicture(s)).Visible);
  f.advance(5000);
  EXPECT_EQ(f.form.pas, pas);
}

// Check that a supply chosen after a "Lancer Démo" without one is shown at the next tick, with
// the motor still stopped.
TEST_P(PollerTick, ShowsASupplyChosenAfterLaunch) {
  const Supply s = GetParam();
  Form f;
  f.click("Command1_Click");
  f.advance(1000);
  f.click("alim_Click");
  f.click(s == Supply::Unipolar ? "Unipolaire_Click" : "bipolaire_Click");
  f.advance(f.clock.due(3) - f.clock.now());
  EXPECT_EQ(f.form.Label3.Caption, caption(s));
  EXPECT_FALSE(f.form.pagechoix.Visible);
  EXPECT_TRUE(f.form.Picture(basePicture(s)).Visible);
  f.advance(5000);
  EXPECT_EQ(f.form.pas, 1);
}

// Check that re-showing the base picture after a step has hidden it never changes what is seen.
TEST_P(PollerTick, ReshowingTheBasePictureChangesNothingSeen) {
  const Supply s = GetParam();
  Form f;
  // At 110 ms every second step falls between two poller ticks.
  f.start(s, Mode::Half, Direction::Forward, 110);
  int hidden = 0;
  for (int i = 0; i < 24; ++i) {
    const std::string shown = f.step();
    if (f.form.Picture(basePicture(s)).Visible) continue;
    ++hidden;
    f.tickOf(3);
    EXPECT_TRUE(f.form.Picture(basePicture(s)).Visible);
    EXPECT_EQ(f.seen(), shown) << "after step " << i;
  }
  EXPECT_GT(hidden, 0);
}

// Check that "?" while the motor runs stops it at once, shows the about panel at the next tick
// and not before, and that the panel stays until "Lancer Démo" while the poller goes on.
TEST_P(PollerTick, AboutPanelAtTheNextTickUntilLaunch) {
  const Supply s = GetParam();
  Form f;
  f.startAndRunCycles(s, Mode::Half, Direction::Forward);
  f.advance(5);
  const int pas = f.form.pas;
  f.click("m2_Click");
  EXPECT_FALSE(f.form.Picture9.Visible);
  EXPECT_EQ(f.form.etat, 2);
  f.tickOf(3);
  EXPECT_TRUE(f.form.Picture9.Visible);
  EXPECT_EQ(f.seen(3000, 3000), "Picture9");
  EXPECT_EQ(f.form.etat, 1);
  f.advance(10'000);
  EXPECT_EQ(f.seen(3000, 3000), "Picture9");
  EXPECT_EQ(f.form.pas, pas);
  EXPECT_EQ(f.form.Label3.Caption, caption(s));
  f.click("Command1_Click");
  EXPECT_FALSE(f.form.Picture9.Visible);
  f.advance(10'000);
  EXPECT_FALSE(f.form.Picture9.Visible);
}

INSTANTIATE_TEST_SUITE_P(Supplies, PollerTick, kSupplies,
                         [](const auto& info) { return std::string(name(info.param)); });

}  // namespace
}  // namespace simtest
