// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// The baseline of a step's cost: a minimal Qt Widgets program that shows a 533 x 419 picture
// and, every 100 ms on a precise timer, repaints it with the next of two step pictures, drawn
// from true-colour images made once. It stands at 700, 0, beside Simulateur's window. What
// Simulateur spends per step beyond it is what its model, its picture boxes and its wake-ups cost.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <array>
#include <string>

#include "assets/assets.h"

namespace {

QImage picture(const char* name) {
  const auto bytes = assets::find(std::string(name) + ".gif");
  return QImage::fromData(bytes.data(), int(bytes.size()), "GIF")
      .convertToFormat(QImage::Format_RGB32);
}

class Repainted : public QWidget {
 public:
  Repainted() : pictures_{picture("Picture1"), picture("Picture3")} {
    setFixedSize(pictures_[0].size());
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  void next() {
    shown_ ^= 1;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.drawImage(0, 0, pictures_.at(shown_));
  }

 private:
  std::array<QImage, 2> pictures_;
  int shown_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Repainted window;
  window.setWindowTitle("Image repeinte");
  // Beside Simulateur's window, which it is measured with at the same time, never over it.
  window.move(700, 0);
  window.show();
  QTimer timer;
  timer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer, &QTimer::timeout, &window, &Repainted::next);
  timer.start(100);
  return QApplication::exec();
}
