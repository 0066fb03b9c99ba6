// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// simulateur-layout: prints the places of the stored form for the scripts and page tests that
// drive the real window or the page, so that they click and look where the form says rather than
// at numbers of their own.
#include <algorithm>
#include <cstddef>
#include <iostream>
#include <span>
#include <string>
#include <string_view>

#include "assets/assets.h"
#include "form/seen.h"
#include "form/layout.h"

namespace {

// A rectangle in pixels of the client area.
struct Pixels {
  int x, y, width, height;
};

std::ostream& operator<<(std::ostream& out, const Pixels& r) {
  return out << ' ' << r.x << ' ' << r.y << ' ' << r.width << ' ' << r.height;
}

Pixels pixelsOf(int left, int top, int width, int height) {
  return {form::pixels(left), form::pixels(top), form::pixels(width), form::pixels(height)};
}

// The width and height of the embedded GIF of a picture box, from its logical screen descriptor.
Pixels pictureSize(std::string_view box) {
  const std::span<const unsigned char> gif = assets::find(std::string(box) + ".gif");
  if (gif.size() < 10) return {};
  const auto word = [&gif](std::size_t at) { return gif[at] | gif[at + 1] << 8; };
  return {0, 0, word(6), word(8)};
}

}  // namespace

// One line a box, "name" then four rectangles "x y width height", each from the client area's
// top-left corner: the box in twips as stored, the same in pixels, the inside of its frame in
// pixels (a picture box's; any other box's is the box itself) and, for a picture box, the part of
// its picture that it shows in pixels, from the inner corner and cut off at the inner edges.
// First the client area itself, named after the form, then every control that takes a place.
// Last, "probe x y x y": the point of the main area whose seen layer the presentation reads, in
// twips then in pixels.
int main() {
  const Pixels client = pixelsOf(0, 0, form::kClientWidth, form::kClientHeight);
  std::cout << "Simulateur 0 0 " << form::kClientWidth << ' ' << form::kClientHeight << client
            << client << '\n';
  for (const form::Control& c : form::kControls) {
    if (c.kind == form::Kind::Timer) continue;
    const Pixels box = pixelsOf(c.Left, c.Top, c.Width, c.Height);
    std::cout << c.name << ' ' << c.Left << ' ' << c.Top << ' ' << c.Width << ' ' << c.Height
              << box;
    if (c.kind == form::Kind::PictureBox) {
      const int frame = form::frameWidth(c.look);
      const Pixels inner{box.x + frame, box.y + frame, box.width - 2 * frame,
                         box.height - 2 * frame};
      const Pixels picture = pictureSize(c.name);
      std::cout << inner
                << Pixels{inner.x, inner.y, std::min(inner.width, picture.width),
                          std::min(inner.height, picture.height)};
    } else {
      std::cout << box;
    }
    std::cout << '\n';
  }
  std::cout << "probe " << form::kMainAreaProbeX << ' ' << form::kMainAreaProbeY << ' '
            << form::pixels(form::kMainAreaProbeX) << ' ' << form::pixels(form::kMainAreaProbeY)
            << '\n';
  return std::cout.flush() ? 0 : 1;
}
