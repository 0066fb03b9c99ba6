// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>

namespace ui {

// A command button whose caption is broken at spaces into centred lines when it is wider than
// the button, so that no caption is ever cut off. Enter clicks it as Space does, and a dotted
// rectangle inside it shows the focus.
class CaptionButton : public QPushButton {
 public:
  CaptionButton(const QString& caption, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace ui
