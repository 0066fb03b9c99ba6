// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// The accessible names and descriptions: the step pictures' tell what each picture draws, and
// every name says what a sighted user reads there.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "form/descriptions.h"
#include "form/layout.h"

namespace {

// Directions of the four pole tips, degrees clockwise from up.
constexpr int kUpper = 0, kRight = 90, kLower = 180, kLeft = 270;

// The direction midway between the tips marked "s", where the N half must point.
int towardsS(form::Pole upper, form::Pole lower, form::Pole left, form::Pole right) {
  // Sum of unit vectors, x to the right and y up, one for each tip marked "s". With upper and left
  // marked, x is -1 and y is 1.
  double x = 0, y = 0;
  const std::pair<form::Pole, int> tips[] = {
      {upper, kUpper}, {lower, kLower}, {left, kLeft}, {right, kRight}};
  for (const auto& [pole, degrees] : tips) {
    // Both 'n' and the '-' of an idle tip add nothing to the sum.
    if (pole != 's') continue;
    x += std::sin(degrees * M_PI / 180);
    y += std::cos(degrees * M_PI / 180);
  }
  // With x passed first, atan2 measures clockwise from up, so the pair (-1, 1) gives -45. Rounding
  // matters because sin and cos leave tiny residues, and plain truncation could land one degree
  // off. With no "s" tip at all the result is 0, the same as straight up.
  const int degrees = int(std::lround(std::atan2(x, y) * 180 / M_PI));
  // Brings negative angles into 0..359: -45 becomes 315, while 180 stays 180.
  return (degrees + 360) % 360;
}

}  // namespace

// The step pictures of one supply, in order of pas.
std::vector<form::Step> stepsOf(std::string_view supply) {
  std::vector<form::Step> out;
  // Table order is kept, so an index into the result can be matched with the same index in a
  // switch table. An unknown supply gives an empty list.
  for (const form::Step& s : form::kSteps) {
    if (s.supply == supply) out.push_back(s);
  }
  return out;
}

TEST(Descriptions, AStepPictureReadsItsSwitchesPolesAndRotorAfterItsName) {
  EXPECT_EQ(form::accessibleName("Picture1"), "Pas 1 unipolaire");
  EXPECT_EQ(form::accessibleDescription("Picture1"),
            "A=1, B=0, C=0, D=0 ; pôle haut s, pôle bas n ; rotor N vers le haut");
  EXPECT_EQ(form::accessibleName("Picture13"), "Pas 4 bipolaire");
  EXPECT_EQ(form::accessibleDescription("Picture13"),
            "k1=0, k2=1, k3=1, k4=0, k5=1, k6=0, k7=0, k8=1 ; pôle haut n, pôle bas s, pôle "
            "gauche s, pôle droit n ; rotor N vers le bas à gauche");
}

TEST(Descriptions, UnipolarPolesFollowTheEnergisedHalfWindings) {
  const std::vector<form::Step> steps = stepsOf("unipolaire");
  // A fatal check, since the loop below would otherwise pass without comparing anything on an
  // empty list.
  ASSERT_EQ(steps.size(), 8u);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const form::Step& s = steps.at(i);
    const auto [a, b, c, d] = form::kUnipolarSwitches.at(i).values;
    SCOPED_TRACE(std::string(s.picture));
    EXPECT_EQ(s.picture, form::kUnipolarSwitches.at(i).picture);
    EXPECT_EQ(s.step, int(i) + 1);
    // A and B drive the vertical pair in opposite senses, C and D the horizontal one. With A and C
    // on, upper and left are 's', lower and right 'n'.
    EXPECT_EQ(s.poles.upper, a == 1 ? 's' : b == 1 ? 'n' : '-');
    EXPECT_EQ(s.poles.lower, a == 1 ? 'n' : b == 1 ? 's' : '-');
    EXPECT_EQ(s.poles.left, c == 1 ? 's' : d == 1 ? 'n' : '-');
    EXPECT_EQ(s.poles.right, c == 1 ? 'n' : d == 1 ? 's' : '-');
  }
}

TEST(Descriptions, BipolarPolesFollowTheClosedDiagonals) {
  const std::vector<form::Step> steps = stepsOf("bipolaire");
  ASSERT_EQ(steps.size(), 8u);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const form::Step& s = steps.at(i);
    const auto& k = form::kBipolarSwitches.at(i).values;
    SCOPED_TRACE(std::string(s.picture));
    EXPECT_EQ(s.picture, form::kBipolarSwitches.at(i).picture);
    // The array counts from 0 while the switches count from 1: k[0] and k[3] are k1 and k4, one
    // diagonal of the first bridge.
    const bool topRed = k[0] == 1 && k[3] == 1, bottomRed = k[1] == 1 && k[2] == 1;
    const bool leftRed = k[4] == 1 && k[7] == 1, rightRed = k[5] == 1 && k[6] == 1;
    EXPECT_EQ(s.poles.upper, topRed ? 's' : bottomRed ? 'n' : '-');
    EXPECT_EQ(s.poles.lower, topRed ? 'n' : bottomRed ? 's' : '-');
    EXPECT_EQ(s.poles.left, leftRed ? 's' : rightRed ? 'n' : '-');
    EXPECT_EQ(s.poles.right, leftRed ? 'n' : rightRed ? 's' : '-');
    // A bridge is all open or has exactly one diagonal closed.
    EXPECT_EQ(k[0] + k[1] + k[2] + k[3], topRed || bottomRed ? 2 : 0);
    // The pole checks alone would miss a lone closed switch: k5 by itself completes no diagonal,
    // so '-' is expected as for an idle bridge, but the sum is 1 instead of 0.
    EXPECT_EQ(k[4] + k[5] + k[6] + k[7], leftRed || rightRed ? 2 : 0);
  }
}

TEST(Descriptions, RotorNPointsAtTheSTipsAndTurnsCounterClockwise) {
  std::vector<int> unipolar, bipolar;
  for (const form::Step& s : form::kSteps) {
    const form::Poles& p = s.poles;
    EXPECT_EQ(s.rotor, towardsS(p.upper, p.lower, p.left, p.right)) << s.picture;
    (s.supply == "unipolaire" ? unipolar : bipolar).push_back(s.rotor);
  }
  ASSERT_EQ(unipolar.size(), 8u);
  for (size_t i = 0; i < unipolar.size(); ++i) {
    // Adding 315 modulo 360 steps back by 45 without going negative: 0 gives 315, and the last
    // step's 45 gives 0, which the wrapped index compares with the first step.
    EXPECT_EQ((unipolar[i] + 315) % 360, unipolar[(i + 1) % unipolar.size()]);
  }
  EXPECT_EQ(bipolar, unipolar);  // Picture10 .. Picture17 turn as Picture1 .. Picture8
}

TEST(Descriptions, EveryControlAndMenuIsNamedAndNoDescriptionRepeatsItsName) {
  std::vector<std::string_view> names;
  for (const form::Control& c : form::kControls) {
    // Timers are left out of the name checks.
    if (c.kind != form::Timer) names.push_back(c.name);
    if (c.kind == form::PictureBox || c.kind == form::HScrollBar) {
      EXPECT_FALSE(form::accessibleDescription(c.name).empty()) << c.name;
    }
  }
  for (const form::Menu& m : form::kMenus) names.push_back(m.name);
  for (std::string_view n : names) {
    const std::string name = form::accessibleName(n);
    EXPECT_FALSE(name.empty()) << n;
    // An empty description passes here; only the kinds singled out above must have one.
    EXPECT_EQ(form::accessibleDescription(n).find(name), std::string::npos) << n;
  }
}

TEST(Descriptions, NamesSayWhatASightedUserReads) {
  // Names are compared exactly, including the trailing space of "1/2 ".
  const struct {
    const char* control;
    const char* name;
  } cases[] = {
      {"m2", "À propos"},          {"l3", "Entrée de menu vide"},
      {"alim", "Alimentation"},    {"bipolaire", "Bipolaire"},
      {"Command1", "Lancer Démo"}, {"Label3", "Alimentation : ?"},
      {"affalim", "Alimentation"}, {"Label6", "1/2 "},
  };
  for (const auto& [control, name] : cases) EXPECT_EQ(form::accessibleName(control), name);
  // The caption passed in follows a fixed prefix for Label3 but stands alone for Label5.
  EXPECT_EQ(form::labelName("Label3", "Unipolaire"), "Alimentation : Unipolaire");
  EXPECT_EQ(form::labelName("Label5", "Entier"), "Entier");
}
