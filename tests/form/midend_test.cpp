// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// The running form as every binding hands it input: what each key, wheel turn, press, repeat and
// drag does to a bar, that time caught up and a click are one step, where the focus starts and
// goes, and that nothing runs once the form has ended. All on the midend's own clock.
#include "form/midend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A midend after "Lancer Démo" on a unipolar supply, at 0 ms, its bars given their ranges:
// HScroll1 100 .. 2000 by 20 and 100, the two others 0 .. 10 by 10 and 10.
struct Launched : form::Midend {
  Launched() {
    click(0, "alim");
    click(0, "Unipolaire");
    click(0, "Command1");
  }
};

int value(const form::Midend& m, int n) {
  return form::barNumbered(m.form(), n)->Value();
}

// Check that every key of the form's rules moves a focused bar as the rules say, and no other.
TEST(Midend, KeysMoveABarByItsOwnSteps) {
  const struct {
    const char* key;
    int start, after;
    bool taken;
  } rows[] = {
      {"Left", 1000, 980, true},        {"Up", 1000, 980, true},     {"Right", 1000, 1020, true},
      {"Down", 1000, 1020, true},       {"PageUp", 1000, 900, true}, {"PageDown", 1000, 1100, true},
      {"Home", 1000, 100, true},        {"End", 1000, 2000, true},   {"Left", 100, 100, true},
      {"End", 2000, 2000, true},        {"Tab", 1000, 1000, false},  {"Enter", 1000, 1000, false},
      {"ArrowLeft", 1000, 1000, false},
  };
  for (const auto& row : rows) {
    Launched m;
    m.setBar(0, 1, row.start);
    EXPECT_EQ(m.key(0, "HScroll1", row.key), row.taken) << row.key;
    EXPECT_EQ(value(m, 1), row.after) << row.key << " from " << row.start;
  }
  // Only a bar takes a bar's keys.
  Launched m;
  EXPECT_FALSE(m.key(0, "Command1", "End"));
}

// Check that a wheel notch moves a bar by three small steps, never more than a large one, the
// way of the turn, and that part of a notch waits for the rest of it in the same direction.
TEST(Midend, WheelNotchesMoveByThreeSmallStepsAtMostALargeOne) {
  const struct {
    const char* what;
    int bar, start;
    std::vector<int> turns;
    int after;
  } rows[] = {
      {"a notch towards the user raises the speed bar by 3 x 20", 1, 1000, {-120}, 1060},
      {"a notch away lowers it", 1, 1000, {120}, 940},
      {"three notches at once", 1, 1000, {-360}, 1180},
      {"two halves make a notch", 1, 1000, {-60, -60}, 1060},
      {"a half the other way is forgotten", 1, 1000, {-60, 60, -60}, 1000},
      {"the mode bar moves by its large step alone", 2, 0, {-120}, 10},
      {"and stays at its end", 2, 10, {-240}, 10},
      {"the direction bar back to forward", 3, 10, {120}, 0},
  };
  for (const auto& row : rows) {
    Launched m;
    m.setBar(0, row.bar, row.start);
    for (const int turn : row.turns) m.wheel(0, row.bar, turn);
    EXPECT_EQ(value(m, row.bar), row.after) << row.what;
  }
}

// Check that a press lands on the part drawn under it, and moves the bar as that part does.
TEST(Midend, APressTakesThePartUnderThePointer) {
  // The speed bar is 345 pixels wide: arrows of 15, a track of 315, and at 1000 ms a thumb of
  // 20 pixels (its share, 100 of 2000, would be narrower) whose left edge is 15 + 900 x 295 / 1900.
  Launched m;
  m.setBar(0, 1, 1000);
  const form::BarGeometry g = m.bar(1);
  ASSERT_EQ(g.width, 345);
  ASSERT_EQ(g.arrow, 15);
  ASSERT_EQ(g.thumbWidth, 20);
  ASSERT_EQ(g.thumbLeft, 15 + 140);
  const struct {
    const char* what;
    int x;
    form::BarPart part;
    int after;
  } rows[] = {
      {"the left arrow", 0, form::BarPart::Arrow, 980},
      {"the left arrow's last pixel", 14, form::BarPart::Arrow, 980},
      {"the track left of the thumb", 15, form::BarPart::Track, 900},
      {"the thumb's left edge", 155, form::BarPart::Thumb, 1000},
      {"the thumb's right edge", 174, form::BarPart::Thumb, 1000},
      {"the track right of the thumb", 175, form::BarPart::Track, 1100},
      {"the right arrow", 344, form::BarPart::Arrow, 1020},
      {"beyond the bar", 345, form::BarPart::None, 1000},
      {"before the bar", -1, form::BarPart::None, 1000},
  };
  for (const auto& row : rows) {
    Launched pressed;
    pressed.setBar(0, 1, 1000);
    EXPECT_EQ(pressed.press(0, 1, row.x), row.part) << row.what;
    EXPECT_EQ(value(pressed, 1), row.after) << row.what;
    pressed.release();
  }
}

// Check that a press for a finger takes each arrow over the least width asked, from the track's
// end and the thumb's part there, never past the bar's middle; and that a width no more than the
// drawn arrow, a mouse's 0 among them, reads the press as drawn.
TEST(Midend, AFingersPressTakesEachArrowOverItsLeastWidth) {
  const struct {
    const char* what;
    int bar, from, x, hit;
    form::BarPart part;
    int after;
  } rows[] = {
      {"a mouse on the track's first pixel", 1, 1000, 15, 0, form::BarPart::Track, 900},
      {"a width under the arrow's, past it", 1, 1000, 15, 10, form::BarPart::Track, 900},
      {"a finger on the track's end", 1, 1000, 40, 41, form::BarPart::Arrow, 980},
      {"a finger just past its reach", 1, 1000, 41, 41, form::BarPart::Track, 900},
      {"a finger on the right track's end", 1, 1000, 304, 41, form::BarPart::Arrow, 1020},
      {"a finger just short of the right reach", 1, 1000, 303, 41, form::BarPart::Track, 1100},
      {"a finger on the thumb at the bar's end", 1, 2000, 320, 41, form::BarPart::Arrow, 2000},
      {"a finger on the thumb beyond the reach", 1, 100, 34, 30, form::BarPart::Thumb, 100},
      {"the mode bar's middle, out of every reach", 2, 0, 44, 60, form::BarPart::Thumb, 0},
      {"the mode bar's right half", 2, 0, 45, 60, form::BarPart::Arrow, 10},
  };
  for (const auto& row : rows) {
    Launched pressed;
    pressed.setBar(0, row.bar, row.from);
    EXPECT_EQ(pressed.press(0, row.bar, row.x, row.hit), row.part) << row.what;
    EXPECT_EQ(value(pressed, row.bar), row.after) << row.what;
    pressed.release();
  }
}

// Check that a held track pages towards the pointer and stops once the thumb has reached it,
// that a held arrow goes on to the end, and that nothing repeats after the release.
TEST(Midend, AHeldTrackStopsAtThePointerAndAHeldArrowAtTheEnd) {
  Launched m;
  m.setBar(0, 1, 100);
  // 300 pixels from the left edge lies the thumb at about 1800 ms.
  ASSERT_EQ(m.press(0, 1, 300), form::BarPart::Track);
  int repeats = 0;
  while (m.repeat(0)) ++repeats;
  const form::BarGeometry g = m.bar(1);
  EXPECT_LE(g.thumbLeft, 300);
  EXPECT_GT(g.thumbLeft + g.thumbWidth, 300);
  EXPECT_EQ(value(m, 1), 100 + (repeats + 1) * 100);
  m.release();
  EXPECT_FALSE(m.repeat(0));

  ASSERT_EQ(m.press(0, 1, 344), form::BarPart::Arrow);
  while (m.repeat(0)) {
  }
  EXPECT_EQ(value(m, 1), 2000);
  m.release();
}

// Check that a taken thumb follows the pointer from where it was taken, to the nearest value,
// within the range.
TEST(Midend, ADraggedThumbFollowsThePointerFromWhereItWasTaken) {
  const struct {
    const char* what;
    int to;
    int after;
  } rows[] = {
      // Taken 15 pixels into the thumb, 155 from the edge: the thumb's left edge is then 140
      // pixels along a travel of 295, each pixel 1900 / 295 of the range.
      {"where it was taken: the value that pixel stands for", 170, 100 + 902},
      {"ten pixels right", 180, 100 + 966},
      {"ten pixels left", 160, 100 + 837},
      {"far left", -500, 100},
      {"far right", 5000, 2000},
  };
  for (const auto& row : rows) {
    Launched m;
    m.setBar(0, 1, 1000);
    ASSERT_EQ(m.press(0, 1, 170), form::BarPart::Thumb);
    m.drag(0, row.to);
    EXPECT_EQ(value(m, 1), row.after) << row.what;
    m.release();
    m.drag(0, 0);
    EXPECT_EQ(value(m, 1), row.after) << row.what << ", after the release";
  }
}

// Check that time caught up before a click is shown with it as one step: "Stop" half a second
// after the first step shows that step's pictures and tells the step held, in one presentation;
// time presented on its own first leaves the click nothing new to show.
TEST(Midend, TimeCaughtUpAndAClickArePresentedAsOneStep) {
  for (const bool apart : {false, true}) {
    Launched m;
    m.setBar(0, 1, 2000);
    m.advance(20);
    if (apart) m.advance(1500);
    EXPECT_TRUE(m.click(1500, "Command4"));
    EXPECT_EQ(m.form().pas, 3);
    EXPECT_EQ(m.clock().now(), 1500);
    EXPECT_EQ(m.presentation().boxesChanged, !apart) << apart;
    EXPECT_NE(m.presentation().announcement.find(" : "), std::string::npos) << apart;
  }
}

// Check where the focus starts and goes, as every binding is told it.
TEST(Midend, TheFocusStartsOnLancerDemoAndLeavesAPictureNoLongerSeen) {
  const form::Midend loaded;
  EXPECT_EQ(form::Midend::firstFocus(), "Command1");
  EXPECT_EQ(loaded.focused(), "Command1");
  // The tab order is the stored TabIndex order of the controls that take the focus.
  std::vector<std::string_view> order;
  for (const form::Control* c : form::kTabOrder) order.push_back(c->name);
  EXPECT_EQ(order.front(), "Command1");
  EXPECT_EQ(order.at(1), "Picture1");
  EXPECT_EQ(order.back(), "Picture18");
  EXPECT_EQ(order.size(), 25u);
  // A picture box covered by another gives the focus to the one seen.
  Launched m;
  m.advance(20);
  m.click(20, "Command4");
  EXPECT_EQ(m.focusFor("Picture1"), "Picture2");
  EXPECT_EQ(m.focusFor("Command2"), "Command2");
}

// Check that the focus on the motor stays put while it runs: the step picture focused when a
// step hides it holds the focus, shown as the holder, until the stop is told, when the focus
// moves to the step seen and that move alone tells it; or until the focus leaves it, which the
// binding is told to show at once. A focus elsewhere is left alone.
TEST(Midend, TheFocusOnTheRunningMotorStaysOnThePictureThatHasIt) {
  // Unipolar full steps at 100 ms: Picture2 from 20, Picture1 from 1000, then Picture3, 5, 7
  // and 1 again, one every 100 ms.
  const struct {
    const char* what;
    std::vector<std::string> script;  // "+N": N ms pass; "focus=C": the binding reports it;
                                      // any other: a click
    bool lastFocusShows;              // what the last reported focus answered
    std::string_view focused, moved, holder;
    bool told;
  } rows[] = {
      {"a step hides the focused picture: it keeps the focus",
       {"+20", "focus=Picture2", "+1000"},
       false,
       "Picture2",
       "",
       "Picture2",
       false},
      {"and keeps it step after step",
       {"+20", "focus=Picture2", "+1350"},
       false,
       "Picture2",
       "",
       "Picture2",
       false},
      {"Stop: the focus moves to the step held, which the move alone tells",
       {"+20", "focus=Picture2", "+1050", "Command4"},
       false,
       "Picture1",
       "Picture1",
       "",
       false},
      {"Tab away: the holder is let go at once",
       {"+20", "focus=Picture2", "+1050", "focus=HScroll1"},
       true,
       "HScroll1",
       "",
       "",
       false},
      {"the holder reported again changes nothing",
       {"+20", "focus=Picture2", "+1050", "focus=Picture2"},
       false,
       "Picture2",
       "",
       "Picture2",
       false},
      {"the menu bar takes the focus off the holder",
       {"+20", "focus=Picture2", "+1050", "focus="},
       true,
       "",
       "",
       "",
       false},
      {"a focus not on the motor stays where it is",
       {"+20", "focus=Command4", "+1050", "focus=HScroll1", "Command4"},
       false,
       "HScroll1",
       "",
       "",
       true},
  };
  for (const auto& row : rows) {
    Launched m;
    long long now = 0;
    bool shows = false;
    for (const std::string& step : row.script) {
      if (step.front() == '+') {
        now += std::stoll(step.substr(1));
        m.advance(now);
      } else if (step.rfind("focus=", 0) == 0) {
        shows = m.focus(step.substr(6));
      } else {
        m.click(now, step);
      }
    }
    const form::Presentation& p = m.presentation();
    EXPECT_EQ(shows, row.lastFocusShows) << row.what;
    EXPECT_TRUE(!shows || p.boxesChanged) << row.what;
    EXPECT_EQ(m.focused(), row.focused) << row.what;
    EXPECT_EQ(p.focus, row.moved) << row.what;
    EXPECT_EQ(p.announcement.empty(), !row.told) << row.what;
    for (std::size_t i = 0; i < sim::kLayers.size(); ++i) {
      const std::string_view box = sim::kLayers.at(i).name;
      const form::BoxView& b = p.view.boxes.at(i);
      EXPECT_EQ(b.holdsFocus, box == row.holder) << row.what << ": " << box;
      // The holder stays with the reader and in the tab order, although the form hides it.
      EXPECT_TRUE(box != row.holder || (b.exposed && b.tabStop && !b.visible)) << row.what;
    }
  }
}

// Check that the input is noted once asked for, one event a line, the focus's moves left out.
TEST(Midend, TheJournalNotesEachInputOnce) {
  Launched m;
  m.click(0, "l3");
  m.keepJournal();
  m.click(0, "l3");
  m.key(0, "HScroll2", "Right");
  m.key(0, "HScroll2", "Tab");
  m.wheel(0, 1, -120);
  m.press(0, 1, 0);
  m.repeat(0);
  m.release();
  m.focus("Command1");
  m.focus("HScroll1");
  m.focus("HScroll1");
  EXPECT_EQ(m.takeJournal(),
            "click l3\nkey HScroll2 Right\nwheel HScroll1 -120\npress HScroll1 0\n"
            "repeat HScroll1\nrelease HScroll1\n");
  EXPECT_EQ(m.takeJournal(), "");
}

// Check that once "Quitter" has run, or the binding has ended the form, nothing runs or moves
// and nothing is due.
TEST(Midend, NothingRunsOnceEnded) {
  for (const bool byQuitter : {true, false}) {
    Launched m;
    if (byQuitter) {
      EXPECT_TRUE(m.click(0, "Command2"));
    } else {
      m.end();
    }
    EXPECT_TRUE(m.ended());
    EXPECT_EQ(m.nextDue(), -1);
    EXPECT_FALSE(m.click(10, "Command1"));
    m.key(10, "HScroll1", "End");
    m.wheel(10, 1, -120);
    m.setBar(10, 1, 2000);
    EXPECT_EQ(m.press(10, 1, 344), form::BarPart::None);
    m.advance(5000);
    EXPECT_EQ(value(m, 1), 100) << byQuitter;
    EXPECT_EQ(m.clock().now(), 0) << byQuitter;
  }
}

}  // namespace
