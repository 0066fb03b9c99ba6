// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// The switch values of every step picture: what the pictures are drawn from, and what the window
// tells a screen reader they show. Plain data, readable without the toolkit.
namespace form {

// A step picture by name and the value (0 open, 1 closed) of each of its N switches.
template <std::size_t N>
struct StepSwitches {
  std::string_view picture;
  std::array<int, N> values;
};

// The unipolar steps: values of A, B, C, D.
inline constexpr std::array<StepSwitches<4>, 8> kUnipolarSwitches = {{
    {"Picture1", {1, 0, 0, 0}},
    {"Picture2", {1, 0, 1, 0}},
    {"Picture3", {0, 0, 1, 0}},
    {"Picture4", {0, 1, 1, 0}},
    {"Picture5", {0, 1, 0, 0}},
    {"Picture6", {0, 1, 0, 1}},
    {"Picture7", {0, 0, 0, 1}},
    {"Picture8", {1, 0, 0, 1}},
}};

// The bipolar steps: values of k1, k2, k3, k4 (bridge of Ph1), k5, k6, k7, k8 (bridge of Ph2).
inline constexpr std::array<StepSwitches<8>, 8> kBipolarSwitches = {{
    {"Picture10", {1, 0, 0, 1, 0, 0, 0, 0}},
    {"Picture11", {1, 0, 0, 1, 1, 0, 0, 1}},
    {"Picture12", {0, 0, 0, 0, 1, 0, 0, 1}},
    {"Picture13", {0, 1, 1, 0, 1, 0, 0, 1}},
    {"Picture14", {0, 1, 1, 0, 0, 0, 0, 0}},
    {"Picture15", {0, 1, 1, 0, 0, 1, 1, 0}},
    {"Picture16", {0, 0, 0, 0, 0, 1, 1, 0}},
    {"Picture17", {1, 0, 0, 1, 0, 1, 1, 0}},
}};

// The letter drawn in a pole tip: 's' (blue), 'n' (red), or '-' when its core carries no
// current.
using Pole = char;

// The letters of the four pole tips of one step picture.
struct Poles {
  Pole upper, lower, left, right;
};

// The tips as drawn from the tips made south: a core's south tip gets 's' and the opposite tip
// 'n'; a core with neither tip south carries no current and both its tips stay bare.
constexpr Poles fromSouthTips(bool upperS, bool lowerS, bool leftS, bool rightS) {
  const auto pair = [](bool oneS, bool otherS, bool forOne) -> Pole {
    if (!oneS && !otherS) return '-';
    return (forOne ? oneS : otherS) ? 's' : 'n';
  };
  return {pair(upperS, lowerS, true), pair(upperS, lowerS, false), pair(leftS, rightS, true),
          pair(leftS, rightS, false)};
}

// A unipolar step's tips: the energised half-winding A makes the upper tip south, B the lower,
// C the left and D the right.
constexpr Poles unipolarPoles(const std::array<int, 4>& abcd) {
  return fromSouthTips(abcd[0] == 1, abcd[1] == 1, abcd[2] == 1, abcd[3] == 1);
}

// A bipolar step's tips: the red end of a winding (its mid-node joined to the cell's long plate,
// through k1 or k2 on Ph1 and k5 or k6 on Ph2) makes the tip at that end south.
constexpr Poles bipolarPoles(const std::array<int, 8>& k) {
  return fromSouthTips(k[0] == 1, k[1] == 1, k[4] == 1, k[5] == 1);
}

// The direction of the rotor's N half in degrees clockwise from up: at the one tip marked 's',
// or midway between two; up when no tip is marked.
constexpr int northDegrees(const Poles& p) {
  const int right = int(p.right == 's') - int(p.left == 's');
  const int up = int(p.upper == 's') - int(p.lower == 's');
  // clang-format off
  constexpr std::array<std::array<int, 3>, 3> byUpThenRight = {{
      //  left  none  right
      {{ 225,  180,  135 }},  // down
      {{ 270,    0,   90 }},  // level
      {{ 315,    0,   45 }},  // up
  }};
  // clang-format on
  const int row = up + 1, column = right + 1;
  return byUpThenRight.at(std::size_t(row)).at(std::size_t(column));
}

}  // namespace form
