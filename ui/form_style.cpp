// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/form_style.h"

#include <QStyleFactory>
#include <QStyleOptionMenuItem>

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

}  // namespace ui
