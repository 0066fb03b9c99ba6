// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

namespace ui {

// The window's own look, the toolkit's Fusion style whatever the desktop's theme, where the form
// needs the window system's ways: the menu bar is reached by Alt alone, the entry that has the
// keyboard is highlighted as an opened one is, nothing is underlined, and a click in a scroll
// bar's track moves it by a page rather than to the click. Its colours are Fusion's light ones
// whatever the desktop's colour scheme.
class FormStyle : public QProxyStyle {
 public:
  FormStyle();

  // Fusion's light palette, every colour role of every group set, so that no colour of a dark or
  // light desktop theme fills one in.
  QPalette standardPalette() const override;

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override;
  // A scroll bar's arrows, track and thumb where the form's input rules put them, so that what
  // is drawn is where a press lands.
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                       const QWidget* widget) const override;
};

}  // namespace ui
