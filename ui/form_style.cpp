// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/form_style.h"

#include <QPalette>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <QStyleOptionSlider>

#include "form/input.h"

#include <iterator>

namespace ui {
namespace {

// A role's colour when active or inactive, and when disabled.
struct RoleColours {
  QPalette::ColorRole role;
  QRgb normal, disabled;
};

// Fusion's light palette as the toolkit gives it under no desktop theme. The toolkit's own
// follows a dark colour scheme when the desktop theme says it prefers one, which the stored
// form's colours were never chosen against.
constexpr RoleColours kFormPalette[] = {
    {QPalette::WindowText, 0xff000000, 0xffbebebe},
    {QPalette::Button, 0xffefefef, 0xffefefef},
    {QPalette::Light, 0xffffffff, 0xffffffff},
    {QPalette::Midlight, 0xffcacaca, 0xffcacaca},
    {QPalette::Dark, 0xff9f9f9f, 0xffbebebe},
    {QPalette::Mid, 0xffb8b8b8, 0xffb8b8b8},
    {QPalette::Text, 0xff000000, 0xffbebebe},
    {QPalette::BrightText, 0xffffffff, 0xffffffff},
    {QPalette::ButtonText, 0xff000000, 0xffbebebe},
    {QPalette::Base, 0xffffffff, 0xffefefef},
    {QPalette::Window, 0xffefefef, 0xffefefef},
    {QPalette::Shadow, 0xff767676, 0xffb1b1b1},
    {QPalette::Highlight, 0xff308cc6, 0xff919191},
    {QPalette::HighlightedText, 0xffffffff, 0xffffffff},
    {QPalette::Link, 0xff0000ff, 0xff0000ff},
    {QPalette::LinkVisited, 0xffff00ff, 0xffff00ff},
    {QPalette::AlternateBase, 0xfff7f7f7, 0xfff7f7f7},
    {QPalette::ToolTipBase, 0xffffffdc, 0xffffffdc},
    {QPalette::ToolTipText, 0xff000000, 0xff000000},
    {QPalette::PlaceholderText, 0x80000000, 0x80000000},
};
// Every role but NoRole, which names no colour.
static_assert(std::size(kFormPalette) == QPalette::NColorRoles - 1, "one row for every role");

}  // namespace

FormStyle::FormStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

QPalette FormStyle::standardPalette() const {
  QPalette palette;
  for (const RoleColours& c : kFormPalette) {
    const QColor normal = QColor::fromRgba(c.normal);
    palette.setColor(QPalette::Active, c.role, normal);
    palette.setColor(QPalette::Inactive, c.role, normal);
    palette.setColor(QPalette::Disabled, c.role, QColor::fromRgba(c.disabled));
  }
  return palette;
}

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
