// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>

#include "ui/captions.h"

namespace ui {

// A command button whose caption is broken at spaces into centred lines when it is wider than
// the button, so that no caption is ever cut off. Enter clicks it as Space does, and a dotted
// rectangle inside it shows the focus.
class CaptionButton : public QPushButton {
 public:
  CaptionButton(const QString& caption, QWidget* parent);

  // The width that the caption is broken into lines for: the button's contents as its style
  // gives them.
  int captionWidth() const;
  // Draws the caption as laid out ahead whenever it is the one shown at the button's width,
  // rather than laying it out again; laid must outlive the button, or be taken back with nullptr.
  void takeLaid(const LaidCaption* laid) { laid_ = laid; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  const LaidCaption* laid_ = nullptr;
};

}  // namespace ui
