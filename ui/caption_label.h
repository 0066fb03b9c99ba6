// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QLabel>

#include "form/layout.h"

namespace ui {

// A label: its background (palette Window), an optional single border, and its caption in its
// font and text colour (palette WindowText) from the top, broken at spaces, aligned across as
// stored. With AutoSize it takes the size that fits its caption, centred on its stored place,
// never smaller than the stored size (which fits the stored caption), from when it is polished
// on its way to the screen: its font is measured no earlier.
class CaptionLabel : public QLabel {
 public:
  CaptionLabel(const form::Control& stored, const QFont& font, QWidget* parent);

  // Shows a new caption; with AutoSize the label is resized to fit it once polished.
  void setCaption(const QString& caption);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // With AutoSize, the size that fits the caption; nothing otherwise.
  void fit();

  const form::Control& stored_;
  Qt::Alignment across_;
  bool border_;
  QColor borderColour_;
};

}  // namespace ui
