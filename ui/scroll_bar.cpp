// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/scroll_bar.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionSlider>

#include "ui/captions.h"

namespace ui {

ScrollBar::ScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {
  setFocusPolicy(Qt::StrongFocus);
  // The toolkit's own menu on a bar is English and not part of the form.
  setContextMenuPolicy(Qt::PreventContextMenu);
}

void ScrollBar::setValueWords(const QString& words) {
  // Read by a reader when it hears of the new value, which the bar has told before this.
  valueWords_ = words;
}

void ScrollBar::keyPressEvent(QKeyEvent* event) {
  SliderAction action = SliderNoAction;
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
      action = SliderSingleStepSub;
      break;
    case Qt::Key_Right:
    case Qt::Key_Down:
      action = SliderSingleStepAdd;
      break;
    case Qt::Key_PageUp:
      action = SliderPageStepSub;
      break;
    case Qt::Key_PageDown:
      action = SliderPageStepAdd;
      break;
    case Qt::Key_Home:
      action = SliderToMinimum;
      break;
    case Qt::Key_End:
      action = SliderToMaximum;
      break;
    default:
      QScrollBar::keyPressEvent(event);
      return;
  }
  triggerAction(action);
  event->accept();
}

void ScrollBar::paintEvent(QPaintEvent* event) {
  QScrollBar::paintEvent(event);
  if (!hasFocus()) return;
  QStyleOptionSlider option;
  initStyleOption(&option);
  const QRect thumb =
      style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
  QPainter p(this);
  p.fillRect(thumb.adjusted(1, 1, -1, -1), palette().highlight());
  drawFocusDots(p, thumb.adjusted(2, 2, -3, -3), palette().color(QPalette::HighlightedText));
}

}  // namespace ui
