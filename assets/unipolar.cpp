// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>

#include "assets/drawing.h"
#include "assets/motor.h"
#include "assets/palette.h"
#include "form/switches.h"

namespace draw {

namespace {

using motor::Box;
using motor::LegTurn;
using motor::Sheet;
using motor::Stroke;

// A switch: the wire from the supply to its ring, and the lever's end when closed and open.
struct Switch {
  QPoint ring;
  QPoint closed;
  QPoint open;
};

constexpr Switch switchA{{119, 66}, {154, 69}, {151, 77}};
constexpr Switch switchB{{119, 176}, {152, 179}, {148, 190}};
constexpr Switch switchC{{294, 323}, {297, 294}, {307, 295}};
constexpr Switch switchD{{404, 324}, {408, 295}, {417, 295}};

// Winding AB on the upper core's left leg: turns 1 and 2 are half A, 3 to 5 half B.
constexpr std::array<LegTurn, 5> turnsAB{{{73, 93}, {96, 114}, {124, 134}, {140, 156}, {162, 174}}};

constexpr Box leadA{147, 65, 245, 67};
constexpr Box leadB{147, 175, 221, 177};
constexpr Box tapAB{76, 121, 224, 123};
constexpr Box leadC{294, 202, 296, 300};
constexpr Box leadD{404, 226, 406, 301};
constexpr Box tapCD{351, 225, 353, 367};

// The left supply: a vertical wire through two cells whose short plates face the tap AB, and
// the wires out to switches A and B.
constexpr std::array<Box, 9> leftSupply{{
    {73, 65, 75, 84},     // wire from switch A down to the upper cell
    {40, 85, 106, 87},    // upper cell, long plate
    {56, 89, 91, 91},     // upper cell, short plate
    {73, 92, 75, 147},    // wire between the cells, where the tap AB joins
    {56, 148, 91, 150},   // lower cell, short plate
    {42, 153, 107, 155},  // lower cell, long plate
    {73, 156, 75, 177},   // wire from the lower cell down to switch B
    {73, 65, 114, 67},    // wire to switch A's ring
    {73, 175, 114, 177},  // wire to switch B's ring
}};

// The bottom supply: from switch C's ring down, along the bottom through two cells whose short
// plates face the tap CD, and up to switch D's ring.
constexpr std::array<Box, 8> bottomSupply{{
    {293, 329, 295, 370},  // wire down from switch C
    {293, 368, 312, 371},  // bottom wire to the left cell
    {313, 337, 315, 403},  // left cell, long plate
    {317, 352, 319, 387},  // left cell, short plate
    {320, 368, 376, 371},  // bottom wire between the cells, where the tap CD joins
    {377, 352, 379, 387},  // right cell, short plate
    {381, 338, 383, 403},  // right cell, long plate
    {384, 368, 405, 371},  // bottom wire from the right cell, and up to switch D
}};
constexpr Box wireUpToD{403, 330, 405, 371};

constexpr Box labelA{174, 39, 198, 50};
constexpr Box labelB{171, 155, 197, 166};
constexpr Box labelC{245, 257, 272, 268};
constexpr Box labelD{412, 254, 439, 265};

constexpr QPoint rotorCentre{340, 106};
constexpr QPoint upperTip{337, 52};
constexpr QPoint lowerTip{337, 157};
constexpr QPoint leftTip{289, 106};
constexpr QPoint rightTip{386, 107};

QRgb current(bool on) {
  return on ? palette::red : palette::black;
}

void drawSwitch(Sheet& sheet, const Switch& s, int value) {
  sheet.stroke(s.ring, value ? s.closed : s.open, 4, palette::black);
  sheet.ring(s.ring);
}

}  // namespace

QImage unipolarStep(const UnipolarSwitches& abcd) {
  const auto [a, b, c, d] = abcd;
  Sheet sheet;
  sheet.core(motor::upperCore, 0);
  sheet.core(motor::lowerCore, 0);

  for (const Box& part : leftSupply) sheet.box(part, palette::black);
  for (const Box& part : bottomSupply) sheet.box(part, palette::black);
  sheet.box(wireUpToD, palette::black);

  // Each energised half-winding: its lead, its turns and its winding's tap.
  sheet.box(tapAB, current(a || b));
  sheet.box(leadA, current(a));
  sheet.box(leadB, current(b));
  for (std::size_t turn = 0; turn < turnsAB.size(); ++turn) {
    motor::legTurn(sheet, turnsAB[turn], current(turn < 2 ? a : b));
  }
  sheet.box(tapCD, current(c || d));
  sheet.box(leadC, current(c));
  sheet.box(leadD, current(d));
  for (int turn = 1; turn <= 5; ++turn) {
    motor::checkStroke(sheet, turn, Stroke::down, 0, current(turn <= 3 ? c : d));
    motor::checkStroke(sheet, turn, Stroke::up, 0, current(turn < 3 ? c : d));
  }

  drawSwitch(sheet, switchA, a);
  drawSwitch(sheet, switchB, b);
  drawSwitch(sheet, switchC, c);
  drawSwitch(sheet, switchD, d);
  sheet.switchLabel(QStringLiteral("A"), a, motor::largeLettering, labelA);
  sheet.switchLabel(QStringLiteral("B"), b, motor::largeLettering, labelB);
  sheet.switchLabel(QStringLiteral("C"), c, motor::largeLettering, labelC);
  sheet.switchLabel(QStringLiteral("D"), d, motor::largeLettering, labelD);

  const form::Poles poles = form::unipolarPoles(abcd);
  motor::poleLetters(sheet, poles, {upperTip, lowerTip, leftTip, rightTip});
  sheet.rotor(rotorCentre, motor::rotorRadius, form::northDegrees(poles));
  return sheet.finish();
}

}  // namespace draw
