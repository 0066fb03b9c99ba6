// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// The GIF encoder refuses what the pictures must never hold, so that the build fails instead of
// embedding a wrong picture; and the table of a picture's own colours starts with its darkest.

#include <gtest/gtest.h>

#include <QImage>

#include <stdexcept>

#include "assets/gif.h"
#include "assets/palette.h"

namespace {

QImage filled(int width, int height, QRgb colour) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

TEST(GifEncoder, RefusesAColourOutsideTheTable) {
  QImage image = filled(8, 8, palette::white);
  image.setPixel(3, 5, qRgb(254, 255, 255));
  try {
    encode::gif(image, palette::table);
    FAIL() << "an off-table colour was encoded";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("(3,5)"), std::string::npos) << error.what();
  }
}

TEST(GifEncoder, RefusesATransparentPixel) {
  QImage image(4, 4, QImage::Format_ARGB32);
  image.fill(palette::black);
  image.setPixel(1, 1, qRgba(0, 0, 0, 0));
  EXPECT_THROW(encode::gif(image, palette::table), std::runtime_error);
}

TEST(GifEncoder, RoundTripsThroughQtsReader) {
  QImage image = filled(17, 9, palette::white);
  image.setPixel(0, 0, palette::maroon);
  image.setPixel(16, 8, palette::blue);
  const QImage back =
      QImage::fromData(encode::gif(image, palette::table), "GIF").convertToFormat(image.format());
  EXPECT_EQ(back, image);
}

TEST(OwnColours, PutsTheDarkestFirstAndPadsWithIt) {
  QImage image = filled(4, 4, qRgb(250, 250, 240));
  image.setPixel(0, 0, qRgb(30, 28, 26));
  image.setPixel(1, 0, qRgb(90, 90, 90));
  const auto table = encode::ownColours(image);
  EXPECT_EQ(table[0], qRgb(30, 28, 26));
  EXPECT_EQ(table[1], qRgb(90, 90, 90));
  EXPECT_EQ(table[2], qRgb(250, 250, 240));
  EXPECT_EQ(table[255], qRgb(30, 28, 26));
}

TEST(OwnColours, RefusesMoreThan256Colours) {
  QImage image(257, 1, QImage::Format_RGB32);
  for (int x = 0; x < 257; ++x) image.setPixel(x, 0, qRgb(x % 256, x / 256, 0));
  EXPECT_THROW(encode::ownColours(image), std::runtime_error);
}

}  // namespace
