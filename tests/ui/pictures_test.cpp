// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// Each picture box draws its frame and its picture at full size from the inner top-left corner,
// one picture pixel to one pixel, or at QT_SCALE_FACTOR=2 to an exact 2 x 2 block.
#include <QTest>

#include "form/layout.h"
#include "tests/ui/fixture.h"
#include "ui/picture_box.h"

class PicturesTest : public QObject {
  Q_OBJECT

 private slots:
  void pictureIsDrawnUnscaledFromTheInnerCorner_data();
  void pictureIsDrawnUnscaledFromTheInnerCorner();
};

void PicturesTest::pictureIsDrawnUnscaledFromTheInnerCorner_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("frame");
  QTest::addColumn<QSize>("shown");  // the part of the picture inside the frame
  QTest::newRow("the choice page: a strip of background below")
      << "pagechoix" << 2 << QSize(533, 419);
  QTest::newRow("Picture1 at load, under the choice page") << "Picture1" << 2 << QSize(533, 419);
  QTest::newRow("Picture8") << "Picture8" << 2 << QSize(533, 419);
  QTest::newRow("Picture10: its bottom 6 rows cut") << "Picture10" << 2 << QSize(533, 413);
  QTest::newRow("Picture17") << "Picture17" << 2 << QSize(533, 419);
  QTest::newRow("the about panel: flat frame, its right 2 columns cut")
      << "Picture9" << 1 << QSize(463, 263);
  QTest::newRow("the photo: a strip of background right and below")
      << "Picture18" << 2 << QSize(44, 44);
}

// Check every device pixel inside the frame: the picture where it reaches, else background.
void PicturesTest::pictureIsDrawnUnscaledFromTheInnerCorner() {
  QFETCH(QString, name);
  QFETCH(int, frame);
  QFETCH(QSize, shown);
  auto w = fixture::openWindow();
  ui::PictureBoxWidget* box = w->pictureBox(name.toStdString());
  QVERIFY(box);
  QCOMPARE(box->innerRect(), box->rect().adjusted(frame, frame, -frame, -frame));
  const QImage& picture = fixture::resources().pictures.find(name.toStdString())->second;
  const QRgb background = box->palette().color(QPalette::Window).rgb();

  const QPixmap grabbed = box->grab();
  const int scale = qRound(grabbed.devicePixelRatio());
  QCOMPARE(
      scale,
      qRound(qgetenv("QT_SCALE_FACTOR").isEmpty() ? 1.0 : qgetenv("QT_SCALE_FACTOR").toDouble()));
  const QImage image = grabbed.toImage().convertToFormat(QImage::Format_RGB32);
  QCOMPARE(image.size(), box->size() * scale);

  int pictured = 0;
  for (int y = frame * scale; y < (box->height() - frame) * scale; ++y) {
    for (int x = frame * scale; x < (box->width() - frame) * scale; ++x) {
      const int px = x / scale - frame, py = y / scale - frame;
      const bool onPicture = px < picture.width() && py < picture.height();
      const QRgb expected = onPicture ? picture.pixel(px, py) : background;
      if (image.pixel(x, y) != expected) {
        QFAIL(qPrintable(QString("device pixel %1,%2 (picture %3,%4) is %5, not %6")
                             .arg(x)
                             .arg(y)
                             .arg(px)
                             .arg(py)
                             .arg(image.pixel(x, y), 8, 16)
                             .arg(expected, 8, 16)));
      }
      if (onPicture) ++pictured;
    }
  }
  QCOMPARE(pictured, shown.width() * shown.height() * scale * scale);

  // The frame: a plain line for the about panel, else sunken (dark top-left, light bottom-right).
  const QColor topLeft = image.pixelColor(0, 0);
  const QColor bottomRight = image.pixelColor(image.width() - 1, image.height() - 1);
  if (frame == 1) {
    QCOMPARE(topLeft, box->palette().color(QPalette::WindowText));
    QCOMPARE(bottomRight, topLeft);
  } else {
    QVERIFY(topLeft.lightness() < QColor(background).lightness());
    QVERIFY(bottomRight.lightness() > topLeft.lightness());
  }
}

QTEST_MAIN(PicturesTest)
#include "pictures_test.moc"
