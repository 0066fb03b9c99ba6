// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>
#include <span>

#include "assets/drawing.h"
#include "assets/palette.h"

namespace draw {
namespace {

// A window sheet in slanted perspective: its top and bottom edges climb to the right in four
// steps, its sides are upright. Its shadow is the same sheet moved down to the right. Each size
// is drawn on its own pixel grid, with an outline and steps that grow with it, so that every
// size is as crisp as the 32-pixel image.
struct Sheet {
  int size;         // of the square image
  int left, right;  // the upright sides
  int top;          // top edge at the left side; it rises by 3 steps to the right side
  int height;       // from the top edge to the bottom edge in every column
  int titleRows;    // cyan title band under the top outline
  int shadingRows;  // silver under the title band
  QPoint shadow;    // offset of the shadow
  int line = 1;     // width of the outline, and the rise of each step
};

constexpr Sheet large{32, 5, 22, 9, 17, 3, 2, {6, 3}};
constexpr Sheet small{16, 2, 11, 6, 7, 2, 1, {3, 1}};
constexpr int steps = 4;

// The desktop's icon theme sizes: the icon resource's two, and four more drawn larger.
//                              size left right top height title shading shadow  line
constexpr std::array<Sheet, 6> themeSheets{{
    small,
    large,
    {48, 8, 34, 14, 26, 5, 3, {9, 5}, 2},
    {64, 10, 45, 18, 34, 6, 4, {12, 6}, 2},
    {128, 20, 91, 36, 68, 12, 8, {24, 12}, 4},
    {256, 40, 183, 72, 136, 24, 16, {48, 24}, 8},
}};

enum class Part { none, outline, title, shading, inside };

// The top edge in column x of the sheet.
int topAt(const Sheet& s, int x) {
  return s.top - (x - s.left) * steps / (s.right - s.left + 1) * s.line;
}

// What the sheet shows at (x, y), the shadow aside. A pixel of the sheet is outline when some
// pixel of the sheet's edge lies within the outline's width of it, across the steps as well.
Part sheetAt(const Sheet& s, int x, int y) {
  if (x < s.left || x > s.right) return Part::none;
  const int top = topAt(s, x);
  if (y < top || y > top + s.height) return Part::none;
  const int t = s.line;
  bool core = x - s.left >= t && s.right - x >= t;
  for (int near = x - t + 1; core && near <= x + t - 1; ++near) {
    const int nearTop = topAt(s, near);
    core = y - nearTop >= t && nearTop + s.height - y >= t;
  }
  if (!core) return Part::outline;
  if (y - top < t + s.titleRows) return Part::title;
  if (y - top < t + s.titleRows + s.shadingRows) return Part::shading;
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

std::span<const int> themeIconSizes() {
  static constexpr std::array<int, themeSheets.size()> sizes = [] {
    std::array<int, themeSheets.size()> out{};
    for (size_t i = 0; i < themeSheets.size(); ++i) out[i] = themeSheets[i].size;
    return out;
  }();
  return sizes;
}

QImage themeIcon(int size) {
  for (const Sheet& s : themeSheets) {
    if (s.size == size) return drawSheet(s, vga);
  }
  return {};
}

}  // namespace draw
