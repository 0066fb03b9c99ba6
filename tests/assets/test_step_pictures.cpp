// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// The sixteen step pictures probed at the places their drawings are laid out: which conductors
// carry current, which levers are closed and what their labels read, the letters in the pole
// tips, and where the rotor's N half points.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPoint>

#include <array>
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "tests/assets/picture_files.h"

namespace {

constexpr QRgb black = qRgb(0, 0, 0);
constexpr QRgb red = qRgb(255, 0, 0);
constexpr QRgb blue = qRgb(0, 0, 255);
constexpr QRgb maroon = qRgb(128, 0, 0);

QRgb at(const QImage& image, QPoint p) {
  return image.pixel(p) | 0xff000000u;
}

// --- Switches: a lever reads closed when a probe on its closed line is black and one on its
// open line white, and open the other way round. ---

struct Lever {
  const char* name;
  QPoint closed;  // on the lever when closed, empty when open
  QPoint open;    // on the lever when open, empty when closed
  QPoint labelTopLeft, labelBottomRight;
};

enum class Drawn { closed, open, unclear };

Drawn lever(const QImage& image, const Lever& l) {
  const bool onClosed = at(image, l.closed) == black;
  const bool onOpen = at(image, l.open) == black;
  if (onClosed && !onOpen) return Drawn::closed;
  if (onOpen && !onClosed) return Drawn::open;
  return Drawn::unclear;
}

// The digit that ends a label, told apart by its shape: across its middle row a "0" is crossed
// twice, a "1" once. Returns -1 when the label has no such digit.
int labelDigit(const QImage& image, const Lever& l) {
  const QPoint from = l.labelTopLeft - QPoint(3, 0);
  const QPoint to = l.labelBottomRight + QPoint(3, 0);
  std::vector<bool> inked;
  for (int x = from.x(); x <= to.x(); ++x) {
    bool any = false;
    for (int y = from.y(); y <= to.y(); ++y) any = any || at(image, {x, y}) == black;
    inked.push_back(any);
  }
  // The last run of inked columns is the digit.
  int last = static_cast<int>(inked.size()) - 1;
  while (last >= 0 && !inked[last]) --last;
  int first = last;
  while (first > 0 && inked[first - 1]) --first;
  if (last < 0) return -1;
  int top = to.y(), bottom = from.y();
  for (int x = first; x <= last; ++x) {
    for (int y = from.y(); y <= to.y(); ++y) {
      if (at(image, {from.x() + x, y}) == black)
        top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  const int middle = (top + bottom) / 2;
  int crossings = 0;
  bool inside = false;
  for (int x = first; x <= last; ++x) {
    const bool ink = at(image, {from.x() + x, middle}) == black;
    if (ink && !inside) ++crossings;
    inside = ink;
  }
  return crossings == 2 ? 0 : crossings == 1 ? 1 : -1;
}

// --- Unipolar pictures. ---

constexpr std::array<Lever, 4> unipolarLevers{{
    {"A", {143, 68}, {141, 74}, {174, 39}, {198, 50}},
    {"B", {142, 178}, {139, 186}, {171, 155}, {197, 166}},
    {"C", {296, 303}, {303, 303}, {245, 257}, {272, 268}},
    {"D", {407, 304}, {413, 304}, {412, 254}, {439, 265}},
}};

// Where a wire of each half-winding and each tap runs clear of everything else.
constexpr QPoint leadA{200, 66}, leadB{180, 176}, tapAB{150, 122};
constexpr QPoint leadC{295, 280}, leadD{405, 280}, tapCD{352, 300};
// Supply wires and cells, never carrying the red of a half-winding.
constexpr std::array<QPoint, 4> supplyWires{{{74, 120}, {95, 66}, {340, 369}, {294, 350}}};

// The turns of each half-winding, clear of its lead and tap: corners of the area they fill.
struct Area {
  QPoint topLeft, bottomRight;
};
constexpr Area turnsA{{226, 72}, {250, 114}}, turnsB{{226, 125}, {250, 175}};
constexpr Area turnsC{{300, 197}, {349, 238}}, turnsD{{356, 197}, {403, 238}};

// How many pixels of the colour the area holds.
int count(const QImage& image, const Area& area, QRgb colour) {
  int n = 0;
  for (int y = area.topLeft.y(); y <= area.bottomRight.y(); ++y) {
    for (int x = area.topLeft.x(); x <= area.bottomRight.x(); ++x) n += at(image, {x, y}) == colour;
  }
  return n;
}

// Pole tips, upper, lower, left and right: the letter expected there, or ' ' for none.
struct Tips {
  char upper, lower, left, right;
};

struct UnipolarStep {
  const char* name;
  std::array<int, 4> abcd;
  Tips tips;
  double north;  // degrees clockwise from up
};

constexpr std::array<UnipolarStep, 8> unipolarSteps{{
    {"Picture1", {1, 0, 0, 0}, {'s', 'n', ' ', ' '}, 0},
    {"Picture2", {1, 0, 1, 0}, {'s', 'n', 's', 'n'}, 315},
    {"Picture3", {0, 0, 1, 0}, {' ', ' ', 's', 'n'}, 270},
    {"Picture4", {0, 1, 1, 0}, {'n', 's', 's', 'n'}, 225},
    {"Picture5", {0, 1, 0, 0}, {'n', 's', ' ', ' '}, 180},
    {"Picture6", {0, 1, 0, 1}, {'n', 's', 'n', 's'}, 135},
    {"Picture7", {0, 0, 0, 1}, {' ', ' ', 'n', 's'}, 90},
    {"Picture8", {1, 0, 0, 1}, {'s', 'n', 'n', 's'}, 45},
}};

// --- Bipolar pictures. ---

constexpr std::array<Lever, 8> bipolarLevers{{
    {"k1", {107, 70}, {101, 70}, {66, 69}, {85, 76}},
    {"k2", {157, 70}, {151, 70}, {118, 68}, {139, 75}},
    {"k3", {107, 128}, {101, 128}, {69, 124}, {90, 131}},
    {"k4", {157, 128}, {151, 128}, {120, 124}, {139, 131}},
    {"k5", {315, 319}, {315, 329}, {303, 335}, {322, 342}},
    {"k6", {314, 269}, {314, 279}, {304, 286}, {323, 293}},
    {"k7", {372, 319}, {372, 328}, {364, 335}, {383, 342}},
    {"k8", {372, 269}, {372, 278}, {363, 285}, {382, 292}},
}};

// One bridge's conductors: those of its positive rail (joined to the long plate), its negative
// rail (the short plate), and the two leads to the ends of its winding.
struct BridgeProbes {
  std::array<QPoint, 2> positive, negative, firstEnd, secondEnd;
};
// Ph1: first end is the top end (from the left mid-node), second the bottom end.
constexpr BridgeProbes ph1{{{{80, 46}, {51, 60}}},
                           {{{80, 157}, {51, 130}}},
                           {{{215, 46}, {140, 96}}},
                           {{{205, 157}, {170, 104}}}};
// Ph2: first end is the left end (to the lower mid-node), second the right end.
constexpr BridgeProbes ph2{{{{294, 300}, {320, 376}}},
                           {{{405, 300}, {380, 376}}},
                           {{{294, 220}, {344, 290}}},
                           {{{405, 225}, {352, 258}}}};

enum class RedEnd { none, first, second };

struct BipolarStep {
  const char* name;
  std::array<int, 8> k;
  RedEnd ph1, ph2;
  Tips tips;
  double north;
};

constexpr std::array<BipolarStep, 8> bipolarSteps{{
    {"Picture10", {1, 0, 0, 1, 0, 0, 0, 0}, RedEnd::first, RedEnd::none, {'s', 'n', ' ', ' '}, 0},
    {"Picture11",
     {1, 0, 0, 1, 1, 0, 0, 1},
     RedEnd::first,
     RedEnd::first,
     {'s', 'n', 's', 'n'},
     315},
    {"Picture12", {0, 0, 0, 0, 1, 0, 0, 1}, RedEnd::none, RedEnd::first, {' ', ' ', 's', 'n'}, 270},
    {"Picture13",
     {0, 1, 1, 0, 1, 0, 0, 1},
     RedEnd::second,
     RedEnd::first,
     {'n', 's', 's', 'n'},
     225},
    {"Picture14",
     {0, 1, 1, 0, 0, 0, 0, 0},
     RedEnd::second,
     RedEnd::none,
     {'n', 's', ' ', ' '},
     180},
    {"Picture15",
     {0, 1, 1, 0, 0, 1, 1, 0},
     RedEnd::second,
     RedEnd::second,
     {'n', 's', 'n', 's'},
     135},
    {"Picture16", {0, 0, 0, 0, 0, 1, 1, 0}, RedEnd::none, RedEnd::second, {' ', ' ', 'n', 's'}, 90},
    {"Picture17",
     {1, 0, 0, 1, 0, 1, 1, 0},
     RedEnd::first,
     RedEnd::second,
     {'s', 'n', 'n', 's'},
     45},
}};

// Failures name the picture rather than dump its row of the table.
void PrintTo(const UnipolarStep& step, std::ostream* out) {
  *out << step.name;
}
void PrintTo(const BipolarStep& step, std::ostream* out) {
  *out << step.name;
}

// --- Shared checks. ---

// The letter in a pole tip: "s" is blue, "n" red; a tip with neither colour holds none.
char tipLetter(const QImage& image, QPoint centre) {
  int reds = 0, blues = 0;
  for (int y = centre.y() - 7; y <= centre.y() + 7; ++y) {
    for (int x = centre.x() - 7; x <= centre.x() + 7; ++x) {
      reds += at(image, {x, y}) == red;
      blues += at(image, {x, y}) == blue;
    }
  }
  if (blues > 5 && reds == 0) return 's';
  if (reds > 5 && blues == 0) return 'n';
  if (reds == 0 && blues == 0) return ' ';
  return '?';
}

void expectTips(const QImage& image, const Tips& expected, const std::array<QPoint, 4>& centres) {
  EXPECT_EQ(tipLetter(image, centres[0]), expected.upper) << "upper tip";
  EXPECT_EQ(tipLetter(image, centres[1]), expected.lower) << "lower tip";
  EXPECT_EQ(tipLetter(image, centres[2]), expected.left) << "left tip";
  EXPECT_EQ(tipLetter(image, centres[3]), expected.right) << "right tip";
}

// The direction, clockwise from up, of the centroid of the pixels of one colour in the disc.
double direction(const QImage& image, QPoint centre, QRgb colour) {
  double sx = 0, sy = 0;
  for (int y = -32; y <= 32; ++y) {
    for (int x = -32; x <= 32; ++x) {
      if (x * x + y * y <= 32 * 32 && at(image, centre + QPoint(x, y)) == colour) sx += x, sy += y;
    }
  }
  const double degrees = std::atan2(sx, -sy) * 180 / std::numbers::pi;
  return degrees < 0 ? degrees + 360 : degrees;
}

double apart(double a, double b) {
  const double d = std::fmod(std::abs(a - b), 360.0);
  return std::min(d, 360 - d);
}

void expectRotor(const QImage& image, QPoint centre, double north) {
  EXPECT_LE(apart(direction(image, centre, maroon), north), 10) << "N half";
  // The red "N" stands in the N half and the blue "S" in the other.
  EXPECT_LE(apart(direction(image, centre, red), north), 20) << "letter N";
  EXPECT_LE(apart(direction(image, centre, blue), north + 180), 20) << "letter S";
}

template <std::size_t N>
void expectLevers(const QImage& image, const std::array<Lever, N>& levers,
                  const std::array<int, N>& values) {
  for (std::size_t i = 0; i < N; ++i) {
    EXPECT_EQ(lever(image, levers[i]), values[i] ? Drawn::closed : Drawn::open) << levers[i].name;
    EXPECT_EQ(labelDigit(image, levers[i]), values[i]) << "label of " << levers[i].name;
  }
}

QRgb current(bool on) {
  return on ? red : black;
}

class UnipolarPicture : public testing::TestWithParam<UnipolarStep> {
 protected:
  const QImage image = picture_files::decoded(std::string(GetParam().name) + ".gif");
};

TEST_P(UnipolarPicture, LeversAndLabelsShowTheSwitchValues) {
  expectLevers(image, unipolarLevers, GetParam().abcd);
}

TEST_P(UnipolarPicture, OnlyTheEnergisedHalfWindingsAndTheirTapsAreRed) {
  const auto [a, b, c, d] = GetParam().abcd;
  EXPECT_EQ(at(image, leadA), current(a)) << "lead A";
  EXPECT_EQ(at(image, leadB), current(b)) << "lead B";
  EXPECT_EQ(at(image, tapAB), current(a || b)) << "tap AB";
  EXPECT_EQ(at(image, leadC), current(c)) << "lead C";
  EXPECT_EQ(at(image, leadD), current(d)) << "lead D";
  EXPECT_EQ(at(image, tapCD), current(c || d)) << "tap CD";
  for (QPoint wire : supplyWires) EXPECT_EQ(at(image, wire), black);
  EXPECT_EQ(count(image, turnsA, red) > 0, a) << "turns of A";
  EXPECT_EQ(count(image, turnsB, red) > 0, b) << "turns of B";
  EXPECT_EQ(count(image, turnsC, red) > 0, c) << "turns of C";
  EXPECT_EQ(count(image, turnsD, red) > 0, d) << "turns of D";
}

TEST_P(UnipolarPicture, PoleTipsCarryTheLettersOfTheEnergisedHalves) {
  expectTips(image, GetParam().tips, {{{337, 52}, {337, 157}, {289, 106}, {386, 107}}});
}

TEST_P(UnipolarPicture, RotorNorthPointsAtTheSouthTips) {
  expectRotor(image, {340, 106}, GetParam().north);
}

INSTANTIATE_TEST_SUITE_P(Steps, UnipolarPicture, testing::ValuesIn(unipolarSteps),
                         [](const auto& info) { return std::string(info.param.name); });

class BipolarPicture : public testing::TestWithParam<BipolarStep> {
 protected:
  const QImage image = picture_files::decoded(std::string(GetParam().name) + ".gif");
};

TEST_P(BipolarPicture, LeversAndLabelsShowTheSwitchValues) {
  expectLevers(image, bipolarLevers, GetParam().k);
}

TEST_P(BipolarPicture, NoBridgeClosesBothSwitchesOfAColumnOrRow) {
  const auto closed = [&](int k) { return lever(image, bipolarLevers[k - 1]) == Drawn::closed; };
  EXPECT_FALSE(closed(1) && closed(3)) << "left column of Ph1";
  EXPECT_FALSE(closed(2) && closed(4)) << "right column of Ph1";
  EXPECT_FALSE(closed(6) && closed(8)) << "upper row of Ph2";
  EXPECT_FALSE(closed(5) && closed(7)) << "lower row of Ph2";
}

// A fed bridge has its positive side red and its negative side blue; an idle one is black.
void expectBridge(const QImage& image, const BridgeProbes& probes, RedEnd redEnd,
                  const char* winding) {
  const bool fed = redEnd != RedEnd::none;
  const QRgb first = !fed ? black : redEnd == RedEnd::first ? red : blue;
  const QRgb second = !fed ? black : redEnd == RedEnd::second ? red : blue;
  for (QPoint p : probes.positive) EXPECT_EQ(at(image, p), fed ? red : black) << winding;
  for (QPoint p : probes.negative) EXPECT_EQ(at(image, p), fed ? blue : black) << winding;
  for (QPoint p : probes.firstEnd) EXPECT_EQ(at(image, p), first) << winding;
  for (QPoint p : probes.secondEnd) EXPECT_EQ(at(image, p), second) << winding;
}

TEST_P(BipolarPicture, BridgesAreRedOnTheLongPlateSideAndBlueOnTheShort) {
  expectBridge(image, ph1, GetParam().ph1, "Ph1");
  expectBridge(image, ph2, GetParam().ph2, "Ph2");
}

TEST_P(BipolarPicture, WindingTurnsStayBlack) {
  constexpr Area ph1Turns{{226, 50}, {250, 155}}, ph2Turns{{300, 178}, {403, 219}};
  for (const Area& turns : {ph1Turns, ph2Turns}) {
    EXPECT_EQ(count(image, turns, red) + count(image, turns, blue), 0);
    EXPECT_GT(count(image, turns, black), 0);
  }
}

TEST_P(BipolarPicture, PoleTipsCarryTheLettersOfTheRedEnds) {
  expectTips(image, GetParam().tips, {{{337, 33}, {337, 138}, {291, 87}, {387, 87}}});
}

TEST_P(BipolarPicture, RotorNorthPointsAtTheSouthTips) {
  expectRotor(image, {340, 87}, GetParam().north);
}

INSTANTIATE_TEST_SUITE_P(Steps, BipolarPicture, testing::ValuesIn(bipolarSteps),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
