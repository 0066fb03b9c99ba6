// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QScrollBar>
#include <QString>

namespace ui {

// A horizontal scroll bar whose keys go the way its arrows do: Left and Up lower Value by
// SmallChange, Right and Down raise it, Page Up and Page Down move it by LargeChange, Home and
// End go to Min and Max. Its thumb is highlighted while it has the focus.
class ScrollBar : public QScrollBar {
 public:
  explicit ScrollBar(QWidget* parent);

  // What its value means, in words, as a screen reader is to read it.
  QString valueWords() const { return valueWords_; }
  // Gives the words of the value just set, which a screen reader reads as that value.
  void setValueWords(const QString& words);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QString valueWords_;
};

}  // namespace ui
