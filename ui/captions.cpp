// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/captions.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

namespace ui {

void drawLines(QPainter& p, const QStringList& lines, const QRect& area, int top,
               Qt::Alignment across) {
  const QFontMetrics metrics = p.fontMetrics();
  for (const QString& line : lines) {
    const QRect box(area.left(), top, area.width(), metrics.height());
    p.drawText(box, int(across | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip), line);
    top += metrics.lineSpacing();
  }
}

LaidCaption layCaption(const QString& caption, const QFont& font, int width) {
  const QFontMetrics metrics(font);
  LaidCaption laid{caption, width, metrics.height(), metrics.lineSpacing(), {}};
  for (const QString& line : breakAtSpaces(caption, metrics, width)) {
    // One line at the top-left corner, laid out as the painter lays out a single line of text.
    QTextLayout layout(line, font);
    layout.beginLayout();
    QTextLine shaped = layout.createLine();
    shaped.setPosition(QPointF(0, 0));
    layout.endLayout();
    laid.lines.push_back({layout.glyphRuns(), shaped.horizontalAdvance()});
  }
  return laid;
}

void drawLaid(QPainter& p, const LaidCaption& laid, const QRect& area, int top,
              Qt::Alignment across) {
  for (const LaidCaption::Line& line : laid.lines) {
    const qreal left = across & Qt::AlignHCenter ? (area.width() - line.advance) / 2 : 0;
    for (const QGlyphRun& run : line.glyphs) p.drawGlyphRun(QPointF(area.left() + left, top), run);
    top += laid.lineSpacing;
  }
}

void renderGlyphs(const LaidCaption& laid, Qt::Alignment across) {
  // The window's raster image on the X server's 24-bit visuals; only the part of a pixel where a
  // glyph falls matters to the caches, and the lines' places across are the same up to whole
  // pixels.
  QImage scratch(laid.width + 2, blockHeight(laid), QImage::Format_RGB32);
  QPainter p(&scratch);
  drawLaid(p, laid, scratch.rect(), 0, across);
}

void drawFocusDots(QPainter& p, const QRect& r, const QColor& colour) {
  for (int x = r.left(); x <= r.right(); x += 2) {
    p.fillRect(x, r.top(), 1, 1, colour);
    p.fillRect(x, r.bottom(), 1, 1, colour);
  }
  for (int y = r.top(); y <= r.bottom(); y += 2) {
    p.fillRect(r.left(), y, 1, 1, colour);
    p.fillRect(r.right(), y, 1, 1, colour);
  }
}

namespace {

int linesHeight(int lineSpacing, int height, qsizetype lines) {
  return int(lines - 1) * lineSpacing + height;
}

}  // namespace

int blockHeight(const QFontMetrics& metrics, qsizetype lines) {
  return linesHeight(metrics.lineSpacing(), metrics.height(), lines);
}

int blockHeight(const LaidCaption& laid) {
  return linesHeight(laid.lineSpacing, laid.height, qsizetype(laid.lines.size()));
}

QStringList breakAtSpaces(const QString& caption, const QFontMetrics& metrics, int width) {
  if (metrics.horizontalAdvance(caption) <= width) return {caption};
  QStringList lines;
  QString line;
  for (const QString& word : caption.split(u' ', Qt::SkipEmptyParts)) {
    const QString longer = line.isEmpty() ? word : line + u' ' + word;
    if (line.isEmpty() || metrics.horizontalAdvance(longer) <= width) {
      line = longer;
    } else {
      lines << line;
      line = word;
    }
  }
  if (!line.isEmpty() || lines.isEmpty()) lines << line;
  return lines;
}

}  // namespace ui
