// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// The accessible descriptions of the step pictures tell what each picture draws.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "descriptions.h"
#include "layout.h"

namespace {

// Directions of the four pole tips, degrees clockwise from up.
constexpr int kUpper = 0, kRight = 90, kLower = 180, kLeft = 270;

// The direction midway between the tips marked "s", where the N half must point.
int towardsS(form::Pole upper, form::Pole lower, form::Pole left, form::Pole right) {
  double x = 0, y = 0;
  const std::pair<form::Pole, int> tips[] = {
      {upper, kUpper}, {lower, kLower}, {left, kLeft}, {right, kRight}};
  for (const auto& [pole, degrees] : tips) {
    if (pole != 's') continue;
    x += std::sin(degrees * M_PI / 180);
    y += std::cos(degrees * M_PI / 180);
  }
  const int degrees = int(std::lround(std::atan2(x, y) * 180 / M_PI));
  return (degrees + 360) % 360;
}

}  // namespace

TEST(Descriptions, Picture1ReadsItsSwitchesPolesAndRotor) {
  EXPECT_EQ(form::accessibleDescription("Picture1"),
            "Pas 1 unipolaire : A=1, B=0, C=0, D=0 ; pôle haut s, pôle bas n ; rotor N vers le "
            "haut");
  EXPECT_EQ(form::accessibleDescription("Picture13"),
            "Pas 4 bipolaire : k1=0, k2=1, k3=1, k4=0, k5=1, k6=0, k7=0, k8=1 ; pôle haut n, "
            "pôle bas s, pôle gauche s, pôle droit n ; rotor N vers le bas à gauche");
  EXPECT_EQ(form::accessibleName("Picture13"), "Pas 4 bipolaire");
}

TEST(Descriptions, UnipolarPolesFollowTheEnergisedHalfWindings) {
  for (std::size_t i = 0; i < form::kUnipolarSteps.size(); ++i) {
    const form::Step& s = form::kUnipolarSteps.at(i);
    const auto [a, b, c, d] = assets::kUnipolarSwitches.at(i).values;
    SCOPED_TRACE(std::string(s.picture));
    EXPECT_EQ(s.upper, a == 1 ? 's' : b == 1 ? 'n' : '-');
    EXPECT_EQ(s.lower, a == 1 ? 'n' : b == 1 ? 's' : '-');
    EXPECT_EQ(s.left, c == 1 ? 's' : d == 1 ? 'n' : '-');
    EXPECT_EQ(s.right, c == 1 ? 'n' : d == 1 ? 's' : '-');
  }
}

TEST(Descriptions, BipolarPolesFollowTheClosedDiagonals) {
  for (std::size_t i = 0; i < form::kBipolarSteps.size(); ++i) {
    const form::Step& s = form::kBipolarSteps.at(i);
    const auto& k = assets::kBipolarSwitches.at(i).values;
    SCOPED_TRACE(std::string(s.picture));
    const bool topRed = k[0] == 1 && k[3] == 1, bottomRed = k[1] == 1 && k[2] == 1;
    const bool leftRed = k[4] == 1 && k[7] == 1, rightRed = k[5] == 1 && k[6] == 1;
    EXPECT_EQ(s.upper, topRed ? 's' : bottomRed ? 'n' : '-');
    EXPECT_EQ(s.lower, topRed ? 'n' : bottomRed ? 's' : '-');
    EXPECT_EQ(s.left, leftRed ? 's' : rightRed ? 'n' : '-');
    EXPECT_EQ(s.right, leftRed ? 'n' : rightRed ? 's' : '-');
    // A bridge is all open or has exactly one diagonal closed.
    EXPECT_EQ(k[0] + k[1] + k[2] + k[3], topRed || bottomRed ? 2 : 0);
    EXPECT_EQ(k[4] + k[5] + k[6] + k[7], leftRed || rightRed ? 2 : 0);
  }
}

TEST(Descriptions, RotorNPointsAtTheSTipsAndTurnsCounterClockwise) {
  std::vector<int> unipolar, bipolar;
  for (const form::Step& s : form::kUnipolarSteps) {
    EXPECT_EQ(s.rotor, towardsS(s.upper, s.lower, s.left, s.right)) << s.picture;
    unipolar.push_back(s.rotor);
  }
  for (const form::Step& s : form::kBipolarSteps) {
    EXPECT_EQ(s.rotor, towardsS(s.upper, s.lower, s.left, s.right)) << s.picture;
    bipolar.push_back(s.rotor);
  }
  for (size_t i = 0; i < unipolar.size(); ++i) {
    EXPECT_EQ((unipolar[i] + 315) % 360, unipolar[(i + 1) % unipolar.size()]);
  }
  EXPECT_EQ(bipolar, unipolar);  // Picture10 .. Picture17 turn as Picture1 .. Picture8
}

TEST(Descriptions, EveryPictureBoxIsNamedAndDescribed) {
  for (const form::Control& c : form::kControls) {
    if (c.kind == form::Timer) continue;
    EXPECT_FALSE(form::accessibleName(c.name).empty()) << c.name;
    if (c.kind == form::PictureBox || c.kind == form::HScrollBar) {
      EXPECT_FALSE(form::accessibleDescription(c.name).empty()) << c.name;
    }
  }
}
