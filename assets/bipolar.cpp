// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>
#include <stdexcept>
#include <string>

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

// The cores, the tips and the rotor stand 19 pixels higher than in the unipolar pictures.
constexpr int raised = -19;

// The side of a bridge's cell that a conductor is joined to through wires and closed switches.
enum class Side { none, positive, negative };

QRgb colourOf(Side side) {
  switch (side) {
    case Side::positive:
      return palette::red;
    case Side::negative:
      return palette::blue;
    case Side::none:
      break;
  }
  return palette::black;
}

// What the closed switches of one bridge join. Mid-node 0 feeds one end of the winding, mid-node
// 1 the other; each is joined to the positive rail (the cell's long plate), to the negative rail
// (its short plate) or to neither. A bridge without a closed switch is idle and all black.
struct Feed {
  Side positiveRail, negativeRail;
  Side mid[2];
};

Feed feed(int mid0ToPositive, int mid0ToNegative, int mid1ToPositive, int mid1ToNegative,
          const char* winding) {
  if ((mid0ToPositive && mid0ToNegative) || (mid1ToPositive && mid1ToNegative)) {
    throw std::invalid_argument(std::string("the bridge of ") + winding + " shorts its cell");
  }
  const bool on = mid0ToPositive || mid0ToNegative || mid1ToPositive || mid1ToNegative;
  const auto side = [](int toPositive, int toNegative) {
    return toPositive ? Side::positive : toNegative ? Side::negative : Side::none;
  };
  return {on ? Side::positive : Side::none,
          on ? Side::negative : Side::none,
          {side(mid0ToPositive, mid0ToNegative), side(mid1ToPositive, mid1ToNegative)}};
}

// --- Bridge of Ph1, at the left: columns k1 over k3 and k2 over k4. ---

// A Ph1 switch: a stub hangs from the conductor above down to stubEnd, and the lever rises
// from the ring to it when closed, or to 10 pixels left of it when open.
struct ColumnSwitch {
  QPoint ring;
  int stubTop;
  int stubEnd;
  int wireBottom;  // the ring is wired down to this row of the conductor below
};
constexpr int leftColumn = 107;
constexpr int rightColumn = 157;
constexpr ColumnSwitch k1{{leftColumn, 83}, 48, 62, 94};
constexpr ColumnSwitch k2{{rightColumn, 83}, 48, 62, 103};
constexpr ColumnSwitch k3{{leftColumn, 141}, 98, 120, 155};
constexpr ColumnSwitch k4{{rightColumn, 141}, 106, 120, 155};

constexpr std::array<Box, 2> ph1Positive{{
    {50, 45, 52, 87},   // the cell's wire above the long plate
    {50, 45, 157, 47},  // top rail
}};
constexpr std::array<Box, 2> ph1Negative{{
    {50, 99, 52, 158},    // the cell's wire below the short plate
    {50, 156, 159, 158},  // bottom rail
}};
constexpr Box ph1ShortPlate{33, 96, 69, 98};
constexpr Box ph1LongPlate{17, 88, 84, 90};

constexpr QPoint ph1LeftMid{leftColumn, 96};
constexpr QPoint ph1RightMid{rightColumn, 104};
// Left mid-node to the top end of Ph1, crossing the right column without a junction.
constexpr Box ph1TopLeadLow{leftColumn, 95, 178, 97};
constexpr QPoint ph1TopLeadRise[2] = {{178, 96}, {188, 46}};
constexpr Box ph1TopLeadHigh{188, 45, 245, 47};
// Right mid-node to the bottom end of Ph1.
constexpr Box ph1BottomLeadHigh{rightColumn, 103, 179, 105};
constexpr QPoint ph1BottomLeadFall[2] = {{179, 104}, {191, 157}};
constexpr Box ph1BottomLeadLow{191, 156, 221, 158};

constexpr std::array<LegTurn, 5> turnsPh1{{{56, 73}, {79, 94}, {100, 115}, {121, 135}, {143, 155}}};

constexpr Box labelK1{66, 69, 85, 76};
constexpr Box labelK2{118, 68, 139, 75};
constexpr Box labelK3{69, 124, 90, 131};
constexpr Box labelK4{120, 124, 139, 131};
constexpr Box labelPh1{185, 92, 208, 103};

// --- Bridge of Ph2, below the motor: rows k6, k8 above and k5, k7 below. ---

// A Ph2 switch: the ring at its right end, the lever pointing left to meet closedEnd.
struct RowSwitch {
  QPoint ring;
  int closedEnd;
};
constexpr int upperRow = 269;
constexpr int lowerRow = 319;
constexpr RowSwitch k6{{330, upperRow}, 306};
constexpr RowSwitch k8{{388, upperRow}, 364};
constexpr RowSwitch k5{{331, lowerRow}, 306};
constexpr RowSwitch k7{{388, lowerRow}, 364};

constexpr std::array<Box, 4> ph2Positive{{
    {293, 270, 295, 377},                    // left rail
    {293, 375, 335, 377},                    // bottom wire to the long plate
    {296, upperRow - 1, 306, upperRow + 1},  // stub to k6
    {296, lowerRow - 1, 306, lowerRow + 1},  // stub to k5
}};
constexpr std::array<Box, 4> ph2Negative{{
    {404, 268, 406, 377},                    // right rail
    {347, 375, 406, 377},                    // bottom wire from the short plate
    {393, upperRow - 1, 403, upperRow + 1},  // k8's ring to the right rail
    {393, lowerRow - 1, 403, lowerRow + 1},  // k7's ring to the right rail
}};
constexpr Box ph2LongPlate{336, 343, 338, 410};
constexpr Box ph2ShortPlate{344, 358, 346, 394};

constexpr QPoint ph2UpperMid{352, upperRow};
constexpr QPoint ph2LowerMid{343, lowerRow};
constexpr Box ph2UpperMidWire{335, upperRow - 1, 364, upperRow + 1};
constexpr Box ph2LowerMidWire{336, lowerRow - 1, 364, lowerRow + 1};
// The left end of Ph2 down to the lower mid-node, crossing the upper row without a junction.
constexpr Box ph2LeftLeadHigh{293, 183, 295, 241};
constexpr QPoint ph2LeftLeadSlant[2] = {{294, 241}, {344, 251}};
constexpr Box ph2LeftLeadLow{343, 251, 345, lowerRow};
// The right end of Ph2 down to the upper mid-node.
constexpr Box ph2RightLeadHigh{404, 207, 406, 236};
constexpr QPoint ph2RightLeadSlant[2] = {{405, 236}, {352, 250}};
constexpr Box ph2RightLeadLow{351, 250, 353, upperRow};

constexpr Box labelK5{303, 335, 322, 342};
constexpr Box labelK6{304, 286, 323, 293};
constexpr Box labelK7{364, 335, 383, 342};
constexpr Box labelK8{363, 285, 382, 292};
constexpr Box labelPh2{335, 225, 360, 236};

constexpr QPoint rotorCentre{340, 87};
constexpr QPoint upperTip{337, 33};
constexpr QPoint lowerTip{337, 138};
constexpr QPoint leftTip{291, 87};
constexpr QPoint rightTip{387, 87};

void columnSwitch(Sheet& sheet, const ColumnSwitch& s, int value, QRgb stubColour,
                  QRgb wireColour) {
  sheet.box({s.ring.x() - 1, s.stubTop, s.ring.x() + 1, s.stubEnd}, stubColour);
  sheet.box({s.ring.x() - 1, s.ring.y() + 5, s.ring.x() + 1, s.wireBottom}, wireColour);
  const QPoint end(s.ring.x() - (value ? 0 : 10), s.stubEnd + 1);
  sheet.stroke(s.ring, end, 4, palette::black);
  sheet.ring(s.ring);
}

void rowSwitch(Sheet& sheet, const RowSwitch& s, int value) {
  const QPoint end(s.closedEnd + (value ? 0 : 1), s.ring.y() + (value ? 0 : 14));
  sheet.stroke(s.ring, end, 4, palette::black);
  sheet.ring(s.ring);
}

// Ph1's mid-node 0 is the left one (k1 up, k3 down), which feeds the top end of the winding.
void drawPh1(Sheet& sheet, const Feed& ph1, int s1, int s2, int s3, int s4) {
  const QRgb positive = colourOf(ph1.positiveRail);
  const QRgb negative = colourOf(ph1.negativeRail);
  const QRgb left = colourOf(ph1.mid[0]);
  const QRgb right = colourOf(ph1.mid[1]);

  for (const Box& part : ph1Positive) sheet.box(part, positive);
  for (const Box& part : ph1Negative) sheet.box(part, negative);
  sheet.box(ph1LongPlate, palette::black);
  sheet.box(ph1ShortPlate, palette::black);

  columnSwitch(sheet, k1, s1, positive, left);
  columnSwitch(sheet, k2, s2, positive, right);
  columnSwitch(sheet, k3, s3, left, negative);
  columnSwitch(sheet, k4, s4, right, negative);

  sheet.box(ph1BottomLeadHigh, right);
  sheet.stroke(ph1BottomLeadFall[0], ph1BottomLeadFall[1], 3, right);
  sheet.box(ph1BottomLeadLow, right);
  sheet.junction(ph1RightMid, right);
  sheet.box(ph1TopLeadLow, left);
  sheet.stroke(ph1TopLeadRise[0], ph1TopLeadRise[1], 3, left);
  sheet.box(ph1TopLeadHigh, left);
  sheet.junction(ph1LeftMid, left);

  for (const LegTurn& turn : turnsPh1) motor::legTurn(sheet, turn, palette::black);

  sheet.switchLabel(QStringLiteral("k1"), s1, motor::smallLettering, labelK1);
  sheet.switchLabel(QStringLiteral("k2"), s2, motor::smallLettering, labelK2);
  sheet.switchLabel(QStringLiteral("k3"), s3, motor::smallLettering, labelK3);
  sheet.switchLabel(QStringLiteral("k4"), s4, motor::smallLettering, labelK4);
  sheet.label(QStringLiteral("Ph1"), QStringLiteral("Ph1"), motor::largeLettering, labelPh1,
              palette::blue);
}

// Ph2's mid-node 0 is the lower one (k5 to the left rail, k7 to the right), which feeds the left
// end of the winding.
void drawPh2(Sheet& sheet, const Feed& ph2, int s5, int s6, int s7, int s8) {
  const QRgb positive = colourOf(ph2.positiveRail);
  const QRgb negative = colourOf(ph2.negativeRail);
  const QRgb lower = colourOf(ph2.mid[0]);
  const QRgb upper = colourOf(ph2.mid[1]);

  for (const Box& part : ph2Positive) sheet.box(part, positive);
  for (const Box& part : ph2Negative) sheet.box(part, negative);
  sheet.box(ph2LongPlate, palette::black);
  sheet.box(ph2ShortPlate, palette::black);

  sheet.box(ph2UpperMidWire, upper);
  sheet.box(ph2LowerMidWire, lower);
  sheet.box(ph2RightLeadHigh, upper);
  sheet.stroke(ph2RightLeadSlant[0], ph2RightLeadSlant[1], 3, upper);
  sheet.box(ph2RightLeadLow, upper);
  sheet.junction(ph2UpperMid, upper);
  sheet.box(ph2LeftLeadHigh, lower);
  sheet.stroke(ph2LeftLeadSlant[0], ph2LeftLeadSlant[1], 3, lower);
  sheet.box(ph2LeftLeadLow, lower);
  sheet.junction(ph2LowerMid, lower);

  rowSwitch(sheet, k5, s5);
  rowSwitch(sheet, k6, s6);
  rowSwitch(sheet, k7, s7);
  rowSwitch(sheet, k8, s8);

  for (int turn = 1; turn <= 5; ++turn) {
    motor::checkStroke(sheet, turn, Stroke::down, raised, palette::black);
    motor::checkStroke(sheet, turn, Stroke::up, raised, palette::black);
  }

  sheet.switchLabel(QStringLiteral("k5"), s5, motor::smallLettering, labelK5);
  sheet.switchLabel(QStringLiteral("k6"), s6, motor::smallLettering, labelK6);
  sheet.switchLabel(QStringLiteral("k7"), s7, motor::smallLettering, labelK7);
  sheet.switchLabel(QStringLiteral("k8"), s8, motor::smallLettering, labelK8);
  sheet.label(QStringLiteral("Ph2"), QStringLiteral("Ph2"), motor::largeLettering, labelPh2,
              palette::blue);
}

}  // namespace

QImage bipolarStep(const BipolarSwitches& k) {
  const auto [s1, s2, s3, s4, s5, s6, s7, s8] = k;
  Sheet sheet;
  sheet.core(motor::upperCore, raised);
  sheet.core(motor::lowerCore, raised);
  const Feed ph1 = feed(s1, s3, s2, s4, "Ph1");
  const Feed ph2 = feed(s5, s7, s6, s8, "Ph2");
  drawPh1(sheet, ph1, s1, s2, s3, s4);
  drawPh2(sheet, ph2, s5, s6, s7, s8);

  const form::Poles poles = form::bipolarPoles(k);
  motor::poleLetters(sheet, poles, {upperTip, lowerTip, leftTip, rightTip});
  sheet.rotor(rotorCentre, motor::rotorRadius, form::northDegrees(poles));
  return sheet.finish();
}

}  // namespace draw
