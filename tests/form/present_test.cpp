// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// What every binding shows after each event or tick: what is said aloud and when, where the focus
// goes, which picture boxes take the focus, and the bars' values in words. Each script runs on
// the simulated clock, a millisecond at a time, as a binding presents every tick.
#include "form/present.h"

#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

#include "form/descriptions.h"
#include "form/layout.h"
#include "form/seen.h"
#include "logic/clock.h"
#include "logic/procedures.h"

namespace {

// Something that happened at a moment of the clock: words said, or the focus moved.
struct At {
  // Counted from the start of the whole script, not from the step before: a click that follows
  // "+1150" and "+55" is stamped 1205.
  long long ms;
  std::string what;
  // Compares both the moment and the words, so two equal vectors agree in number, in order and to
  // the millisecond.
  friend bool operator==(const At&, const At&) = default;
};

// googletest prints the values of a failed comparison with this operator, which it finds because
// it stands in the namespace of At. A focus move reads "2020 ms: Picture14".
std::ostream& operator<<(std::ostream& out, const At& at) {
  return out << at.ms << " ms: " << at.what;
}

// The form under its clock with a presenter, driven by a script and recording what a binding
// is given to say and where it is told to move the focus.
class Shown {
 public:
  // A script's steps: a procedure's name, "+N" to let N ms pass, "HScrollN=V" for the user's move
  // of a bar, "focus=Name" for the user's moving the focus there.
  void play(const std::vector<std::string>& script) {
    // A second call goes on from the form, clock and focus that the first one left. Only "+N" lets
    // time pass; the other steps happen at the moment already reached.
    for (const std::string& step : script) {
      // The order of these tests matters: "focus=Picture2" also contains '=', and taken for a
      // bar's move it would reach std::stoi as "Picture2", which throws. A step must not be empty,
      // since front() needs a character.
      if (step.front() == '+') {
        // Presenting after each millisecond gives words and focus moves their exact moment. A
        // single advance(100) would show the presenter only the form at the end and stamp
        // everything with that time.
        for (int ms = std::stoi(step.substr(1)); ms > 0; --ms) apply([this] { clock_.advance(1); });
      } else if (step.rfind("focus=", 0) == 0) {
        // Only stored: nothing is presented and moves_ gets no entry. The presenter learns of the
        // user's move at the next step that goes through apply, which is why one holder row ends
        // in "+1" after its focus step.
        focused_ = step.substr(6);
      } else if (const auto eq = step.find('='); eq != std::string::npos) {
        const int n = form::barNumber(step.substr(0, eq));
        apply([&] { form::barNumbered(form_, n)->setValue(std::stoi(step.substr(eq + 1))); });
      } else {
        // The result is dereferenced as it comes, so a script may name only procedures that
        // findProcedure knows.
        apply([&] { clock_.run(sim::findProcedure(step)->run); });
      }
    }
  }

  const std::vector<At>& said() const { return said_; }
  const std::vector<At>& moves() const { return moves_; }
  const sim::Simulateur& form() const { return form_; }
  const form::Presentation& last() const { return last_; }

 private:
  // Plays the binding's part around one event: keeps the form as it was, runs the step, gives the
  // presenter both states with the focus and the time, then records and carries out the answer.
  template <class Step>
  void apply(Step step) {
    // This must be a copy taken before the step: the step changes form_ in place, and against a
    // reference the presenter would find no difference.
    const sim::Simulateur before = form_;
    step();
    last_ = presenter_.present(before, form_, focused_, clock_.now());
    if (!last_.announcement.empty()) said_.push_back({clock_.now(), last_.announcement});
    if (!last_.focus.empty()) {
      // The move is fed back, so the next presentation starts from the new focus. Without this the
      // presenter would go on being asked about the picture that was left.
      focused_ = std::string(last_.focus);
      moves_.push_back({clock_.now(), focused_});
    }
  }

  // Has to be declared above clock_, which is built on it: members are initialised in the order of
  // their declaration.
  sim::Simulateur form_;
  sim::SimulatedClock clock_{form_};
  form::Presenter presenter_;
  // Replaced at each presented step, so its change flags speak of the last step alone: after "+20"
  // they tell what the 20th millisecond changed, not the whole stretch.
  form::Presentation last_;
  std::string focused_;
  std::vector<At> said_, moves_;
};

// What a running step is told by: its picture's name without the supply ("Pas 3"); and the
// picture's name with its description.
std::string name(std::string_view box) {
  const std::string words = form::accessibleName(box);
  // Cuts off the last word with the space before it. A name without a space would come back whole,
  // since rfind then gives npos.
  return words.substr(0, words.rfind(' '));
}
// The expected text comes from the form's own descriptions, so the rows check which picture is
// told and whether in short or in full, and a new wording needs no change here.
std::string full(std::string_view box) {
  return form::accessibleName(box) + " : " + form::accessibleDescription(box);
}

using Script = std::vector<std::string>;
// These scripts must stay above the tables that use them: within one file such constants are
// initialised from top to bottom, and a table built earlier would copy empty scripts.
const Script kUnipolar = {"alim_Click", "Unipolaire_Click", "Command1_Click"};
const Script kBipolar = {"alim_Click", "bipolaire_Click", "Command1_Click"};

// The left script is taken by value, so the shared constant stays as it is and only the copy
// grows.
Script operator+(Script a, const Script& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Bipolar full steps at 100 ms: Picture12 from 1100, Picture14 from 1200, Picture16 from 1300,
// Picture10 from 1400, and so on, Picture14 again from 2000.
const Script kBipolarOnPicture12 = kBipolar + Script{"+1150", "focus=Picture12"};

// "Command1_Click" at 0 starts the poller, which then ticks at multiples of 20 ms. What waits for
// the poller is therefore expected at the next multiple: "?" at 30 is told at 40, and
// "Alimentation" at 500 is told at 520, because the tick of 500 has already run.
struct SaidRow {
  const char* name;
  Script script;
  std::vector<At> said;
};

// Full steps from pas 1: unipolar pas 3 shows Picture1 and pas 5 Picture3; bipolar pas 3 shows
// Picture10, then Picture12, Picture14 and Picture16 follow. The first step comes 1 s after
// "Lancer Démo", then one each speed-bar value, 100 ms unless moved.
const SaidRow kSaid[] = {
    {"nothing is said before the motor runs",
     {"alim_Click", "Unipolaire_Click", "Command4_Click", "+50"},
     {}},
    {"a run at one second is told every other step, each telling over before the next",
     kUnipolar + Script{"HScroll1=1000", "+5020"},
     {{20, name("Picture2")}, {3000, name("Picture5")}, {5000, name("Picture1")}}},
    {"a run at two seconds is said step by step, by short names",
     kBipolar + Script{"HScroll1=2000", "+3020"},
     {{20, name("Picture10")}, {3000, name("Picture12")}}},
    {"a fast run is said only when Stop holds its step, in full",
     kBipolar + Script{"+2020", "Command4_Click", "+100"},
     {{20, name("Picture10")}, {2020, full("Picture14")}}},
    {"a second Stop says nothing",
     kUnipolar + Script{"HScroll1=2000", "+1020", "Command4_Click", "Command4_Click", "+100"},
     {{20, name("Picture2")}, {1020, full("Picture1")}}},
    {"? during a run tells the about panel once the poller shows it",
     kBipolar + Script{"+30", "m2_Click", "+100"},
     {{20, name("Picture10")}, {40, full("Picture9")}}},
    {"Alimentation within the first poller tick of a bipolar run tells the bipolar step",
     kBipolar + Script{"+10", "alim_Click", "+100"},
     {{20, full("Picture10")}}},
    {"Alimentation later in a bipolar run tells the bipolar step, not the unipolar one under it",
     kBipolar + Script{"+500", "alim_Click", "+100"},
     {{20, name("Picture10")}, {520, full("Picture10")}}},
    {"Alimentation during a unipolar run tells the step it leaves seen at once",
     kUnipolar + Script{"+20", "alim_Click", "+100"},
     {{20, name("Picture2")}, {20, full("Picture2")}}},
    {"Lancer Démo again before the poller settles a stop tells nothing",
     kBipolar + Script{"+500", "alim_Click", "bipolaire_Click", "Command1_Click", "+10"},
     {{20, name("Picture10")}}},
    {"a step that the focus moves onto is not said again",
     kUnipolar + Script{"HScroll1=1000", "+20", "focus=Picture2", "+1000"},
     {{20, name("Picture2")}}},
    {"a stop in half step tells the step held, in full",
     kUnipolar + Script{"HScroll2=10", "+1000", "Command4_Click", "+100"},
     {{20, name("Picture2")}, {1000, full("Picture8")}}},
    {"a run in reverse at 100 ms is told only when it stops, relaunched too",
     kUnipolar + Script{"HScroll3=10", "HScroll1=100", "+1500", "Command4_Click", "+100",
                        "Command1_Click", "+1500", "Command4_Click", "+100"},
     {{1500, full("Picture7")}, {3100, full("Picture3")}}},
    {"? while the motor stands still tells the about panel once the poller shows it",
     kUnipolar + Script{"+1500", "Command4_Click", "+100", "m2_Click", "+100"},
     {{20, name("Picture2")}, {1500, full("Picture3")}, {1620, full("Picture9")}}},
    {"Alimentation while the motor stands still leaves the step seen, and tells nothing new",
     kUnipolar + Script{"+1500", "Command4_Click", "+100", "alim_Click", "+100"},
     {{20, name("Picture2")}, {1500, full("Picture3")}}},
    {"on the motor the focus is read in full, steps told by their rule after that, the stop by "
     "the focus's move alone",
     kBipolar +
         Script{"HScroll1=1000", "+1150", "focus=Picture10", "+15000", "Command4_Click", "+100"},
     {{20, name("Picture10")}, {15000, name("Picture14")}}},
    {"the held picture seen at the stop is told once in full",
     kBipolarOnPicture12 + Script{"+400", "Command4_Click", "+100"},
     {{20, name("Picture10")}, {1550, full("Picture12")}}},
    {"? with the focus held tells the about panel, as the focus moves to the step beside it",
     kBipolarOnPicture12 + Script{"+55", "m2_Click", "+100"},
     {{20, name("Picture10")}, {1220, full("Picture9")}}},
    {"Quitter says nothing",
     kUnipolar + Script{"+500", "Command2_Click"},
     {{20, name("Picture2")}}},
};

class Said : public testing::TestWithParam<SaidRow> {};

// In the row at one second, steps come at 1000, 2000, 3000, 4000 and 5000. The one at 2000 comes
// 1980 ms after the words said at 20 and stays untold; the one at 5000 comes 2000 ms after those
// of 3000 and is told.
TEST_P(Said, AtTheRightMomentAndOnce) {
  Shown shown;
  shown.play(GetParam().script);
  EXPECT_EQ(shown.said(), GetParam().said);
}

std::string rowName(const char* words) {
  std::string out;
  for (const char* c = words; *c != '\0'; ++c) {
    // googletest accepts only letters, digits and underscores in a test name. The cast is needed
    // because the bytes of "é" can be negative as char, which std::isalnum must not be given; in
    // the "C" locale both become '_', so "Démo" gives "D__mo".
    out += std::isalnum(static_cast<unsigned char>(*c)) != 0 ? *c : '_';
  }
  return out;
}

// Row names must still differ after rowName has replaced their punctuation, as googletest wants
// unique names within a suite.
INSTANTIATE_TEST_SUITE_P(Presenter, Said, testing::ValuesIn(kSaid),
                         [](const auto& info) { return rowName(info.param.name); });

// The moves are those the presenter asked for; the user's own "focus=" steps are not among them.
// An empty list therefore means that the presenter left the focus alone throughout.
struct FocusRow {
  const char* name;
  Script script;
  std::vector<At> moves;
};

// Two rows traced. With the motor stopped on Picture3, "Alimentation" at 1600 hides that picture
// and the focus goes to Picture1 in the same millisecond. With the focus on the about panel,
// "Lancer Démo" at 0 hides the panel and the focus goes to the choice page; the poller's tick at
// 20 uncovers Picture2, and the focus moves a second time.
const FocusRow kFocus[] = {
    {"a step that hides the focused picture leaves the focus on it while the motor runs",
     kUnipolar + Script{"+20", "focus=Picture2", "+1000"},
     {}},
    {"a step that covers the focused picture leaves it there too, step after step",
     kBipolarOnPicture12 + Script{"+800"},
     {}},
    {"the stop hands the held focus to the step seen once the poller has settled it",
     kBipolarOnPicture12 + Script{"+870", "Command4_Click", "+100"},
     {{2020, "Picture14"}}},
    {"the held picture seen again at the stop keeps the focus",
     kBipolarOnPicture12 + Script{"+400", "Command4_Click", "+100"},
     {}},
    {"the focus moved off the held picture goes on as the user moved it",
     kBipolarOnPicture12 + Script{"+100", "focus=Command4", "+500", "Command4_Click", "+100"},
     {}},
    {"? with the focus held moves it to the step beside the about panel once it is seen",
     kBipolarOnPicture12 + Script{"+55", "m2_Click", "+100"},
     {{1220, "Picture14"}}},
    {"a picture still seen keeps the focus when the motor stops",
     kUnipolar + Script{"+20", "focus=Picture2", "Command4_Click", "+100"},
     {}},
    {"a focused picture hidden while the motor stands still hands the focus on at once",
     kUnipolar + Script{"+1500", "Command4_Click", "+100", "focus=Picture3", "alim_Click", "+100"},
     {{1600, "Picture1"}}},
    {"the about panel hidden by Lancer Démo hands the focus to the main area",
     Script{"focus=Picture9"} + kUnipolar + Script{"+20"},
     {{0, "pagechoix"}, {20, "Picture2"}}},
    {"a button keeps the focus whatever the pictures do",
     Script{"focus=Command1"} + kBipolar + Script{"+2000"},
     {}},
};

class Focus : public testing::TestWithParam<FocusRow> {};

TEST_P(Focus, MovesOnlyWhenThePictureHoldingItIsGoneForGood) {
  Shown shown;
  shown.play(GetParam().script);
  EXPECT_EQ(shown.moves(), GetParam().moves);
}

INSTANTIATE_TEST_SUITE_P(Presenter, Focus, testing::ValuesIn(kFocus),
                         [](const auto& info) { return rowName(info.param.name); });

// The flag belongs to the script's last step only, so the length of the last "+N" decides what a
// row tests.
struct HolderRow {
  const char* name;
  Script script;
  std::string_view holder;  // the box shown as holding the focus, or empty
  bool boxesChanged;
};

// The focus is set at 1150, so "+50" ends at 1200, just as Picture14 covers Picture12, and "+350"
// ends at 1500, just as Picture12 returns. In the last row the stop at 1210 is over well before
// 1250, so that last millisecond changes no box.
const HolderRow kHolder[] = {
    {"none before the focus is on the motor", kBipolar + Script{"+1150"}, "", false},
    {"the focused step, as soon as a step hides it", kBipolarOnPicture12 + Script{"+50"},
     "Picture12", true},
    {"still it, at a step that shows and hides others", kBipolarOnPicture12 + Script{"+150"},
     "Picture12", true},
    {"still it between a stop and the poller's tick that settles it",
     kBipolarOnPicture12 + Script{"+55", "m2_Click"}, "Picture12", false},
    {"none once seen again, a plain step picture", kBipolarOnPicture12 + Script{"+350"}, "", true},
    {"none once the focus left it, which changes the boxes shown alone",
     kBipolarOnPicture12 + Script{"+60", "focus=HScroll1", "+1"}, "", true},
    {"none once the stop is told", kBipolarOnPicture12 + Script{"+60", "Command4_Click", "+40"}, "",
     false},
};

class Holder : public testing::TestWithParam<HolderRow> {};

// A box that holds the focus stays exposed and a tab stop although the form hides it; every
// other box is as the form has it.
TEST_P(Holder, IsTheFocusedStepPictureTheRunningMotorHid) {
  Shown shown;
  shown.play(GetParam().script);
  const form::Presentation& p = shown.last();
  // The form's view without a presenter or a focus serves as the yardstick: the presenter may
  // differ from it in the holder's box and nowhere else.
  const form::View plain = form::viewOf(shown.form());
  for (std::size_t i = 0; i < sim::kLayers.size(); ++i) {
    const std::string_view name = sim::kLayers.at(i).name;
    const form::BoxView& box = p.view.boxes.at(i);
    // An empty holder matches no layer, so such a row compares all the boxes with the plain view.
    if (name == GetParam().holder) {
      EXPECT_TRUE(box.holdsFocus && box.exposed && box.tabStop) << name;
      // Makes sure that the form itself does hide the holder; a picture still in view would be
      // exposed without being held.
      EXPECT_FALSE(form::shownToReader(shown.form(), name)) << name;
    } else {
      EXPECT_EQ(box, plain.boxes.at(i)) << name;
    }
  }
  EXPECT_EQ(p.boxesChanged, GetParam().boxesChanged);
}

INSTANTIATE_TEST_SUITE_P(Presenter, Holder, testing::ValuesIn(kHolder),
                         [](const auto& info) { return rowName(info.param.name); });

struct TabRow {
  const char* name;
  Script script;
  std::vector<std::string_view> tabStops;  // in stacking order, topmost first
};

// In the last row "?" comes at 20, after that millisecond's tick, so a further "+20" is needed for
// the poller to show the panel at 40.
const TabRow kTabStops[] = {
    {"at load only the photo, the about panel and the choice page",
     {},
     {"Picture18", "Picture9", "pagechoix"}},
    {"a bipolar run stopped: the photo and the step held, not Picture2 under it",
     kBipolar + Script{"+20", "Command4_Click"},
     {"Picture18", "Picture10"}},
    {"a step above the base picture: only that step",
     kBipolar + Script{"+1100"},
     {"Picture18", "Picture12"}},
    {"the about panel over a held step: both",
     kBipolar + Script{"+20", "m2_Click", "+20"},
     {"Picture18", "Picture9", "Picture10"}},
};

class TabStops : public testing::TestWithParam<TabRow> {};

TEST_P(TabStops, AreThePictureBoxesASightedUserSees) {
  Shown shown;
  shown.play(GetParam().script);
  // Taken from the form rather than from last(), which is still empty after the first row's empty
  // script, and which could keep a held picture as a stop.
  const form::View view = form::viewOf(shown.form());
  std::vector<std::string_view> stops;
  for (std::size_t i = 0; i < sim::kLayers.size(); ++i) {
    // kLayers runs from the topmost layer down and boxes follows the same order, so the names come
    // out in the order the rows list.
    if (view.boxes.at(i).tabStop) stops.push_back(sim::kLayers.at(i).name);
    // A box that is hidden is never a stop, nor exposed.
    if (!view.boxes.at(i).visible) {
      EXPECT_FALSE(view.boxes.at(i).tabStop || view.boxes.at(i).exposed);
    }
  }
  EXPECT_EQ(stops, GetParam().tabStops);
}

INSTANTIATE_TEST_SUITE_P(Presenter, TabStops, testing::ValuesIn(kTabStops),
                         [](const auto& info) { return rowName(info.param.name); });

struct WordsRow {
  const char* name;
  Script script;
  std::array<std::string_view, 3> words;  // HScroll1 .. HScroll3
};

// "Lancer Démo" narrows the bars' ranges and pulls their values in: the speed goes from 0 to 100,
// and the mode and direction bars then end at 10. The value 30000 is possible only before that
// click, under the load range up to 32767.
const WordsRow kWords[] = {
    {"at load every bar stands at 0", {}, {"0 ms", "Entier", "sens direct"}},
    {"after Lancer Démo the speed bar is at its minimum",
     kUnipolar,
     {"100 ms", "Entier", "sens direct"}},
    {"the other ends",
     kUnipolar + Script{"HScroll1=2000", "HScroll2=10", "HScroll3=10"},
     {"2000 ms", "1/2 pas", "sens inverse"}},
    {"between the ends of the mode and direction bars",
     kUnipolar + Script{"HScroll1=750", "HScroll2=4", "HScroll3=7"},
     {"750 ms", "4 : ni Entier ni 1/2 pas, le moteur ne tourne pas",
      "7 : ni sens direct ni sens inverse, le moteur ne tourne pas"}},
    {"before Lancer Démo, far along the whole range",
     Script{"HScroll2=30000"},
     {"0 ms", "30000 : ni Entier ni 1/2 pas, le moteur ne tourne pas", "sens direct"}},
};

class Words : public testing::TestWithParam<WordsRow> {};

TEST_P(Words, SayWhatEachBarsValueDoes) {
  Shown shown;
  shown.play(GetParam().script);
  const form::View view = form::viewOf(shown.form());
  // The index goes into the failure message: 0 stands for HScroll1, 2 for HScroll3.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(view.bars.at(i).words, GetParam().words.at(i)) << i;
}

INSTANTIATE_TEST_SUITE_P(Presenter, Words, testing::ValuesIn(kWords),
                         [](const auto& info) { return rowName(info.param.name); });

TEST(Presenter, Label3IsReadUnderItsHeadingWithTheCaptionShown) {
  Shown shown;
  EXPECT_EQ(form::viewOf(shown.form()).labels.at(0).name, "Alimentation : ?");
  // The 20 ms are needed because the caption follows at the poller's first tick, not at the click
  // that chooses the supply.
  shown.play(kBipolar + Script{"+20"});
  const form::View view = form::viewOf(shown.form());
  EXPECT_EQ(view.labels.at(0).caption, "Bipolaire");
  EXPECT_EQ(view.labels.at(0).name, "Alimentation : Bipolaire");
}

TEST(Presenter, SaysWhatChangedOnlyWhenItDid) {
  Shown shown;
  shown.play(kUnipolar);
  EXPECT_TRUE(shown.last().barsChanged && shown.last().boxesChanged);
  EXPECT_FALSE(shown.last().labelsChanged);
  // The 20th millisecond brings the poller's first tick, which writes the caption and shows the
  // step picture but leaves the bars alone.
  shown.play({"+20"});
  EXPECT_TRUE(shown.last().labelsChanged && shown.last().boxesChanged);
  EXPECT_FALSE(shown.last().barsChanged);
  // A poller tick that stores what the form already holds changes nothing shown.
  shown.play({"+20"});
  EXPECT_FALSE(shown.last().labelsChanged || shown.last().boxesChanged || shown.last().barsChanged);
  shown.play({"Command2_Click"});
  EXPECT_TRUE(shown.last().view.ended);
}

TEST(Presenter, ThePicturesPaintedAtLoadAreThoseSeenThere) {
  for (const sim::Layer& layer : sim::kLayers) {
    // The same three boxes as the tab stops at load. Picture1 to Picture8 are Visible then too,
    // but lie under the choice page and so do not count.
    const bool seen =
        layer.name == "pagechoix" || layer.name == "Picture9" || layer.name == "Picture18";
    EXPECT_EQ(form::paintedAtLoad(layer.name), seen) << layer.name;
  }
  // A name that is no layer gives false.
  EXPECT_FALSE(form::paintedAtLoad("Command1"));
}

TEST(Presenter, TheFocusGoesToTheMainAreaOrElseToLancerDemo) {
  sim::Simulateur f;
  EXPECT_EQ(form::focusFor(f, ""), "pagechoix");
  EXPECT_EQ(form::focusFor(f, "Picture1"), "pagechoix");  // covered by the choice page
  // A control outside the picture area keeps the focus it has.
  EXPECT_EQ(form::focusFor(f, "HScroll2"), "HScroll2");
  // With nothing left in the main area, the first control in tab order.
  for (const sim::Layer& layer : sim::kLayers) (f.*layer.box).Visible = false;
  EXPECT_EQ(form::focusFor(f, "Picture1"), "Command1");
}

}  // namespace
