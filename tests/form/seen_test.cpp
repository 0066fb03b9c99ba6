// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is shown of the pictures: the step seen in the main area, and only what a
// sighted user sees.
#include "form/seen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logic/clock.h"
#include "logic/layers.h"
#include "logic/procedures.h"

namespace {

// A run driven as the user drives it, on the simulated clock.
class Told {
 public:
  // Runs the named procedure now, as the window does after a click or a key.
  void run(std::string_view procedure) { clock_.run(sim::findProcedure(procedure)->run); }
  // Lets time pass.
  void advance(int ms) { clock_.advance(ms); }
  sim::Simulateur& form() { return form_; }

 private:
  sim::Simulateur form_;
  sim::SimulatedClock clock_{form_};
};

void launch(Told& t, std::string_view supply) {
  t.run("alim_Click");
  t.run(supply);
  t.run("Command1_Click");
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
