// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/caption_label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

#include "ui/captions.h"

namespace ui {

// Keeps a reference to stored, which must outlive the label because fit() reads it again at each
// call. The border's colour is taken once from the application's palette, so a later change of the
// label's own palette recolours the caption and background but not the border.
CaptionLabel::CaptionLabel(const form::Control& stored, const QFont& font, QWidget* parent)
    : QLabel(parent),
      stored_(stored),
      across_(has(stored.look, form::kLeft) ? Qt::AlignLeft : Qt::AlignHCenter),
      border_(has(stored.look, form::kBorder)),
      borderColour_(QGuiApplication::palette().color(QPalette::WindowText)) {
  setFocusPolicy(Qt::NoFocus);
  setFont(font);
  setGeometry(form::pixels(stored.Left), form::pixels(stored.Top), form::pixels(stored.Width),
              form::pixels(stored.Height));
  setCaption(QString::fromUtf8(stored.Caption.data(), qsizetype(stored.Caption.size())));
}

void CaptionLabel::setCaption(const QString& caption) {
  setText(caption);
  // Before polishing only the text is kept, and event() fits it when the Polish event comes;
  // afterwards each new caption is fitted at once.
  if (testAttribute(Qt::WA_WState_Polished)) fit();
  update();
}

bool CaptionLabel::event(QEvent* event) {
  const bool taken = QLabel::event(event);
  if (event->type() == QEvent::Polish) fit();
  return taken;
}

void CaptionLabel::fit() {
  if (!has(stored_.look, form::kAutoSize)) return;
  // The stored size fits the stored caption: the label shown at load measures nothing.
  if (text() == QString::fromUtf8(stored_.Caption.data(), qsizetype(stored_.Caption.size()))) {
    setGeometry(form::pixels(stored_.Left), form::pixels(stored_.Top), form::pixels(stored_.Width),
                form::pixels(stored_.Height));
    return;
  }
  // The caption is measured as a single line. Both its advance and the width of its bounding
  // rectangle are passed on, as the two can differ.
  const QFontMetrics metrics = fontMetrics();
  const form::PixelRect r = form::autoSized(stored_, metrics.horizontalAdvance(text()),
                                            metrics.boundingRect(text()).width(), metrics.height());
  setGeometry(r.left, r.top, r.width, r.height);
}

QRect CaptionLabel::captionArea() const {
  // A border takes one pixel on each side: a bordered label 100 wide breaks its caption for 98.
  return border_ ? rect().adjusted(1, 1, -1, -1) : rect();
}

int CaptionLabel::captionWidth() const {
  return captionArea().width();
}

void CaptionLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  const QRect area = captionArea();
  if (border_) {
    p.setPen(borderColour_);
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's size, so a
    // 100 by 20 label needs a 99 by 19 rectangle to keep them visible.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
  p.setFont(font());
  p.setPen(palette().color(QPalette::WindowText));
  // The laid caption serves only while text and width both match; after a new caption or a resize,
  // the lines are broken again at each paint.
  if (laid_ != nullptr && laid_->fits(text(), area.width())) {
    drawLaid(p, *laid_, area, area.top(), across_);
    return;
  }
  drawLines(p, breakAtSpaces(text(), p.fontMetrics(), area.width()), area, area.top(), across_);
}

}  // namespace ui
