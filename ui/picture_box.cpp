// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/picture_box.h"

#include <qdrawutil.h>
#include <QAccessible>
#include <QBackingStore>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <utility>
#include <vector>

#include "form/layout.h"
#include "ui/accessible.h"
#include "ui/captions.h"

namespace ui {
namespace {

// The box last painted whole into a window's raster image, and that image: the pixels there are
// that box's until another box paints over them. One thread paints, one box at a time.
struct Held {
  const PictureBoxWidget* box = nullptr;
  const QPaintDevice* device = nullptr;
  bool focused = false;  // its focus dots were drawn over it
};
Held held;

// Tiles of the regions where two step pictures differ: a step changes a few switches, windings
// and the rotor, some thousands of pixels, and a region of many one-pixel rectangles would cost
// more to clip to than the pixels it saves.
constexpr int kTile = 16;

}  // namespace

PictureBoxWidget::PictureBoxWidget(QImage picture, Frame frame, QWidget* parent)
    : QWidget(parent), frame_(frame) {
  setPicture(std::move(picture));
  // Every pixel of the rectangle is painted, so the layers below need no painting there.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
}

PictureBoxWidget::~PictureBoxWidget() {
  if (held.box == this) held = {};
}

void PictureBoxWidget::setPicture(QImage picture) {
  if (held.box == this) held = {};
  differences_.clear();
  picture_ = std::move(picture);
  const QList<QRgb> table = picture_.colorTable();
  colours_.fill(qRgb(0, 0, 0));
  std::copy_n(table.begin(), std::min<qsizetype>(table.size(), 256), colours_.begin());
  // A box covered by the layers above it is painted when it next comes into view.
  if (isVisible() && !visibleRegion().isEmpty()) update();
}

bool PictureBoxWidget::expandInto(QPainter& p, const QRegion& painted, const QRect& part,
                                  QPoint origin) const {
  QPaintDevice* device = p.paintEngine() ? p.paintEngine()->paintDevice() : nullptr;
  if (device == nullptr || device->devType() != QInternal::Image) return false;
  auto* target = static_cast<QImage*>(device);
  const QImage::Format format = target->format();
  if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
      format != QImage::Format_ARGB32_Premultiplied) {
    return false;
  }
  const QTransform to = p.deviceTransform();
  if (to.type() > QTransform::TxTranslate || target->devicePixelRatio() != 1.0) return false;
  const QPoint offset(qRound(to.dx()), qRound(to.dy()));
  // Read-only access does not detach the backing store's image; the painter owns it for now.
  auto* bits = const_cast<uchar*>(std::as_const(*target).constBits());
  const qsizetype stride = target->bytesPerLine();
  const QRect bounds = target->rect().translated(-offset);
  const QRegion area = painted & part & bounds;
  for (const QRect& r : area) {
    for (int y = r.top(); y <= r.bottom(); ++y) {
      const uchar* index = picture_.constScanLine(y - origin.y()) + (r.left() - origin.x());
      auto* pixel =
          reinterpret_cast<QRgb*>(bits + (y + offset.y()) * stride) + r.left() + offset.x();
      for (int x = 0; x < r.width(); ++x) pixel[x] = colours_[index[x]];
    }
  }
  return true;
}

const QImage& PictureBoxWidget::trueColour(const QRect& from) const {
  // One buffer for every box: the pictures are painted one at a time on the form's one thread.
  static QImage buffer;
  if (buffer.width() < from.width() || buffer.height() < from.height()) {
    buffer = QImage(std::max(buffer.width(), from.width()),
                    std::max(buffer.height(), from.height()), QImage::Format_RGB32);
  }
  for (int y = 0; y < from.height(); ++y) {
    const uchar* index = picture_.constScanLine(from.y() + y) + from.x();
    auto* pixel = reinterpret_cast<QRgb*>(buffer.scanLine(y));
    for (int x = 0; x < from.width(); ++x) pixel[x] = colours_[index[x]];
  }
  return buffer;
}

bool PictureBoxWidget::sameButForPixels(const PictureBoxWidget& other) const {
  return &other != this && other.geometry() == geometry() && other.frame_ == frame_ &&
         !picture_.isNull() && !other.picture_.isNull() &&
         other.picture_.size() == picture_.size() &&
         other.palette().color(QPalette::Window) == palette().color(QPalette::Window) &&
         other.palette().color(QPalette::WindowText) == palette().color(QPalette::WindowText);
}

const QRegion& PictureBoxWidget::differencesFrom(const PictureBoxWidget& other) const {
  const auto [it, added] = differences_.try_emplace(other.picture_.cacheKey());
  if (!added) return it->second;
  const int w = picture_.width(), h = picture_.height();
  std::vector<bool> tiles(size_t((w + kTile - 1) / kTile));
  for (int top = 0; top < h; top += kTile) {
    std::fill(tiles.begin(), tiles.end(), false);
    for (int y = top; y < std::min(h, top + kTile); ++y) {
      const uchar* mine = picture_.constScanLine(y);
      const uchar* theirs = other.picture_.constScanLine(y);
      for (int x = 0; x < w; ++x) {
        if (colours_[mine[x]] != other.colours_[theirs[x]]) tiles[size_t(x / kTile)] = true;
      }
    }
    for (size_t t = 0; t < tiles.size(); ++t) {
      if (tiles[t]) it->second += QRect(int(t) * kTile, top, kTile, kTile) & picture_.rect();
    }
  }
  return it->second;
}

void PictureBoxWidget::setSeen(bool seen) {
  seen_ = seen;
  // Showing or hiding the box, the toolkit told a reader it shows or not, whether it is seen or
  // covered: what it tells is set right here, with both of the states it flips.
  const bool shown = isVisible() && seen;
  if (shown == toldShown_ && isVisible() == toldVisible_) return;
  toldShown_ = shown;
  toldVisible_ = isVisible();
  tellShown(this, shown);
}

void PictureBoxWidget::setHoldsFocus(bool holds, QWidget* above) {
  if (holds == holdsFocus_) return;
  holdsFocus_ = holds;
  setAttribute(Qt::WA_OpaquePaintEvent, !holds);
  setAttribute(Qt::WA_TransparentForMouseEvents, holds);
  if (holds || above == nullptr) {
    raise();
  } else {
    stackUnder(above);
  }
  update();
}

QRect PictureBoxWidget::innerRect() const {
  const int frame = form::frameWidth(frame_ == Frame::Flat ? form::kFrameFlat : form::kFrame3D);
  return rect().adjusted(frame, frame, -frame, -frame);
}

void PictureBoxWidget::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  if (holdsFocus_) {
    // Dots over the pictures below, whose pixels are then no longer theirs alone.
    held = {};
    if (hasFocus()) {
      p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
      drawFocusDots(p, innerRect().adjusted(2, 2, -3, -3), Qt::white);
    }
    return;
  }
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  const QRect inner = innerRect();
  const QRect shown(inner.topLeft(), picture_.size().boundedTo(inner.size()));
  const QPaintDevice* device = p.paintEngine() ? p.paintEngine()->paintDevice() : nullptr;
  QBackingStore* store = window()->backingStore();
  const bool onScreen = device != nullptr && store != nullptr && device == store->paintDevice();
  const bool whole = event->region() == QRegion(rect());
  // A step: the window's image holds the box painted whole here before, with the same frame
  // and strip and no focus dots, so only the tiles where the two pictures differ are written.
  if (onScreen && whole && held.device == device && held.box && !held.focused && !hasFocus() &&
      sameButForPixels(*held.box) &&
      expandInto(p, differencesFrom(*held.box).translated(shown.topLeft()), shown,
                 shown.topLeft())) {
    held.box = this;
    return;
  }
  if (onScreen) {
    if (whole) {
      held = {this, device, hasFocus()};
    } else if (held.box && held.box->geometry().intersects(geometry())) {
      held = {};
    }
  }
  // Only what the picture leaves uncovered gets the background: filling under it as well would
  // write every pixel of the box twice at each step.
  for (const QRect& strip : QRegion(rect()).subtracted(shown))
    p.fillRect(strip, palette().window());
  const QRect part = shown & event->rect();
  if (!part.isEmpty() && !expandInto(p, event->region(), part, shown.topLeft())) {
    const QRect from = part.translated(-shown.topLeft());
    p.drawImage(part.topLeft(), trueColour(from), QRect(QPoint(0, 0), from.size()));
  }
  if (frame_ == Frame::Flat) {
    // Filled strips stay on whole pixels at any scale, where a 1-pixel pen would spill inside.
    const QColor line = palette().color(QPalette::WindowText);
    const int w = width(), h = height();
    p.fillRect(0, 0, w, 1, line);
    p.fillRect(0, h - 1, w, 1, line);
    p.fillRect(0, 0, 1, h, line);
    p.fillRect(w - 1, 0, 1, h, line);
  } else {
    qDrawWinPanel(&p, rect(), palette(), true);
  }
  if (hasFocus()) {
    // Inverted dots, as the window system draws a focus rectangle: seen on white and on black.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    drawFocusDots(p, inner.adjusted(2, 2, -3, -3), Qt::white);
  }
}

}  // namespace ui
