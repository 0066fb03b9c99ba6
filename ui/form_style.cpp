// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/form_style.h"

#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <QStyleOptionSlider>

#include "form/input.h"

namespace ui {

FormStyle::FormStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void FormStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const {
  // The menu bar has the focus only from F10 or Alt until it is left: the entry under the
  // keyboard then looks opened, so that the focus shows. A mouse over the bar takes no focus.
  if (element == CE_MenuBarItem && widget != nullptr && widget->hasFocus() &&
      option->state.testFlag(State_Selected)) {
    if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
      QStyleOptionMenuItem shown(*item);
      shown.state |= State_Sunken;
      QProxyStyle::drawControl(element, &shown, painter, widget);
      return;
    }
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}

int FormStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* data) const {
  switch (hint) {
    case SH_MenuBar_AltKeyNavigation:
      return 1;
    case SH_UnderlineShortcut:
    case SH_ScrollBar_LeftClickAbsolutePosition:
      return 0;
    default:
      return QProxyStyle::styleHint(hint, option, widget, data);
  }
}

QRect FormStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                SubControl part, const QWidget* widget) const {
  const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
  if (control != CC_ScrollBar || bar == nullptr || bar->orientation != Qt::Horizontal) {
    return QProxyStyle::subControlRect(control, option, part, widget);
  }
  const QRect r = bar->rect;
  const form::BarGeometry g =
      form::barGeometry(r.width(), bar->minimum, bar->maximum, bar->pageStep, bar->sliderPosition);
  const int thumbRight = g.thumbLeft + g.thumbWidth;
  switch (part) {
    case SC_ScrollBarSubLine:
      return {r.left(), r.top(), g.arrow, r.height()};
    case SC_ScrollBarAddLine:
      return {r.left() + g.width - g.arrow, r.top(), g.arrow, r.height()};
    case SC_ScrollBarGroove:
      return {r.left() + g.trackLeft(), r.top(), g.trackWidth(), r.height()};
    case SC_ScrollBarSlider:
      return {r.left() + g.thumbLeft, r.top(), g.thumbWidth, r.height()};
    case SC_ScrollBarSubPage:
      return {r.left() + g.trackLeft(), r.top(), g.thumbLeft - g.trackLeft(), r.height()};
    case SC_ScrollBarAddPage:
      return {r.left() + thumbRight, r.top(), g.width - g.arrow - thumbRight, r.height()};
    default:
      return QProxyStyle::subControlRect(control, option, part, widget);
  }
}

}  // namespace ui
