// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// The chronogram of a run as the midend keeps it: which steps enter it and when, what each column
// shows, the steps and the angle counted, "Pas suivant" and when it can be used, and that an open
// chronogram changes nothing of what the form does or shows. All on the midend's own clock.
#include "form/chronogram.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "form/midend.h"

namespace {

using form::Midend;

// "Lancer Démo" at 0 ms on a supply ("Unipolaire" or "bipolaire"), the chronogram open: the
// speed bar then reads 100 ms, the mode bar full step and the direction bar forward.
void launch(Midend& m, const char* supply) {
  m.openChronogram();
  m.click(0, "alim");
  m.click(0, supply);
  m.click(0, "Command1");
}

struct Expected {
  int pas;
  long long ms;
  const char* picture;
  int turned, counted;
};

// Check each run's columns, with the angle each step turned, and what they add up to.
TEST(Chronogram, EachStepSeenEntersAtItsTick) {
  const struct {
    const char* what;
    std::function<void(Midend&)> run;
    std::vector<Expected> columns;
    long long steps, degrees;
  } rows[] = {
      {"unipolar, full step forward, from Picture2 left by the load",
       [](Midend& m) {
         launch(m, "Unipolaire");
         m.advance(1400);
       },
       {{3, 1000, "Picture1", -45, 1},
        {5, 1100, "Picture3", 90, 1},
        {7, 1200, "Picture5", 90, 1},
        {1, 1300, "Picture7", 90, 1},
        {3, 1400, "Picture1", 90, 1}},
       5,
       315},
      {"unipolar, half step forward",
       [](Midend& m) {
         launch(m, "Unipolaire");
         m.setBar(0, 2, 10);
         m.advance(1300);
       },
       {{2, 1000, "Picture8", -90, 1},
        {3, 1100, "Picture1", 45, 1},
        {4, 1200, "Picture2", 45, 1},
        {5, 1300, "Picture3", 45, 1}},
       4,
       45},
      {"unipolar, half step in reverse, from one period after the forward timer's first tick",
       [](Midend& m) {
         launch(m, "Unipolaire");
         m.setBar(0, 2, 10);
         m.setBar(0, 3, 10);
         m.advance(1300);
       },
       {{2, 1100, "Picture8", -90, -1},
        {3, 1200, "Picture7", -45, -1},
        {4, 1300, "Picture6", -45, -1}},
       -3,
       -180},
      {"bipolar, full step in reverse, one whole turn",
       [](Midend& m) {
         launch(m, "bipolaire");
         m.setBar(0, 3, 10);
         m.advance(1400);
       },
       {{3, 1100, "Picture16", -90, -1},
        {5, 1200, "Picture14", -90, -1},
        {7, 1300, "Picture12", -90, -1},
        {1, 1400, "Picture10", -90, -1}},
       -4,
       -360},
      {"bipolar, half step, reversed at pas 5: a jump forward, then back",
       [](Midend& m) {
         launch(m, "bipolaire");
         m.setBar(0, 2, 10);
         m.advance(1300);
         m.setBar(1300, 3, 10);
         m.advance(1600);
       },
       {{2, 1000, "Picture17", -45, 1},
        {3, 1100, "Picture10", 45, 1},
        {4, 1200, "Picture11", 45, 1},
        {5, 1300, "Picture12", 45, 1},
        {6, 1400, "Picture13", 45, -1},
        {7, 1500, "Picture12", -45, -1},
        {8, 1600, "Picture11", -45, -1}},
       1,
       45},
      {"unipolar, full step changed to half step mid-run",
       [](Midend& m) {
         launch(m, "Unipolaire");
         m.advance(1100);
         m.setBar(1100, 2, 10);
         m.advance(1300);
       },
       {{3, 1000, "Picture1", -45, 1},
        {5, 1100, "Picture3", 90, 1},
        {6, 1200, "Picture4", 45, 1},
        {7, 1300, "Picture5", 45, 1}},
       4,
       135},
      {"the direction bar between its ends adds no column until it is back",
       [](Midend& m) {
         launch(m, "Unipolaire");
         m.advance(1100);
         m.setBar(1100, 3, 5);
         m.advance(2000);
         m.setBar(2000, 3, 0);
         m.advance(2100);
       },
       {{3, 1000, "Picture1", -45, 1}, {5, 1100, "Picture3", 90, 1}, {7, 2100, "Picture5", 90, 1}},
       3,
       135},
      {"the mode bar between its ends adds no column",
       [](Midend& m) {
         launch(m, "Unipolaire");
         m.advance(1100);
         m.setBar(1100, 2, 5);
         m.advance(3000);
       },
       {{3, 1000, "Picture1", -45, 1}, {5, 1100, "Picture3", 90, 1}},
       2,
       45},
      {"full step from pas 8: 10 shows nothing new, and Picture6 shows through until hidden",
       [](Midend& m) {
         launch(m, "Unipolaire");
         m.setBar(0, 2, 10);
         m.advance(1600);  // pas 8, Picture6
         m.setBar(1600, 2, 0);
         m.advance(2100);  // 10 then 1, 3, 5 under Picture6; 7 hides it; then 9
       },
       {{2, 1000, "Picture8", -90, 1},
        {3, 1100, "Picture1", 45, 1},
        {4, 1200, "Picture2", 45, 1},
        {5, 1300, "Picture3", 45, 1},
        {6, 1400, "Picture4", 45, 1},
        {7, 1500, "Picture5", 45, 1},
        {8, 1600, "Picture6", 45, 1},
        {7, 2000, "Picture5", -45, 1},
        {1, 2100, "Picture7", 90, 1}},
       9,
       225},
      {"Stop, then \"Pas suivant\" forward, then in reverse where the first shows nothing new",
       [](Midend& m) {
         launch(m, "Unipolaire");
         m.advance(1100);
         m.click(1150, "Command4");
         EXPECT_TRUE(m.nextStep(1500));
         m.setBar(1600, 3, 10);
         EXPECT_TRUE(m.nextStep(1700));  // pas 9 then 1: Picture1 shown under Picture5
         EXPECT_TRUE(m.nextStep(1800));
         m.advance(5000);
       },
       {{3, 1000, "Picture1", -45, 1},
        {5, 1100, "Picture3", 90, 1},
        {7, 1500, "Picture5", 90, 1},
        {3, 1800, "Picture7", 90, -1}},
       2,
       225},
      {"\"Pas suivant\" before any run does nothing",
       [](Midend& m) {
         m.openChronogram();
         EXPECT_FALSE(m.nextStep(100));
         m.advance(3000);
       },
       {},
       0,
       0},
      {"a new \"Lancer Démo\" starts times and counts again",
       [](Midend& m) {
         launch(m, "Unipolaire");
         m.advance(1200);
         m.click(1250, "Command1");
         m.advance(2600);  // Picture5 shows through until pas 9 shows Picture7
       },
       {{1, 1300, "Picture7", 90, 1}},
       1,
       90},
  };
  for (const auto& row : rows) {
    Midend m;
    row.run(m);
    const form::Chronogram* c = m.chronogram();
    ASSERT_NE(c, nullptr) << row.what;
    std::vector<Expected> got;
    for (std::size_t i = 0; i < c->size(); ++i) {
      const form::ChronogramColumn& col = c->column(i);
      got.push_back({col.pas, col.ms, col.picture.data(), col.turned, col.counted});
    }
    ASSERT_EQ(got.size(), row.columns.size()) << row.what;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].pas, row.columns[i].pas) << row.what << ", column " << i;
      EXPECT_EQ(got[i].ms, row.columns[i].ms) << row.what << ", column " << i;
      EXPECT_EQ(std::string(got[i].picture), row.columns[i].picture) << row.what << ", " << i;
      EXPECT_EQ(got[i].turned, row.columns[i].turned) << row.what << ", column " << i;
      EXPECT_EQ(got[i].counted, row.columns[i].counted) << row.what << ", column " << i;
    }
    EXPECT_EQ(c->steps(), row.steps) << row.what;
    EXPECT_EQ(c->degrees(), row.degrees) << row.what;
  }
}

// Check that a column shows the switches, currents and rotor its picture is drawn with.
TEST(Chronogram, AColumnShowsWhatItsPictureDraws) {
  const struct {
    const char* picture;
    int supply;
    std::array<int, 8> switches;
    int ph1, ph2, rotor;
  } rows[] = {
      {"Picture1", 1, {1, 0, 0, 0}, 1, 0, 0},
      {"Picture2", 1, {1, 0, 1, 0}, 1, 1, 315},
      {"Picture4", 1, {0, 1, 1, 0}, -1, 1, 225},
      {"Picture6", 1, {0, 1, 0, 1}, -1, -1, 135},
      {"Picture7", 1, {0, 0, 0, 1}, 0, -1, 90},
      {"Picture10", 2, {1, 0, 0, 1, 0, 0, 0, 0}, 1, 0, 0},
      {"Picture13", 2, {0, 1, 1, 0, 1, 0, 0, 1}, -1, 1, 225},
      {"Picture16", 2, {0, 0, 0, 0, 0, 1, 1, 0}, 0, -1, 90},
      {"Picture17", 2, {1, 0, 0, 1, 0, 1, 1, 0}, 1, -1, 45},
  };
  for (const auto& row : rows) {
    const form::ChronogramColumn c = form::columnOf(row.picture, 1, 0, 1, "");
    EXPECT_EQ(c.supply, row.supply) << row.picture;
    EXPECT_EQ(c.switches, row.switches) << row.picture;
    EXPECT_EQ(c.ph1, row.ph1) << row.picture;
    EXPECT_EQ(c.ph2, row.ph2) << row.picture;
    EXPECT_EQ(c.rotor, row.rotor) << row.picture;
    EXPECT_EQ(c.turned, 0) << row.picture;
  }
  // Half a turn goes the way the step was made.
  EXPECT_EQ(form::columnOf("Picture5", 1, 0, 1, "Picture1").turned, 180);
  EXPECT_EQ(form::columnOf("Picture5", 1, 0, -1, "Picture1").turned, -180);
}

// Check the words of the rows, cells and counts.
TEST(Chronogram, RowsCellsAndCountsInWords) {
  std::vector<std::string> names;
  for (const form::ChronogramRow& r : form::chronogramRows(1)) names.emplace_back(r.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Pas", "A", "B", "C", "D", "Ph1", "Ph2", "Rotor"}));
  names.clear();
  for (const form::ChronogramRow& r : form::chronogramRows(2)) names.emplace_back(r.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Pas", "k1", "k2", "k3", "k4", "k5", "k6", "k7", "k8",
                                             "Ph1", "Ph2", "Rotor"}));

  const form::ChronogramColumn c = form::columnOf("Picture6", 8, 1600, 1, "Picture5");
  std::vector<std::string> cells;
  for (const form::ChronogramRow& r : form::chronogramRows(1)) {
    cells.push_back(form::chronogramCell(r, c));
  }
  EXPECT_EQ(cells, (std::vector<std::string>{"8", "0", "1", "0", "1", "\u2212", "\u2212", "135°"}));
  EXPECT_EQ(form::chronogramHeader(c), "1600 ms");

  const struct {
    std::vector<const char*> pictures;  // seen one after the other, forward unless reversed
    int counted;
    const char *steps, *angle;
  } counts[] = {
      {{}, 1, "Pas effectués : 0", "Angle parcouru : 0° (0 tour)"},
      {{"Picture1", "Picture2"}, 1, "Pas effectués : 2", "Angle parcouru : 45° (0,125 tour)"},
      {{"Picture1", "Picture3", "Picture5", "Picture7", "Picture1", "Picture3", "Picture5"},
       1,
       "Pas effectués : 7",
       "Angle parcouru : 540° (1,5 tour)"},
      {{"Picture1", "Picture7", "Picture5", "Picture3", "Picture1", "Picture7", "Picture5",
        "Picture3", "Picture1"},
       -1,
       "Pas effectués : \u22129",
       "Angle parcouru : \u2212720° (\u22122 tours)"},
  };
  for (const auto& row : counts) {
    form::Chronogram g;
    g.clear(1);
    std::string_view before;
    for (const char* p : row.pictures) {
      g.add(form::columnOf(p, 1, 0, row.counted, before));
      before = p;
    }
    EXPECT_EQ(g.stepsText(), row.steps);
    EXPECT_EQ(g.angleText(), row.angle);
  }
}

// Check when "Pas suivant" can be used, and why not otherwise.
TEST(Chronogram, NextStepOnlyWhileStillAfterARunWithASupplyAndADirection) {
  const struct {
    const char* what;
    std::function<void(Midend&)> run;
    bool enabled;
    std::string_view description;
    bool told = false;  // the step made shows a new picture, told by its short name
  } rows[] = {
      {"at load", [](Midend&) {}, false, form::kNextStepBeforeRun},
      {"a supply chosen, no run yet",
       [](Midend& m) {
         m.click(0, "alim");
         m.click(0, "Unipolaire");
       },
       false, form::kNextStepBeforeRun},
      {"\"Lancer Démo\" with no supply", [](Midend& m) { m.click(0, "Command1"); }, false,
       form::kNextStepNoSupply},
      {"running", [](Midend& m) { launch(m, "Unipolaire"); }, false, form::kNextStepRunning},
      {"running with the direction bar between its ends",
       [](Midend& m) {
         launch(m, "Unipolaire");
         m.setBar(0, 3, 4);
       },
       false, form::kNextStepRunning},
      {"stopped with the direction bar between its ends",
       [](Midend& m) {
         launch(m, "Unipolaire");
         m.click(0, "Command4");
         m.setBar(0, 3, 4);
       },
       false, form::kNextStepBetweenEnds},
      {"stopped, forward: from pas 1, the full step's row shows the base picture again",
       [](Midend& m) {
         launch(m, "bipolaire");
         m.click(0, "Command4");
       },
       true, form::kNextStepDescription, false},
      {"stopped by \"?\", reverse",
       [](Midend& m) {
         launch(m, "Unipolaire");
         m.setBar(0, 3, 10);
         m.click(0, "m2");
       },
       true, form::kNextStepDescription, true},
  };
  for (const auto& row : rows) {
    Midend m;
    row.run(m);
    const form::NextStep next = m.nextStepState();
    EXPECT_EQ(next.enabled, row.enabled) << row.what;
    EXPECT_EQ(next.description, row.description) << row.what;
    // Once the poller has shown what the supply shows.
    m.advance(100);
    const sim::Simulateur before = m.form();
    EXPECT_EQ(m.nextStep(100), row.enabled) << row.what;
    // A step that shows a new picture is told by its short name; else nothing is.
    EXPECT_EQ(m.presentation().announcement, row.told ? "Pas 7 unipolaire" : "") << row.what;
    if (!row.enabled) {
      EXPECT_TRUE(m.form() == before) << row.what;
    }
  }
}

// Check that the chronogram says when it changed: at a step and when "Pas suivant" changes its
// state, not at a tick that shows nothing new.
TEST(Chronogram, ChangedOnlyWhenAStepOrTheNextStepChanges) {
  Midend m;
  launch(m, "Unipolaire");
  m.advance(20);  // the poller shows the step picture: no step
  EXPECT_FALSE(m.chronogramChanged());
  m.advance(1000);
  EXPECT_TRUE(m.chronogramChanged());
  m.setBar(1000, 1, 500);
  EXPECT_FALSE(m.chronogramChanged());
  m.click(1010, "Command4");
  EXPECT_TRUE(m.chronogramChanged());  // "Pas suivant" can now be used
  m.advance(3000);
  EXPECT_FALSE(m.chronogramChanged());
  m.closeChronogram();
  m.nextStep(3100);
  EXPECT_EQ(m.chronogram(), nullptr);
  EXPECT_FALSE(m.chronogramChanged());
}

// Check that an open chronogram changes nothing of what the form does and shows.
TEST(Chronogram, OpenOrClosedTheFormRunsAndShowsTheSame) {
  const std::function<void(Midend&, long long)> script[] = {
      [](Midend& m, long long t) { m.click(t, "alim"); },
      [](Midend& m, long long t) { m.click(t, "Unipolaire"); },
      [](Midend& m, long long t) { m.click(t, "Command1"); },
      [](Midend& m, long long t) { m.advance(t + 1234); },
      [](Midend& m, long long t) { m.setBar(t, 2, 10); },
      [](Midend& m, long long t) { m.advance(t + 777); },
      [](Midend& m, long long t) { m.setBar(t, 3, 10); },
      [](Midend& m, long long t) { m.setBar(t, 1, 1500); },
      [](Midend& m, long long t) { m.advance(t + 9000); },
      [](Midend& m, long long t) { m.click(t, "Command4"); },
      [](Midend& m, long long t) { m.nextStep(t); },
      [](Midend& m, long long t) { m.advance(t + 500); },
      [](Midend& m, long long t) { m.click(t, "m2"); },
      [](Midend& m, long long t) { m.advance(t + 500); },
  };
  Midend open, closed;
  open.openChronogram();
  long long t = 0;
  for (const auto& act : script) {
    act(open, t);
    act(closed, t);
    EXPECT_TRUE(open.form() == closed.form()) << "at " << t;
    EXPECT_TRUE(open.presentation().view == closed.presentation().view) << "at " << t;
    EXPECT_EQ(open.presentation().announcement, closed.presentation().announcement) << t;
    EXPECT_EQ(open.nextDue(), closed.nextDue()) << "at " << t;
    t = open.clock().now() + 10;
  }
  EXPECT_GT(open.chronogram()->size(), 10U);
}

}  // namespace
