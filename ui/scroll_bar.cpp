// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/scroll_bar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionSlider>
#include <QWheelEvent>

#include <array>
#include <cstdlib>
#include <utility>

#include "form/input.h"
#include "ui/captions.h"

namespace ui {
namespace {

// The toolkit's keys by the names the form's input rules give them.
struct KeyName {
  Qt::Key key;
  std::string_view name;
};
constexpr std::array<KeyName, 8> kKeyNames = {{
    {Qt::Key_Left, "Left"},
    {Qt::Key_Up, "Up"},
    {Qt::Key_Right, "Right"},
    {Qt::Key_Down, "Down"},
    {Qt::Key_PageUp, "PageUp"},
    {Qt::Key_PageDown, "PageDown"},
    {Qt::Key_Home, "Home"},
    {Qt::Key_End, "End"},
}};

}  // namespace

ScrollBar::ScrollBar(BarInput input, QWidget* parent)
    : QScrollBar(Qt::Horizontal, parent), input_(std::move(input)) {
  setFocusPolicy(Qt::StrongFocus);
  // The toolkit's own menu on a bar is English and not part of the form.
  setContextMenuPolicy(Qt::PreventContextMenu);
  repeat_.setTimerType(Qt::PreciseTimer);
  // The window gives it what it shows with its signals blocked: any other change of value comes
  // from outside, and is the form's to take.
  connect(this, &QAbstractSlider::valueChanged, this, [this](int value) { input_.set(value); });
  connect(&repeat_, &QTimer::timeout, this, [this] {
    repeat_.setInterval(form::kRepeatPeriod);
    if (!input_.repeat()) repeat_.stop();
  });
}

void ScrollBar::setValueWords(const QString& words) {
  // Read by a reader when it hears of the new value, which the bar has told before this.
  valueWords_ = words;
}

void ScrollBar::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers held = event->modifiers() & ~Qt::KeypadModifier;
  if ((held & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0) {
    for (const KeyName& k : kKeyNames) {
      if (k.key == event->key() && input_.key(k.name)) {
        event->accept();
        return;
      }
    }
  }
  // Any other key is the window's: the bar has no key rule of its own.
  event->ignore();
}

void ScrollBar::wheelEvent(QWheelEvent* event) {
  const QPoint turned = event->angleDelta();
  // The larger of the two turns; a turn to the left goes the way of a turn away from the user.
  const int delta = std::abs(turned.x()) > std::abs(turned.y()) ? turned.x() : turned.y();
  if (delta != 0) input_.wheel(event->inverted() ? -delta : delta);
  event->accept();
}

void ScrollBar::mousePressEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton || pressed_) return;
  pressed_ = true;
  const form::BarPart part = input_.press(int(event->position().x()));
  if (part == form::BarPart::Arrow || part == form::BarPart::Track) {
    repeat_.start(form::kRepeatDelay);
  } else if (part == form::BarPart::None) {
    endGesture();
  }
}

void ScrollBar::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  if (pressed_) input_.drag(int(event->position().x()));
}

void ScrollBar::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() == Qt::LeftButton) endGesture();
}

void ScrollBar::endGesture() {
  repeat_.stop();
  if (!pressed_) return;
  pressed_ = false;
  input_.release();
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
