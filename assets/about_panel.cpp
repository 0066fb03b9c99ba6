// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "assets/drawing.h"
#include "assets/palette.h"

namespace draw {
namespace {

constexpr int panelWidth = 465, panelHeight = 263;
constexpr int borderWidth = 8;
constexpr double cornerRadius = 43;

// Anti-aliased edges are kept to a few steps of coverage, so that the panel stays within the
// 256 colours of its table.
constexpr int coverageSteps = 8;

constexpr QRgb mix(QRgb from, QRgb to, int step, int steps) {
  auto channel = [&](int a, int b) { return (a * (steps - step) + b * step + steps / 2) / steps; };
  return qRgb(channel(qRed(from), qRed(to)), channel(qGreen(from), qGreen(to)),
              channel(qBlue(from), qBlue(to)));
}

// The coverage (alpha 0..255) of whatever `paint` draws anti-aliased on a clear image.
QImage coverage(const std::function<void(QPainter&)>& paint) {
  QImage mask(panelWidth, panelHeight, QImage::Format_ARGB32_Premultiplied);
  mask.fill(Qt::transparent);
  QPainter p(&mask);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setPen(Qt::black);
  p.setBrush(Qt::black);
  paint(p);
  return mask;
}

// Lays `ink` over the panel where the mask covers it, shifted by `offset`.
void blend(QImage& panel, const QImage& mask, QRgb ink, QPoint offset = {}) {
  for (int y = 0; y < panelHeight; ++y) {
    for (int x = 0; x < panelWidth; ++x) {
      const int sx = x - offset.x(), sy = y - offset.y();
      if (sx < 0 || sy < 0 || sx >= panelWidth || sy >= panelHeight) continue;
      const int step = (qAlpha(mask.pixel(sx, sy)) * coverageSteps + 127) / 255;
      if (step > 0) panel.setPixel(x, y, mix(panel.pixel(x, y), ink, step, coverageSteps));
    }
  }
}

// Peach inside, black border, white where the concave corners cut the panel away; the arcs
// are smoothed by sampling each pixel on a 4 x 4 grid.
QRgb groundAt(double x, double y) {
  const double dx = std::min(x, panelWidth - x), dy = std::min(y, panelHeight - y);
  const double fromCorner = std::hypot(dx, dy);
  if (fromCorner < cornerRadius) return palette::white;
  if (fromCorner < cornerRadius + borderWidth || dx < borderWidth || dy < borderWidth)
    return palette::black;
  return palette::peach;
}

void drawGround(QImage& panel) {
  constexpr int grid = 4;
  for (int y = 0; y < panelHeight; ++y) {
    for (int x = 0; x < panelWidth; ++x) {
      int r = 0, g = 0, b = 0;
      for (int i = 0; i < grid * grid; ++i) {
        const QRgb c = groundAt(x + (i % grid + 0.5) / grid, y + (i / grid + 0.5) / grid);
        r += qRed(c), g += qGreen(c), b += qBlue(c);
      }
      constexpr int n = grid * grid;
      panel.setPixel(x, y, qRgb((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n));
    }
  }
}

QFont face(const char* family, int pixelSize, bool bold, bool italic) {
  QFont font(family);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  font.setItalic(italic);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

// Title in typewriter letters, centred on one axis; the widest line runs from x 75 to x 372.
struct TitleLine {
  const char* text;
  int baseline;
};
constexpr std::array<TitleLine, 3> titleLines{{
    {"Simulateur", 62},
    {"de", 88},
    {"Moteur Pas à Pas", 115},
}};
constexpr int titleAxis = 224;

void drawTitle(QImage& panel) {
  QFont font = face(kMono, 28, true, true);
  // Widened, with unrounded advances, so that "Moteur Pas à Pas" spans x 75 to 372.
  font.setStretch(111);
  font.setHintingPreference(QFont::PreferVerticalHinting);
  const QImage mask = coverage([&](QPainter& p) {
    p.setFont(font);
    const QFontMetrics metrics(font);
    for (const TitleLine& line : titleLines) {
      const QString text = QString::fromUtf8(line.text);
      p.drawText(titleAxis - metrics.horizontalAdvance(text) / 2, line.baseline, text);
    }
  });
  blend(panel, mask, palette::blue);
}

// The date the program was finished, in French, centred between the two tiles.
constexpr const char* dateLine = "20 Novembre 1998";
constexpr int dateAxis = 233, dateBaseline = 165;

// "Auteur" and the space after it in italic, underlined, then the name in bold upright.
constexpr int authorLeft = 85, authorBaseline = 213;
constexpr int underlineY = 216, underlineRight = 146;

void drawTexts(QImage& panel) {
  const QFont date = face(kSerif, 21, true, true);
  const QFont label = face(kSerif, 21, false, true);
  const QFont name = face(kSerif, 21, true, false);
  const QString labelText = "Auteur ";
  const QImage mask = coverage([&](QPainter& p) {
    p.setFont(date);
    const QString dateText = QString::fromUtf8(dateLine);
    p.drawText(dateAxis - QFontMetrics(date).horizontalAdvance(dateText) / 2, dateBaseline,
               dateText);
    p.setFont(label);
    p.drawText(authorLeft, authorBaseline, labelText);
    const int labelWidth = QFontMetrics(label).horizontalAdvance(labelText);
    p.fillRect(authorLeft, underlineY, underlineRight - authorLeft + 1, 1, Qt::black);
    p.setFont(name);
    p.drawText(authorLeft + labelWidth, authorBaseline, ": LORVAND");
  });
  blend(panel, mask, palette::black);
}

// A white tile holding a grey square with darker edges and a leaning magenta "L", the
// initial of LORVAND, whose foot hangs below the square; the letter casts a grey shadow.
constexpr int tileWidth = 48, tileHeight = 53, tileTop = 148;
constexpr std::array<int, 2> tileLefts{31, 381};
constexpr int squareInset = 3, squareSize = 42, squareTop = 150;
constexpr std::array<QRgb, 3> squareEdges{qRgb(72, 72, 72), qRgb(96, 96, 96), qRgb(112, 112, 112)};
constexpr QRgb squareGrey = qRgb(128, 128, 128);
constexpr QRgb shadowGrey = qRgb(48, 48, 48);
constexpr int initialBaseline = 197, initialInset = 8;

void drawTiles(QImage& panel) {
  const QFont initial = face(kSerif, 64, true, true);
  for (int left : tileLefts) {
    QPainter p(&panel);
    p.fillRect(left, tileTop, tileWidth, tileHeight, QColor(palette::white));
    QRect square(left + squareInset, squareTop, squareSize, squareSize);
    for (QRgb edge : squareEdges) {
      p.fillRect(square, QColor(edge));
      square.adjust(1, 1, -1, -1);
    }
    p.fillRect(square, QColor(squareGrey));
    p.end();
  }
  const QImage mask = coverage([&](QPainter& p) {
    p.setFont(initial);
    for (int left : tileLefts) p.drawText(left + initialInset, initialBaseline, "L");
  });
  blend(panel, mask, shadowGrey, {2, 2});
  blend(panel, mask, palette::magenta);
}

}  // namespace

QImage aboutPanel() {
  QImage panel(panelWidth, panelHeight, QImage::Format_RGB32);
  drawGround(panel);
  drawTitle(panel);
  drawTexts(panel);
  drawTiles(panel);
  return panel;
}

}  // namespace draw
