// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollBar>
#include <QStringList>
#include <QWidget>

#include <array>
#include <map>

class QFontMetrics;

// The three kinds of control the form draws itself, so that they look the same whatever the
// user's style: picture boxes, labels and command buttons.
namespace ui {

// The lines of a caption broken at spaces so that each fits width; a word wider than width
// stands alone on its line. A caption that fits stays one line, trailing spaces included.
QStringList breakAtSpaces(const QString& caption, const QFontMetrics& metrics, int width);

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
  bool toldShown_ = false, toldVisible_ = false;  // what screen readers were last told
};

// A label: its background (palette Window), an optional single border, and its caption in its
// font and text colour (palette WindowText) from the top, broken at spaces, aligned across as
// stored. With AutoSize it takes the size that fits its caption, centred on its stored place,
// never smaller than the stored size (which fits the stored caption).
class CaptionLabel : public QLabel {
 public:
  CaptionLabel(const QString& caption, const QFont& font, Qt::Alignment across, bool border,
               bool autoSize, const QRect& stored, QWidget* parent);

  // Shows a new caption; with AutoSize the label is resized to fit it.
  void setCaption(const QString& caption);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Qt::Alignment across_;
  bool border_, autoSize_;
  QRect stored_;
  QColor borderColour_;
};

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

// The window's own look, the toolkit's Fusion style whatever the desktop's theme, where the form
// needs the window system's ways: the menu bar is reached by Alt alone, the entry that has the
// keyboard is highlighted as an opened one is, nothing is underlined, and a click in a scroll
// bar's track moves it by a page rather than to the click.
class FormStyle : public QProxyStyle {
 public:
  FormStyle();

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override;
};

}  // namespace ui
