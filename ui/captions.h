// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QRect>
#include <QStringList>

#include <Qt>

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

// The height of a block of that many lines in the font of metrics.
int blockHeight(const QFontMetrics& metrics, qsizetype lines);

// The focus as the window system shows it: a rectangle of alternate dots in the colour given.
void drawFocusDots(QPainter& p, const QRect& r, const QColor& colour);

}  // namespace ui
