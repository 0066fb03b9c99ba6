// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QString>

#include <array>

#include "form/switches.h"

// The drawing pieces that the unipolar and the bipolar step pictures share: their sheet with
// its frame, the two cores, the rotor, the coils, switches and lettering. Nothing is
// anti-aliased, so every pixel keeps one of the named colours.
namespace draw::motor {

// A pixel rectangle given as in the picture descriptions: x0–x1, y0–y1, both ends included.
struct Box {
  int x0, y0, x1, y1;
};

// A white 533 x 419 step picture with its thin black frame from (1,1) to (531,417), and a
// painter on it that draws without anti-aliasing.
class Sheet {
 public:
  Sheet();
  Sheet(const Sheet&) = delete;
  Sheet& operator=(const Sheet&) = delete;

  // The finished picture; the sheet takes no more drawing afterwards.
  QImage finish();

  // Fills the box in one colour (wires, plates, frame lines).
  void box(Box b, QRgb colour);
  // A straight stroke of the given width with round ends (slanting wires, levers, turns).
  void stroke(QPoint from, QPoint to, int width, QRgb colour);
  // The outline of one core, white inside, through the corners given, moved down by dy.
  template <std::size_t N>
  void core(const std::array<QPoint, N>& corners, int dy) {
    polygonCore(corners.data(), static_cast<int>(N), dy);
  }
  // The disc of the rotor: N half maroon pointing at angle degrees clockwise from up, S half
  // white, the black diameter between them, red "N" and blue "S".
  void rotor(QPoint centre, int radius, double degrees);
  // A contact ring of about 10 x 10 pixels, white inside.
  void ring(QPoint centre);
  // A filled junction diamond of 9 x 7 pixels.
  void junction(QPoint centre, QRgb colour);
  // Writes text in the sans-serif face at pixelSize, its ink centred on centre.
  void centred(const QString& text, int pixelSize, QPointF centre, QRgb colour);
  // Writes text with its ink laid out as that of layout would be: centred across the box and
  // standing on its bottom row, so that a changing digit never moves the rest.
  void label(const QString& text, const QString& layout, int pixelSize, Box where, QRgb colour);
  // Writes a switch label: its name, "=" and the value, in black, laid out as name "=0".
  void switchLabel(const QString& name, int value, int pixelSize, Box where);
  // Writes a one-letter pole mark in its tip: "s" blue or "n" red, 9 pixels high.
  void poleLetter(char letter, QPoint centre);

 private:
  void polygonCore(const QPoint* corners, int count, int dy);
  void ink(const QString& text, int pixelSize, QPoint origin, QRgb colour);

  QImage image_;
  QPainter painter_;
};

// The upper and the lower core of the unipolar pictures; the bipolar ones lie 19 pixels higher.
inline constexpr std::array<QPoint, 12> upperCore{{{220, 33},
                                                   {349, 33},
                                                   {349, 66},
                                                   {330, 66},
                                                   {330, 49},
                                                   {239, 49},
                                                   {239, 178},
                                                   {330, 178},
                                                   {330, 146},
                                                   {349, 146},
                                                   {349, 194},
                                                   {220, 194}}};
inline constexpr std::array<QPoint, 12> lowerCore{{{269, 98},
                                                   {301, 98},
                                                   {301, 116},
                                                   {285, 116},
                                                   {285, 208},
                                                   {413, 208},
                                                   {413, 116},
                                                   {381, 116},
                                                   {381, 98},
                                                   {429, 98},
                                                   {429, 226},
                                                   {269, 226}}};
inline constexpr int rotorRadius = 32;

// Capitals 12 pixels high ("A=1", "Ph1", "N"); its lowercase "s" and "n" are 9 pixels high.
inline constexpr int largeLettering = 16;
// Letters and digits 8 pixels high ("k1=0").
inline constexpr int smallLettering = 11;

// One turn of the winding on the upper core's left leg: top and bottom rows of its stroke.
struct LegTurn {
  int top, bottom;
};
// A turn across the left leg: a short hook at x 212 and a thick stroke down to x 247.
void legTurn(Sheet& sheet, LegTurn turn, QRgb colour);

// The parts of one check-mark turn on the lower core's bottom leg.
enum class Stroke { down, up };
// One stroke of check-mark turn 1..5 on the bottom leg, moved down by dy: the short stroke down
// to its bottom point, or the long stroke up from it.
void checkStroke(Sheet& sheet, int turn, Stroke part, int dy, QRgb colour);
// The bottom point of check-mark turn 1..5, moved down by dy (turn 3's holds the tap CD).
QPoint checkBottom(int turn, int dy);

// Where the four pole tips' letters are centred: upper, lower, left, right.
struct Tips {
  QPoint upper, lower, left, right;
};
// Writes each tip's letter of poles ('s' or 'n') in its tip; a bare tip ('-') gets none.
void poleLetters(Sheet& sheet, const form::Poles& poles, const Tips& tips);

}  // namespace draw::motor
