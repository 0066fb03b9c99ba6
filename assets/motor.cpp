// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/motor.h"

#include <QFontInfo>
#include <QFontMetrics>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <utility>

#include "assets/drawing.h"
#include "assets/palette.h"

namespace draw::motor {

namespace {

// Draws the parts of a motor picture on a fixed-size sheet. A Sheet opens its painter on a white,
// framed image when constructed, callers add shapes and lettering in painting order, and finish
// closes the painter and hands over the image. Lettering is measured by the ink its glyphs leave
// on a scratch image, then placed by that ink rather than by font metrics alone. The free
// functions at the end build larger marks from the Sheet's strokes and letters.
constexpr int width = 533;
constexpr int height = 419;
// The distance of the rotor letters from the centre of the disc, along their half's axis.
constexpr double rotorLetterDistance = 16.5;

// The sans-serif lettering narrowed a little, which brings the labels to the widths of their
// places.
QFont lettering(int pixelSize) {
  QFont font(QString::fromLatin1(kSans));
  font.setPixelSize(pixelSize);
  font.setStretch(95);
  // Without antialiasing the letters keep to the pen's exact colour, and without merging a missing
  // glyph is not borrowed from another font.
  font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging));
  font.setHintingPreference(QFont::PreferFullHinting);
  // QFontInfo tells which font was really matched, so a substitute is refused instead of changing
  // the lettering unnoticed.
  if (QFontInfo(font).family() != font.family()) {
    throw std::runtime_error(std::string("the font ") + kSans + " is not loaded");
  }
  return font;
}

// The rectangle that the ink of one glyph covers, relative to its origin on the baseline.
QRect glyphInk(const QFont& font, QChar glyph) {
  const int size = font.pixelSize();
  // The origin leaves room on all sides for ink left of it or below the baseline. At size 10 the
  // canvas is 50 x 50 with the origin at (20, 30), so ink at (21, 24) is returned as (1, -6).
  const QPoint origin(2 * size, 3 * size);
  QImage scratch(5 * size, 5 * size, QImage::Format_RGB32);
  scratch.fill(palette::white);
  {
    // The inner block ends the painter before the pixels are read.
    QPainter painter(&scratch);
    painter.setFont(font);
    painter.setPen(QColor(palette::black));
    painter.drawText(origin, QString(glyph));
  }
  QRect bounds;
  for (int y = 0; y < scratch.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
    for (int x = 0; x < scratch.width(); ++x) {
      if (line[x] != palette::white) bounds |= QRect(x, y, 1, 1);
    }
  }
  // A glyph without ink, such as a space, leaves a null rectangle, and moving it keeps it null;
  // typeset relies on that.
  return bounds.translated(-origin);
}

// Sets text glyph by glyph from the origin on its baseline, each at its advance but never
// nearer than one clear column to the glyph before, as small hinted glyphs otherwise touch.
// Draws with painter when one is given; returns the ink's bounds either way.
QRect typeset(const QString& text, int pixelSize, QPoint origin, QPainter* painter) {
  const QFont font = lettering(pixelSize);
  const QFontMetrics metrics(font);
  if (painter) painter->setFont(font);
  QRect bounds;
  int pen = origin.x();
  for (const QChar glyph : text) {
    const QRect ink = glyphInk(font, glyph);
    if (!ink.isNull()) {
      // If the ink so far ends at column 10 and this glyph's ink starts 1 right of its origin, the
      // pen is at least 11: the ink starts at 12 and column 11 stays clear. The first inked glyph
      // is not pushed.
      if (!bounds.isNull()) pen = std::max(pen, bounds.right() + 2 - ink.left());
      bounds |= ink.translated(pen, origin.y());
      if (painter) painter->drawText(QPoint(pen, origin.y()), QString(glyph));
    }
    pen += metrics.horizontalAdvance(glyph);
  }
  return bounds;
}

QRect inkBounds(const QString& text, int pixelSize) {
  return typeset(text, pixelSize, {0, 0}, nullptr);
}

// Unit vector for an angle clockwise from straight up, with y growing downwards: 0 gives (0, -1)
// and 90 gives (1, 0).
QPointF direction(double degrees) {
  const double radians = degrees * std::numbers::pi / 180.0;
  return {std::sin(radians), -std::cos(radians)};
}

}  // namespace

Sheet::Sheet() : image_(width, height, QImage::Format_RGB32) {
  image_.fill(palette::white);
  painter_.begin(&image_);
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::TextAntialiasing, false);
  // The frame lies one pixel inside the image, leaving columns 0 and 532 and rows 0 and 418 white.
  box({1, 1, 531, 1}, palette::black);
  box({1, 417, 531, 417}, palette::black);
  box({1, 1, 1, 417}, palette::black);
  box({531, 1, 531, 417}, palette::black);
}

// Must be the last call on the sheet, since the painter no longer draws after it.
QImage Sheet::finish() {
  painter_.end();
  return image_;
}

// Both corners belong to the box, so equal y0 and y1 give a line one pixel high.
void Sheet::box(Box b, QRgb colour) {
  painter_.fillRect(QRect(QPoint(b.x0, b.y0), QPoint(b.x1, b.y1)), QColor(colour));
}

void Sheet::stroke(QPoint from, QPoint to, int penWidth, QRgb colour) {
  painter_.setPen(QPen(QColor(colour), penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter_.drawLine(from, to);
}

void Sheet::polygonCore(const QPoint* corners, int count, int dy) {
  QPolygon outline;
  for (int i = 0; i < count; ++i) outline << corners[i] + QPoint(0, dy);
  painter_.setPen(QPen(QColor(palette::black), 1));
  painter_.setBrush(QColor(palette::white));
  painter_.drawPolygon(outline);
  // The brush is put back to none because rotor draws its ellipse without setting one; a brush
  // left here would paint over the two halves.
  painter_.setBrush(Qt::NoBrush);
}

void Sheet::rotor(QPoint centre, int radius, double degrees) {
  const QPointF north = direction(degrees);
  // Half a pixel less than the radius keeps the fill within the outline: for radius 10 the limit
  // is 90.25, so (9, 3) with 90 is filled and (10, 0) with 100 is not.
  const double inside = (radius - 0.5) * (radius - 0.5);
  for (int y = -radius; y <= radius; ++y) {
    for (int x = -radius; x <= radius; ++x) {
      if (x * x + y * y > inside) continue;
      // The sign of the dot product with the north direction picks the half; pixels exactly on the
      // dividing line count as south.
      const bool northHalf = x * north.x() + y * north.y() > 0;
      image_.setPixel(centre + QPoint(x, y), northHalf ? palette::maroon : palette::white);
    }
  }
  painter_.setPen(QPen(QColor(palette::black), 1));
  painter_.drawEllipse(centre, radius, radius);
  // North turned by a quarter and stretched to the rim, so the line splits the disc between the
  // halves. At 0 degrees it is (radius, 0), a level line.
  const QPointF across(-north.y() * radius, north.x() * radius);
  painter_.drawLine((QPointF(centre) + across).toPoint(), (QPointF(centre) - across).toPoint());
  // The letters move round with the rotor but stay upright. They come last so that the fill and
  // the dividing line do not cover them.
  centred(QStringLiteral("N"), largeLettering, QPointF(centre) + north * rotorLetterDistance,
          palette::red);
  centred(QStringLiteral("S"), largeLettering, QPointF(centre) - north * rotorLetterDistance,
          palette::blue);
}

void Sheet::ring(QPoint centre) {
  painter_.setPen(QPen(QColor(palette::black), 1));
  painter_.setBrush(QColor(palette::white));
  painter_.drawEllipse(centre, 5, 5);
  painter_.setBrush(Qt::NoBrush);
}

void Sheet::junction(QPoint centre, QRgb colour) {
  const QPolygon diamond{{centre + QPoint(-4, 0), centre + QPoint(0, -3), centre + QPoint(4, 0),
                          centre + QPoint(0, 3)}};
  painter_.setPen(QPen(QColor(colour), 1));
  painter_.setBrush(QColor(colour));
  painter_.drawPolygon(diamond);
  painter_.setBrush(Qt::NoBrush);
}

void Sheet::ink(const QString& text, int pixelSize, QPoint origin, QRgb colour) {
  painter_.setPen(QColor(colour));
  typeset(text, pixelSize, origin, &painter_);
}

void Sheet::centred(const QString& text, int pixelSize, QPointF centre, QRgb colour) {
  // Measured from origin (0, 0), so subtracting the middle gives the origin to draw from. For an
  // even width the left of the two middle columns is taken: width 4 gives left + 1.
  const QRect bounds = inkBounds(text, pixelSize);
  // The ink's middle pixel lands on the centre pixel.
  const QPoint middle(bounds.left() + (bounds.width() - 1) / 2,
                      bounds.top() + (bounds.height() - 1) / 2);
  ink(text, pixelSize, QPoint(qRound(centre.x()), qRound(centre.y())) - middle, colour);
}

void Sheet::label(const QString& text, const QString& layout, int pixelSize, Box where,
                  QRgb colour) {
  // The place comes from layout, not from the text drawn, so texts sharing a layout start at the
  // same origin. In columns 10 to 29, a layout 8 wide starts at 16, leaving 6 free on each side.
  // The layout's lowest ink rests on row y1.
  const QRect bounds = inkBounds(layout, pixelSize);
  const int left = (where.x0 + where.x1 + 1 - bounds.width()) / 2;
  ink(text, pixelSize, QPoint(left - bounds.left(), where.y1 - bounds.bottom()), colour);
}

void Sheet::switchLabel(const QString& name, int value, int pixelSize, Box where) {
  // Measuring with "=0" for every value keeps the name from shifting when the value changes.
  label(name + QStringLiteral("=") + QString::number(value), name + QStringLiteral("=0"), pixelSize,
        where, palette::black);
}

void Sheet::poleLetter(char letter, QPoint centre) {
  centred(QString(QChar(letter)), largeLettering, centre,
          letter == 's' ? palette::blue : palette::red);
}

void legTurn(Sheet& sheet, LegTurn turn, QRgb colour) {
  constexpr int left = 212;
  constexpr int right = 247;
  // A short hook runs down to the left from the top, then the leg slants from its end to the lower
  // right; sharing hookEnd joins the two strokes.
  const QPoint hookStart(left + 4, turn.top);
  const QPoint hookEnd(left + 1, turn.top + 3);
  sheet.stroke(hookStart, hookEnd, 3, colour);
  sheet.stroke(hookEnd, QPoint(right - 1, turn.bottom - 1), 3, colour);
}

QPoint checkBottom(int turn, int dy) {
  // Turns count from 1 and stand 21 columns apart, so turn 3 is at x = 352.
  return {310 + 21 * (turn - 1), 234 + dy};
}

void checkStroke(Sheet& sheet, int turn, Stroke part, int dy, QRgb colour) {
  // Both strokes meet at this point, so drawn separately, even in different colours, they still
  // join into one check mark.
  const QPoint bottom = checkBottom(turn, dy);
  if (part == Stroke::down) {
    sheet.stroke(bottom + QPoint(-6, -12), bottom, 3, colour);
  } else {
    sheet.stroke(bottom, bottom + QPoint(11, -33), 3, colour);
  }
}

void poleLetters(Sheet& sheet, const form::Poles& poles, const Tips& tips) {
  const std::array<std::pair<form::Pole, QPoint>, 4> letters = {{{poles.upper, tips.upper},
                                                                 {poles.lower, tips.lower},
                                                                 {poles.left, tips.left},
                                                                 {poles.right, tips.right}}};
  for (const auto& [pole, centre] : letters) {
    // A pole of '-' leaves its tip without a letter.
    if (pole != '-') sheet.poleLetter(pole, centre);
  }
}

}  // namespace draw::motor
