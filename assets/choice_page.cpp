// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLineF>
#include <QPainter>
#include <QPolygon>

#include <array>
#include <span>

#include "assets/drawing.h"
#include "assets/palette.h"

namespace draw {
namespace {

// The page is drawn with the nine named colours only, so every stroke and letter is aliased.
QFont pageFont(bool bold) {
  QFont font(QString::fromLatin1(kSans));
  font.setPixelSize(16);  // capitals 12 pixels high
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferFullHinting);
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

// The cores of the bipolar step picture reduced to about 0.63 x 0.57, placed for the
// unipolar sketch; the bipolar sketch is the same drawing moved by sketchShift.
constexpr std::array<QPoint, 12> upperCore{{{87, 178},
                                            {168, 178},
                                            {168, 196},
                                            {156, 196},
                                            {156, 187},
                                            {99, 187},
                                            {99, 261},
                                            {156, 261},
                                            {156, 242},
                                            {168, 242},
                                            {168, 270},
                                            {87, 270}}};
constexpr std::array<QPoint, 12> lowerCore{{{118, 215},
                                            {138, 215},
                                            {138, 225},
                                            {128, 225},
                                            {128, 278},
                                            {209, 278},
                                            {209, 225},
                                            {189, 225},
                                            {189, 215},
                                            {219, 215},
                                            {219, 288},
                                            {118, 288}}};
constexpr QPoint rotorCentre{162, 219};
constexpr int rotorRadius = 20;
constexpr QPoint sketchShift{279, -8};

// Winding on the upper core's left leg: six turns slanting down to the right, from its top
// end right of the leg to its bottom end left of it.
constexpr int upperTurns = 6;
constexpr int upperTurnTop = 200, upperTurnPitch = 10, upperTurnDrop = 7;
constexpr int upperTurnLeft = 83, upperTurnRight = 103;
constexpr QPoint upperTopEnd{103, 196}, upperTap{88, 229}, upperBottomEnd{88, 259};

// Winding on the lower core's bottom leg: five check marks, each a short stroke down to the
// right and a long stroke up to the right.
constexpr int lowerTurns = 5;
constexpr int lowerTurnLeft = 134, lowerTurnWidth = 14, lowerTurnDown = 8;
constexpr int lowerTurnStart = 281, lowerTurnBottom = 293, lowerTurnTop = 273;
constexpr QPoint lowerLeftEnd{lowerTurnLeft, lowerTurnStart};
constexpr QPoint lowerTap{lowerTurnLeft + 2 * lowerTurnWidth + lowerTurnDown, lowerTurnBottom};
constexpr QPoint lowerRightEnd{lowerTurnLeft + lowerTurns * lowerTurnWidth, lowerTurnTop};

struct Caption {
  const char* text;
  QPoint baseline;
};

struct Sketch {
  QPoint shift;
  bool tapped;                   // the unipolar motor shows the centre taps as a third lead
  int leadsLeftTo, leadsDownTo;  // where the leads end, on the page
  Caption caption;
};

constexpr std::array<Sketch, 2> sketches{{
    {{0, 0}, true, 41, 333, {"Unipolaire", {130, 359}}},
    {sketchShift, false, 319, 323, {"Bipolaire", {417, 353}}},
}};

void drawCore(QPainter& p, std::span<const QPoint> outline, QPoint shift, QRgb fill) {
  QPolygon polygon;
  for (const QPoint& point : outline) polygon << point + shift;
  p.setPen(QPen(QColor(palette::black), 1));
  p.setBrush(QColor(fill));
  p.drawPolygon(polygon);
}

void drawWindings(QPainter& p, QPoint shift) {
  p.setPen(QPen(QColor(palette::black), 2, Qt::SolidLine, Qt::FlatCap));
  for (int i = 0; i < upperTurns; ++i) {
    const int y = upperTurnTop + i * upperTurnPitch;
    p.drawLine(QPoint(upperTurnLeft, y) + shift, QPoint(upperTurnRight, y + upperTurnDrop) + shift);
    p.drawLine(QPoint(upperTurnLeft, y) + shift, QPoint(upperTurnLeft, y + 2) + shift);
  }
  for (int i = 0; i < lowerTurns; ++i) {
    const int x = lowerTurnLeft + i * lowerTurnWidth;
    const QPoint bottom(x + lowerTurnDown, lowerTurnBottom);
    p.drawLine(QPoint(x, lowerTurnStart) + shift, bottom + shift);
    p.drawLine(bottom + shift, QPoint(x + lowerTurnWidth, lowerTurnTop) + shift);
  }
}

// Thick leads from the winding ends (and the taps) out to the left and down.
void drawLeads(QPainter& p, const Sketch& sketch) {
  const std::array<QPoint, 3> left{upperTopEnd, upperBottomEnd, upperTap};
  const std::array<QPoint, 3> down{lowerLeftEnd, lowerRightEnd, lowerTap};
  const int count = sketch.tapped ? 3 : 2;
  for (int i = 0; i < count; ++i) {
    const QPoint from = left[i] + sketch.shift;
    p.fillRect(QRect(QPoint(sketch.leadsLeftTo, from.y() - 1), QPoint(from.x(), from.y() + 1)),
               QColor(palette::black));
    const QPoint top = down[i] + sketch.shift;
    p.fillRect(QRect(QPoint(top.x() - 1, top.y()), QPoint(top.x() + 1, sketch.leadsDownTo)),
               QColor(palette::black));
  }
}

void drawRotor(QPainter& p, QPoint shift) {
  const QPoint centre = rotorCentre + shift;
  const QRect disc(centre.x() - rotorRadius, centre.y() - rotorRadius, 2 * rotorRadius,
                   2 * rotorRadius);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(palette::maroon));
  p.drawPie(disc, 0, 180 * 16);
  p.setBrush(QColor(palette::yellow));
  p.drawPie(disc, 180 * 16, 180 * 16);
  p.setPen(QPen(QColor(palette::black), 1));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(disc);
  p.drawLine(disc.left(), centre.y(), disc.right() + 1, centre.y());
  QFont font = pageFont(true);
  font.setPixelSize(13);
  p.setFont(font);
  p.drawText(QRect(disc.left(), disc.top() + 3, disc.width(), rotorRadius - 3), Qt::AlignCenter,
             "N");
  p.drawText(QRect(disc.left(), centre.y() + 1, disc.width(), rotorRadius - 3), Qt::AlignCenter,
             "S");
}

void drawArrow(QPainter& p) {
  // Points up to the left, towards the menu "Alimentation" above the page.
  const QLineF arrow(QPointF(152, 46), QPointF(60, 14));
  constexpr double headLength = 17, headHalfWidth = 8;
  const QLineF back = QLineF(arrow.p2(), arrow.p1()).unitVector();
  const QPointF along = back.p2() - back.p1();
  const QPointF across(-along.y(), along.x());
  const QPointF base = arrow.p2() + along * headLength;
  p.setPen(QPen(QColor(palette::black), 4, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(arrow.p1(), base);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(palette::black));
  p.drawPolygon(
      QPolygonF{arrow.p2(), base + across * headHalfWidth, base - across * headHalfWidth});
}

void drawDashedLine(QPainter& p) {
  constexpr int x = 272, top = 164, bottom = 399, dash = 24, gap = 8;
  for (int y = top; y <= bottom; y += dash + gap)
    p.fillRect(x, y, 1, std::min(dash, bottom - y + 1), QColor(palette::black));
}

}  // namespace

QImage choicePage() {
  QImage image(533, 419, QImage::Format_RGB32);
  image.fill(palette::white);  // the margin left and above the frame
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.fillRect(1, 1, 532, 418, QColor(palette::black));
  p.fillRect(2, 2, 530, 416, QColor(palette::cyan));

  drawArrow(p);
  p.setPen(QColor(palette::black));
  p.setFont(pageFont(false));
  p.drawText(156, 51, QString::fromUtf8("Faire votre choix à l'aide du menu \"Alimentation\""));
  p.drawText(236, 79, QString::fromUtf8("Puis lancer la démo."));
  p.setPen(QColor(palette::blue));
  p.setFont(pageFont(true));
  p.drawText(224, 149, "Alimentation");
  drawDashedLine(p);

  for (const Sketch& sketch : sketches) {
    drawCore(p, upperCore, sketch.shift, palette::silver);
    drawCore(p, lowerCore, sketch.shift, palette::grey);
    drawWindings(p, sketch.shift);
    drawLeads(p, sketch);
    drawRotor(p, sketch.shift);
    p.setPen(QColor(palette::red));
    p.setFont(pageFont(true));
    p.drawText(sketch.caption.baseline, sketch.caption.text);
  }
  return image;
}

}  // namespace draw
