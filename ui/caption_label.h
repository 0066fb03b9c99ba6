// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QLabel>

#include "form/layout.h"
#include "ui/captions.h"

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

  // The width that the caption is broken into lines for: the label's inside its border.
  int captionWidth() const;
  // How the caption's lines are aligned across.
  Qt::Alignment across() const { return across_; }
  // Draws the caption as laid out ahead whenever it is the one shown at the label's width, rather
  // than laying it out again; laid must outlive the label, or be taken back with nullptr.
  void takeLaid(const LaidCaption* laid) { laid_ = laid; }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // With AutoSize, the size that fits the caption; nothing otherwise.
  void fit();

  // The area inside the border, where the caption is drawn.
  QRect captionArea() const;

  const form::Control& stored_;
  const LaidCaption* laid_ = nullptr;
  Qt::Alignment across_;
  bool border_;
  QColor borderColour_;
};

}  // namespace ui
