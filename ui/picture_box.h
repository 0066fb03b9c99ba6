// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QRegion>
#include <QWidget>

#include <array>
#include <map>

namespace ui {

// A picture box: a frame along the inside of its rectangle, its picture at full size (never
// scaled or smoothed) from the inner top-left corner and cut off at the inner edges, and the
// background (palette Window) wherever the picture does not reach. Opaque over its rectangle.
class PictureBoxWidget : public QWidget {
 public:
  enum class Frame { Sunken3D, Flat };

  // picture is Indexed8: it is kept with its colour table, a byte a pixel. A null picture shows
  // the background until setPicture() gives it one.
  PictureBoxWidget(QImage picture, Frame frame, QWidget* parent);
  ~PictureBoxWidget() override;
  PictureBoxWidget(const PictureBoxWidget&) = delete;
  PictureBoxWidget& operator=(const PictureBoxWidget&) = delete;
  PictureBoxWidget(PictureBoxWidget&&) = delete;
  PictureBoxWidget& operator=(PictureBoxWidget&&) = delete;

  // Gives the box its picture (Indexed8), decoded after the window was built.
  void setPicture(QImage picture);

  // The area inside the frame, where the picture's top-left corner lies.
  QRect innerRect() const;

  // Whether a sighted user sees some of the box now, rather than only boxes above it.
  bool seen() const { return seen_; }
  // Notes whether the box is seen, and tells screen readers whenever what shows to them changes.
  void setSeen(bool seen);

  // Whether the box keeps the focus while the running motor hides it: it is then drawn over its
  // siblings as its focus frame alone, without its picture or background, and the pointer goes
  // through it to what it covers. Let go, it goes back to its stored place among them, under
  // `above` (the control stored just before it; none: on top).
  void setHoldsFocus(bool holds, QWidget* above);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The part from of the picture in true colour, from the top-left of a buffer shared by all.
  const QImage& trueColour(const QRect& from) const;
  // Writes the picture's colours straight into the painter's true-colour raster image over
  // the painted region within part, whose picture origin is origin; false when the painter
  // draws elsewhere (another format, or a scale), where drawImage() must do.
  bool expandInto(QPainter& p, const QRegion& painted, const QRect& part, QPoint origin) const;
  // True when this box, painted whole where other was last painted whole, differs from it only
  // in its picture's pixels: same place, frame, background and picture size.
  bool sameButForPixels(const PictureBoxWidget& other) const;
  // Where this box's picture differs from other's, from the picture's top-left corner.
  const QRegion& differencesFrom(const PictureBoxWidget& other) const;

  QImage picture_;
  std::array<QRgb, 256> colours_{};
  Frame frame_;
  mutable std::map<qint64, QRegion> differences_;  // by the other picture's cache key
  bool seen_ = false;
  bool holdsFocus_ = false;
  bool toldShown_ = false, toldVisible_ = false;  // what screen readers were last told
};

}  // namespace ui
