// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>

#include "drawing.h"
#include "palette.h"

namespace draw {
namespace {

// A window sheet in slanted perspective: its top and bottom edges climb to the right in four
// steps, its sides are upright. Its shadow is the same sheet moved down to the right.
struct Sheet {
  int size;         // of the square image
  int left, right;  // the upright sides
  int top;          // top edge at the left side; it rises by 3 to the right side
  int height;       // from the top edge to the bottom edge in every column
  int titleRows;    // cyan title band under the top edge
  int shadingRows;  // silver under the title band
  QPoint shadow;    // offset of the shadow
};

constexpr Sheet large{32, 5, 22, 9, 17, 3, 2, {6, 3}};
constexpr Sheet small{16, 2, 11, 6, 7, 2, 1, {3, 1}};
constexpr int steps = 4;

enum class Part { none, outline, title, shading, inside };

// What the sheet shows at (x, y), the shadow aside.
Part sheetAt(const Sheet& s, int x, int y) {
  if (x < s.left || x > s.right) return Part::none;
  const int top = s.top - (x - s.left) * steps / (s.right - s.left + 1);
  const int bottom = top + s.height;
  if (y < top || y > bottom) return Part::none;
  if (y == top || y == bottom || x == s.left || x == s.right) return Part::outline;
  if (y <= top + s.titleRows) return Part::title;
  if (y <= top + s.titleRows + s.shadingRows) return Part::shading;
  return Part::inside;
}

// The shadow alternates its two colours like a chequerboard: in black and white it is dithered
// to read as grey.
struct Colours {
  QRgb outline, title, shading, inside;
  std::array<QRgb, 2> shadow;
};
constexpr Colours vga{
    palette::black, palette::cyan, palette::silver, palette::white, {palette::grey, palette::grey}};
constexpr Colours monochrome{palette::black,
                             palette::black,
                             palette::white,
                             palette::white,
                             {palette::black, palette::white}};

QImage drawSheet(const Sheet& s, const Colours& c) {
  QImage image(s.size, s.size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  for (int y = 0; y < s.size; ++y) {
    for (int x = 0; x < s.size; ++x) {
      switch (sheetAt(s, x, y)) {
        case Part::outline:
          image.setPixel(x, y, c.outline);
          break;
        case Part::title:
          image.setPixel(x, y, c.title);
          break;
        case Part::shading:
          image.setPixel(x, y, c.shading);
          break;
        case Part::inside:
          image.setPixel(x, y, c.inside);
          break;
        case Part::none:
          if (sheetAt(s, x - s.shadow.x(), y - s.shadow.y()) != Part::none)
            image.setPixel(x, y, c.shadow[(x + y) % 2]);
          break;
      }
    }
  }
  return image;
}

}  // namespace

IconImages icon() {
  return {drawSheet(large, vga), drawSheet(large, monochrome), drawSheet(small, vga)};
}

}  // namespace draw
