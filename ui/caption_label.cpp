// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/caption_label.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>

#include "ui/captions.h"

namespace ui {

CaptionLabel::CaptionLabel(const QString& caption, const QFont& font, Qt::Alignment across,
                           bool border, bool autoSize, const QRect& stored, QWidget* parent)
    : QLabel(parent),
      across_(across),
      border_(border),
      autoSize_(autoSize),
      stored_(stored),
      borderColour_(QGuiApplication::palette().color(QPalette::WindowText)) {
  setFocusPolicy(Qt::NoFocus);
  setFont(font);
  setGeometry(stored_);
  setCaption(caption);
}

void CaptionLabel::setCaption(const QString& caption) {
  setText(caption);
  if (autoSize_) {
    const QFontMetrics metrics = fontMetrics();
    const int frame = border_ ? 1 : 0;
    // The bounding rectangle holds the overhang of an italic last letter; 2 pixels each side
    // keep the caption off the border.
    const int textWidth =
        std::max(metrics.horizontalAdvance(caption), metrics.boundingRect(caption).width());
    const int width = std::max(stored_.width(), textWidth + 2 * frame + 4);
    const int height = std::max(stored_.height(), metrics.height() + 2 * frame + 2);
    setGeometry(stored_.x() + (stored_.width() - width) / 2, stored_.y(), width, height);
  }
  update();
}

void CaptionLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  QRect area = rect();
  if (border_) {
    p.setPen(borderColour_);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    area.adjust(1, 1, -1, -1);
  }
  p.setFont(font());
  p.setPen(palette().color(QPalette::WindowText));
  drawLines(p, breakAtSpaces(text(), p.fontMetrics(), area.width()), area, area.top(), across_);
}

}  // namespace ui
