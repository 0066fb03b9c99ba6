// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told: the seen step when the motor stops, and each step of a slow run.
#include "announce.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clock.h"
#include "descriptions.h"
#include "layers.h"
#include "procedures.h"

namespace {

// A run driven as the user drives it, with everything told after each procedure or tick.
class Told {
 public:
  // Runs the named procedure now, as the window does after a click or a key.
  void run(std::string_view procedure) {
    const sim::Simulateur before = form_;
    clock_.run(sim::findProcedure(procedure)->run);
    note(before);
  }
  // Lets time pass one millisecond at a time, so that every tick is followed by its telling.
  void advance(int ms) {
    for (int i = 0; i < ms; ++i) {
      const sim::Simulateur before = form_;
      clock_.advance(1);
      note(before);
    }
  }
  sim::Simulateur& form() { return form_; }
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  void note(const sim::Simulateur& before) {
    const std::string line = form::announcement(before, form_);
    if (!line.empty()) lines_.push_back(line);
  }
  sim::Simulateur form_;
  sim::SimulatedClock clock_{form_};
  std::vector<std::string> lines_;
};

// The name of each step told, in order.
std::vector<std::string> steps(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& l : lines) out.push_back(l.substr(0, l.find(" : ")));
  return out;
}

void launch(Told& t, std::string_view supply) {
  t.run("alim_Click");
  t.run(supply);
  t.run("Command1_Click");
}

TEST(Announcement, NothingIsToldBeforeTheMotorRuns) {
  Told t;
  t.run("alim_Click");
  t.run("Unipolaire_Click");
  t.run("Command4_Click");
  t.advance(50);
  EXPECT_TRUE(t.lines().empty());
}

TEST(Announcement, EachStepOfARunAtOneSecondIsToldWithItsDescription) {
  Told t;
  launch(t, "Unipolaire_Click");
  t.form().HScroll1.setValue(1000);
  t.advance(20);
  // The choice page gives way to Picture2, which opening the menu left visible.
  EXPECT_EQ(steps(t.lines()), std::vector<std::string>{"Pas 2 unipolaire"});
  // Full steps from pas 1: pas 3 shows Picture1, pas 5 Picture3, pas 7 Picture5.
  t.advance(3000);
  EXPECT_EQ(steps(t.lines()), (std::vector<std::string>{"Pas 2 unipolaire", "Pas 1 unipolaire",
                                                        "Pas 3 unipolaire", "Pas 5 unipolaire"}));
  EXPECT_NE(t.lines().back().find("rotor"), std::string::npos) << t.lines().back();
}

TEST(Announcement, AFastRunIsToldOnlyWhenItStops) {
  // Each way of stopping tells the step then seen, once. Opening "Alimentation" hides every
  // step picture but Picture1 and Picture2, so it is tried on the unipolar run that shows them.
  const struct {
    const char* supply;
    const char* stop;
  } cases[] = {{"bipolaire_Click", "Command4_Click"},
               {"bipolaire_Click", "m2_Click"},
               {"Unipolaire_Click", "alim_Click"}};
  for (const auto& [supply, stop] : cases) {
    SCOPED_TRACE(stop);
    Told t;
    launch(t, supply);
    t.advance(1000);
    t.form().HScroll1.setValue(100);
    const std::size_t before = t.lines().size();
    t.advance(2000);
    EXPECT_EQ(t.lines().size(), before);
    t.run(stop);
    ASSERT_EQ(t.lines().size(), before + 1);
    EXPECT_EQ(t.lines().back().rfind(form::accessibleName(form::seenStep(t.form())), 0), 0u);
    t.run("Command4_Click");
    t.advance(100);
    EXPECT_EQ(t.lines().size(), before + 1) << t.lines().back();
  }
}

TEST(Announcement, TheSeenStepIgnoresTheAboutPanelAndTheChoicePage) {
  Told t;
  EXPECT_EQ(form::seenStep(t.form()), "");
  launch(t, "bipolaire_Click");
  t.advance(20);
  EXPECT_EQ(form::seenStep(t.form()), "Picture10");
  t.run("m2_Click");
  t.advance(20);
  EXPECT_EQ(form::seenStep(t.form()), "Picture10");
}

TEST(Announcement, OnlyWhatASightedUserSeesIsShownToAReader) {
  // The step pictures that are shown, with the three other boxes while they are visible.
  const auto shown = [](const sim::Simulateur& f) {
    std::vector<std::string> out;
    for (const sim::Layer& layer : sim::kLayers) {
      if (form::shownToReader(f, layer.name)) out.emplace_back(layer.name);
    }
    return out;
  };
  Told t;
  // At load Picture1 .. Picture8 are visible but lie under the choice page.
  EXPECT_EQ(shown(t.form()), (std::vector<std::string>{"Picture18", "Picture9", "pagechoix"}));
  launch(t, "bipolaire_Click");
  t.advance(20);
  EXPECT_EQ(shown(t.form()), (std::vector<std::string>{"Picture18", "Picture10"}));
  // Full steps from pas 1: pas 3 shows Picture10 one second after the click, then pas 5 (the
  // speed bar at 100 ms) Picture12 above it, while Picture10 stays Visible underneath.
  t.advance(1100);
  EXPECT_TRUE(t.form().Picture10.Visible);
  EXPECT_EQ(shown(t.form()), (std::vector<std::string>{"Picture18", "Picture12"}));
  EXPECT_EQ(form::seenInMainArea(t.form()), "Picture12");
}

}  // namespace
