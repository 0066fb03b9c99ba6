// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QScrollBar>
#include <QString>
#include <QTimer>

#include <functional>
#include <string_view>

#include "form/midend.h"

namespace ui {

// What a scroll bar hands on of the user's input, in the form's terms: the window gives each to
// the midend, which moves the bar and answers where it now stands.
struct BarInput {
  std::function<bool(std::string_view key)> key;  // a key by its name; true when the bar takes it
  std::function<void(int delta)> wheel;           // the wheel's turn, positive away from the user
  std::function<form::BarPart(int x)> press;      // a press x pixels from the left edge
  std::function<bool()> repeat;                   // the held press again; false: stop repeating
  std::function<void(int x)> drag;                // the pointer moved, pressed
  std::function<void()> release;                  // the pointer released
  std::function<void(int value)> set;             // a value set straight, as a reader sets it
};

// A horizontal scroll bar that decides nothing: its keys, wheel turns and presses go to the
// midend as they come, a held arrow or track repeats as the form's input rules say, and it shows
// the range, value and words it is given; a value set on it from outside (by a screen reader)
// is handed on too. Its thumb is highlighted while it has the focus.
class ScrollBar : public QScrollBar {
 public:
  ScrollBar(BarInput input, QWidget* parent);

  // What its value means, in words, as a screen reader is to read it.
  QString valueWords() const { return valueWords_; }
  // Gives the words of the value just set, which a screen reader reads as that value.
  void setValueWords(const QString& words);
  // The timer that repeats a held arrow or track: running while one is held, as the form's input
  // rules time it.
  QTimer* repeatTimer() { return &repeat_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // Ends a gesture under way: no repeat and no drag go on after it.
  void endGesture();

  BarInput input_;
  QTimer repeat_;
  bool pressed_ = false;
  QString valueWords_;
};

}  // namespace ui
