// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// The layer stack: at each point the topmost visible picture box holding it is seen.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/logic/form_fixture.h"

namespace simtest {
namespace {

// Coordinates in twips, in the order and from the origin that Form::seen takes them.
struct Point {
  int x, y;
};

// Points spread over the main area: its corners, its middle and Picture10's uncovered strip.
const std::vector<Point> kMainAreaPoints = {{0, 0},       {8054, 0},   {0, 6374}, {8054, 6374},
                                            {4000, 3000}, {300, 6300}, {300, 300}};

// The layers seen at the points.
std::vector<std::string> seenAt(const Form& f, const std::vector<Point>& points) {
  // The result keeps the order of the points, so two such lists taken on different states compare
  // point by point.
  std::vector<std::string> out;
  out.reserve(points.size());
  for (const Point& p : points) out.push_back(f.seen(p.x, p.y));
  return out;
}

// Hides every layer but the listed ones.
void showOnly(sim::Simulateur& form, const std::vector<std::string_view>& visible) {
  // Visible is written for each layer in the table, true as well as false, so nothing of the load
  // state is left, such as pagechoix or Picture9. An empty list hides them all. A name that
  // matches no layer is ignored without an error, so a misspelt one shows up only as a wrong layer
  // seen.
  for (const sim::Layer& layer : sim::kLayers) {
    (form.*layer.box).Visible =
        std::find(visible.begin(), visible.end(), layer.name) != visible.end();
  }
}

// One row of the load view table. The text in where also becomes the test's name through testName,
// so two rows must still differ once spaces and punctuation have turned into underscores.
struct LoadPoint {
  const char* where;
  Point at;
  // The layer name expected, or "none" where no visible layer holds the point.
  const char* seen;
};

class LoadView : public ::testing::TestWithParam<LoadPoint> {};

// Check what the untouched form shows at points in and around each layer's rectangle.
TEST_P(LoadView, ShowsTheChoicePageThePanelAndThePhoto) {
  // No click is made and no time passes, so each row reads the form just as it is constructed.
  Form f;
  EXPECT_EQ(f.seen(GetParam().at.x, GetParam().at.y), GetParam().seen);
}

// The rows sit on both sides of the edges: a rectangle holds its left and top edge but not its
// right and bottom one. The about panel is seen at x 600 and 7574, while 599 and 7575 fall through
// to pagechoix. The main area ends at y 6374 and the photo begins at 6480, so y 6400 between them
// gives "none".
INSTANTIATE_TEST_SUITE_P(Points, LoadView,
                         ::testing::ValuesIn(std::vector<LoadPoint>{
                             {"main area top left", {0, 0}, "pagechoix"},
                             {"main area default point", {300, 300}, "pagechoix"},
                             {"main area last twip", {8054, 6374}, "pagechoix"},
                             {"left of the about panel", {599, 3000}, "pagechoix"},
                             {"right edge of the about panel", {7575, 3000}, "pagechoix"},
                             {"above the about panel", {3000, 1199}, "pagechoix"},
                             {"bottom edge of the about panel", {3000, 5175}, "pagechoix"},
                             {"strip that Picture10 leaves", {300, 6300}, "pagechoix"},
                             {"about panel top left", {600, 1200}, "Picture9"},
                             {"about panel middle", {3000, 3000}, "Picture9"},
                             {"about panel last twip", {7574, 5174}, "Picture9"},
                             {"photo top left", {240, 6480}, "Picture18"},
                             {"photo last twip", {974, 7214}, "Picture18"},
                             {"below the main area", {3000, 6400}, "none"},
                             {"first row below the main area", {300, 6375}, "none"},
                             {"left of the photo", {239, 6480}, "none"},
                             {"right of the photo", {975, 6480}, "none"},
                             {"above the photo", {600, 6479}, "none"},
                             {"below the photo", {600, 7215}, "none"},
                             {"right of the main area", {8055, 300}, "none"},
                         }),
                         [](const auto& info) { return testName(info.param.where); });

// All points of a case share one expected layer, so a state seen differently at two places needs
// two cases, as with Picture9 over Picture17 at (3000, 3000) and at (300, 300).
struct StackCase {
  const char* what;
  std::vector<std::string_view> visible;
  std::vector<Point> at;
  const char* seen;
};

// The parameterized cases run under the suite name Cases/Stack, so they do not clash with the
// plain TEST(Stack, ...) tests further down, which do not use this class.
class Stack : public ::testing::TestWithParam<StackCase> {};

// Check which of several visible layers is seen, given only the listed layers are visible.
TEST_P(Stack, ShowsTheTopmostVisibleLayerHoldingThePoint) {
  const StackCase& c = GetParam();
  Form f;
  // Set directly on the form, with no time passing afterwards, so no tick can show or hide a
  // picture before the points are read.
  showOnly(f.form, c.visible);
  for (const Point& p : c.at) {
    EXPECT_EQ(f.seen(p.x, p.y), c.seen) << c.what << " at " << p.x << ',' << p.y;
  }
}

// The order of names within visible has no effect, as showOnly only looks them up; the stacking
// comes from the layer table. The strip cases follow one point downwards: at y 6254 Picture10
// still holds it, at 6255 it no longer does, and Picture2, then Picture1, then nothing is seen.
INSTANTIATE_TEST_SUITE_P(
    Cases, Stack,
    ::testing::ValuesIn(std::vector<StackCase>{
        {"Picture2 lies above Picture1 everywhere",
         {"Picture2", "Picture1"},
         kMainAreaPoints,
         "Picture2"},
        {"highest unipolar picture wins",
         {"Picture1", "Picture2", "Picture3", "Picture4", "Picture5", "Picture6", "Picture7",
          "Picture8"},
         kMainAreaPoints,
         "Picture8"},
        {"Picture5 above Picture3", {"Picture3", "Picture5"}, kMainAreaPoints, "Picture5"},
        {"Picture1 shown again under Picture4",
         {"Picture1", "Picture2", "Picture4"},
         kMainAreaPoints,
         "Picture4"},
        {"Picture10 above the strip",
         {"Picture10", "Picture2", "Picture1"},
         {{300, 6254}},
         "Picture10"},
        {"strip under Picture10 shows Picture2",
         {"Picture10", "Picture2", "Picture1"},
         {{300, 6255}, {8054, 6374}},
         "Picture2"},
        {"strip under Picture10 shows Picture1",
         {"Picture10", "Picture1"},
         {{300, 6255}},
         "Picture1"},
        {"strip under Picture10 alone shows nothing",
         {"Picture10"},
         {{300, 6255}, {0, 6374}},
         "none"},
        {"Picture11 covers the strip",
         {"Picture11", "Picture10", "Picture2"},
         {{300, 6300}},
         "Picture11"},
        {"unipolar Picture3 lies above every bipolar picture",
         {"Picture17", "Picture3"},
         kMainAreaPoints,
         "Picture3"},
        {"higher bipolar picture wins",
         {"Picture10", "Picture11", "Picture12"},
         {{300, 300}},
         "Picture12"},
        {"Picture2 and Picture1 never hide a bipolar picture",
         {"Picture13", "Picture2", "Picture1"},
         {{300, 300}, {4000, 3000}},
         "Picture13"},
        {"choice page covers the step pictures",
         {"pagechoix", "Picture17", "Picture8"},
         kMainAreaPoints,
         "pagechoix"},
        {"about panel covers its rectangle only",
         {"Picture9", "Picture17"},
         {{3000, 3000}},
         "Picture9"},
        {"step picture around the about panel",
         {"Picture9", "Picture17"},
         {{300, 300}},
         "Picture17"},
        {"nothing visible", {}, kMainAreaPoints, "none"},
    }),
    [](const auto& info) { return testName(info.param.what); });

// Check that hiding the step pictures under the choice page changes nothing that is seen.
TEST(Stack, HidingCoveredLayersChangesNothingSeen) {
  Form f;
  // Taken before the loop hides anything. At load it holds Picture9 for (4000, 3000) and pagechoix
  // for the other six points.
  const auto before = seenAt(f, kMainAreaPoints);
  for (int n = 1; n <= 8; ++n) f.form.Picture(n).Visible = false;
  EXPECT_EQ(seenAt(f, kMainAreaPoints), before);
}

// Check the visible layers at load, topmost first.
TEST(Stack, VisibleLayersAtLoadInStackingOrder) {
  Form f;
  std::vector<std::string_view> names;
  sim::forEachVisibleLayer(f.form, [&](const sim::Layer& layer) { names.push_back(layer.name); });
  // The exact list also proves that Picture10 to Picture17 start hidden. The parentheses around
  // the vector keep the commas in its braces from splitting the macro's arguments.
  EXPECT_EQ(names, (std::vector<std::string_view>{"Picture18", "Picture9", "pagechoix", "Picture8",
                                                  "Picture7", "Picture6", "Picture5", "Picture4",
                                                  "Picture3", "Picture2", "Picture1"}));
}

// Check that nothing is set before the user acts and that no timer is due although all run.
TEST(LoadState, VariablesAtZeroTimersEnabledWithPeriodZero) {
  Form f;
  EXPECT_EQ(f.form.pas, 0);
  EXPECT_EQ(f.form.typealim, 0);
  EXPECT_EQ(f.form.etat, 0);
  EXPECT_EQ(f.form.Label3.Caption, "?");
  // An enabled timer with period 0 has no next tick, which the clock reports as -1, so Enabled
  // alone does not mean that a timer will fire.
  for (int n = 1; n <= 5; ++n) {
    EXPECT_TRUE(f.form.timer(n).Enabled()) << n;
    EXPECT_EQ(f.form.timer(n).Interval(), 0) << n;
    EXPECT_EQ(f.clock.due(n), -1) << n;
  }
  // Pointers let one loop read the form's own three bars. A value of 0 on the second and third is
  // Mode::Full and Direction::Forward.
  for (const sim::ScrollBar* bar : {&f.form.HScroll1, &f.form.HScroll2, &f.form.HScroll3}) {
    EXPECT_EQ(bar->Min(), 0);
    EXPECT_EQ(bar->Max(), 32767);
    EXPECT_EQ(bar->Value(), 0);
  }
}

// Check that the load view stays while time passes, as no timer fires.
TEST(LoadState, ViewStaysUntilTheUserActs) {
  Form f;
  const sim::Simulateur before = f.form;
  // One hour of simulated time. A timer that had become due would show as a difference from the
  // copy taken before.
  f.advance(3'600'000);
  EXPECT_EQ(f.form, before);
  EXPECT_EQ(f.seen(), "pagechoix");
}

}  // namespace
}  // namespace simtest
