// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QRect>
#include <QStringList>

#include <Qt>

#include <vector>

#include "form/layout.h"

class QFontMetrics;
class QPainter;

// How the form letters its captions and shows the focus, the same for every kind of control.
namespace ui {

// The lines of a caption broken at spaces so that each fits width; a word wider than width
// stands alone on its line. A caption that fits stays one line, trailing spaces included.
QStringList breakAtSpaces(const QString& caption, const QFontMetrics& metrics, int width);

// Draws the lines one under the other from top, each aligned across within the width of area.
void drawLines(QPainter& p, const QStringList& lines, const QRect& area, int top,
               Qt::Alignment across);

// A caption laid out ahead in its font for the width it is drawn in: its lines broken at spaces
// and shaped, with the measures of its font. Laid out on another thread, it is drawn with that
// thread's faces, the window's thread loading and shaping none; that thread keeps them until the
// caption is gone.
struct LaidCaption {
  // One line: its glyphs from its top-left corner, and its advance.
  struct Line {
    QList<QGlyphRun> glyphs;
    qreal advance = 0;
  };
  QString caption;
  int width = 0;
  int height = 0, lineSpacing = 0;  // the font's, as QFontMetrics gives them
  std::vector<Line> lines;

  // True when it was laid out for that caption in that width, so that it draws it.
  bool fits(const QString& shown, int across) const { return caption == shown && width == across; }
};

// The height of a block of that many lines in the font of metrics.
int blockHeight(const QFontMetrics& metrics, qsizetype lines);
// The height of the block of the laid caption's lines.
int blockHeight(const LaidCaption& laid);

// A caption shown at load, to be laid out ahead: its text, its stored font, its width and how its
// lines are aligned across.
struct CaptionAt {
  QString caption;
  form::Font font;
  int width;
  Qt::Alignment across;
};

// The caption laid out in font for width, as drawLines() draws breakAtSpaces()'s lines. May run
// on any thread.
LaidCaption layCaption(const QString& caption, const QFont& font, int width);

// Draws the laid lines as drawLines() draws them: from top, each aligned across within the width
// of area, pixel for pixel the same.
void drawLaid(QPainter& p, const LaidCaption& laid, const QRect& area, int top,
              Qt::Alignment across);

// Renders the laid caption's glyphs once where drawLaid() places them across the width, into the
// caches of the faces it was laid out in, so that drawing it later renders none. Runs on the
// thread that laid it out.
void renderGlyphs(const LaidCaption& laid, Qt::Alignment across);

// The focus as the window system shows it: a rectangle of alternate dots in the colour given.
void drawFocusDots(QPainter& p, const QRect& r, const QColor& colour);

}  // namespace ui
