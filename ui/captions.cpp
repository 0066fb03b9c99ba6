// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/captions.h"

#include <QFontMetrics>
#include <QPainter>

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

int blockHeight(const QFontMetrics& metrics, qsizetype lines) {
  return int(lines - 1) * metrics.lineSpacing() + metrics.height();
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
