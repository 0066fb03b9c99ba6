// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/caption_button.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "ui/captions.h"

namespace ui {

CaptionButton::CaptionButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {
  // QPushButton itself clicks on Enter only when it is default or auto-default; with both off,
  // keyPressEvent() alone decides what Enter does.
  setAutoDefault(false);
  setDefault(false);
}

void CaptionButton::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  // With no text in the option, the style draws the button without a caption, which is then drawn
  // below, broken into lines.
  option.text.clear();
  // The dotted rectangle below shows the focus, from the first frame and whatever the style.
  option.state &= ~(QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange);
  p.drawControl(QStyle::CE_PushButton, option);

  QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
  // While the button is pressed the caption moves by the style's shift; only its place changes,
  // not its width, so a caption laid out ahead still fits.
  if (option.state.testFlag(QStyle::State_Sunken)) {
    area.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                   style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
  }
  p.setPen(palette().color(QPalette::ButtonText));
  if (laid_ != nullptr && laid_->fits(text(), area.width())) {
    drawLaid(p, *laid_, area, area.top() + (area.height() - blockHeight(*laid_)) / 2,
             Qt::AlignHCenter);
  } else {
    const QFontMetrics metrics = fontMetrics();
    const QStringList lines = breakAtSpaces(text(), metrics, area.width());
    // Centres the block of lines: in an area 40 high, two lines of height 15 and spacing 16 take
    // 31, so they start 4 below its top.
    const int top = area.top() + (area.height() - blockHeight(metrics, lines.size())) / 2;
    drawLines(p, lines, area, top, Qt::AlignHCenter);
  }
  if (hasFocus())
    drawFocusDots(p, rect().adjusted(4, 4, -5, -5), palette().color(QPalette::ButtonText));
}

// Asks the style for the same rectangle as paintEvent(), so that a caption laid out for this width
// passes fits() there.
int CaptionButton::captionWidth() const {
  QStyleOptionButton option;
  initStyleOption(&option);
  return style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).width();
}

void CaptionButton::keyPressEvent(QKeyEvent* event) {
  // Enter on the keypad carries KeypadModifier, hence the mask. Auto-repeat is left out so that
  // holding the key clicks once; other keys, Space among them, go to the base class.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !event->isAutoRepeat()) {
    click();
    return;
  }
  QPushButton::keyPressEvent(event);
}

}  // namespace ui
