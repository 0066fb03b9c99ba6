// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "form/layout.h"

// How the user's input moves the form's scroll bars, the same in every binding: which key does
// what on a focused bar, how far a wheel notch moves it, how a held arrow or track repeats, and
// where a bar's arrows, track and thumb lie, from which a pointer's place on the bar is read.
namespace form {

// A move of a scroll bar in the form's terms: by its SmallChange or LargeChange, or to an end.
enum class BarMove { SmallDown, SmallUp, LargeDown, LargeUp, ToMin, ToMax };

// A key on a focused scroll bar and the move it makes. Left and Up go the way of the left
// arrow, Right and Down the way of the right one.
struct BarKey {
  std::string_view key;  // the key's name, as a binding reports it
  BarMove move;
};

// clang-format off
inline constexpr std::array<BarKey, 8> kBarKeys = {{
    // key        move
    {"Left",     BarMove::SmallDown},
    {"Up",       BarMove::SmallDown},
    {"Right",    BarMove::SmallUp},
    {"Down",     BarMove::SmallUp},
    {"PageUp",   BarMove::LargeDown},
    {"PageDown", BarMove::LargeUp},
    {"Home",     BarMove::ToMin},
    {"End",      BarMove::ToMax},
}};
// clang-format on

// The move a key makes on a focused bar, or none for a key the bar does not take.
constexpr std::optional<BarMove> barMoveOf(std::string_view key) {
  for (const BarKey& k : kBarKeys) {
    if (k.key == key) return k.move;
  }
  return std::nullopt;
}

// The mouse wheel: a notch is kWheelNotch units of the wheel's turn (a toolkit's eighths of a
// degree, 15 degrees a notch) and moves the bar by kWheelSmallChanges times its SmallChange, never
// more than its LargeChange. Turning the wheel towards the user moves the bar up.
inline constexpr int kWheelNotch = 120;
inline constexpr int kWheelSmallChanges = 3;

// A held arrow or track repeats its move after kRepeatDelay ms, then every kRepeatPeriod ms,
// until the pointer is released (or, on the track, the thumb has reached the pointer).
inline constexpr int kRepeatDelay = 500;
inline constexpr int kRepeatPeriod = 50;

// The arrows are at most kArrowWidth pixels wide, and never more than a quarter of the bar; the
// thumb is never narrower than kThumbMin pixels, nor wider than the track.
inline constexpr int kArrowWidth = 15;
inline constexpr int kThumbMin = 20;

// A finger is broader than a mouse's point: for a coarse pointer, a press takes each arrow over
// at least kCoarseArrowHit of the page's pixels (CSS pixels) from the bar's end, however large
// the form is drawn; the extra is taken from the track's end, the thumb's part there included,
// and nothing drawn changes. A binding passes it on in form pixels at its scale.
inline constexpr int kCoarseArrowHit = 24;

// The parts of a horizontal scroll bar, in pixels from its left edge.
struct BarGeometry {
  int width = 0;       // the whole bar
  int arrow = 0;       // each arrow button's width, at either end
  int thumbLeft = 0;   // the thumb's left edge
  int thumbWidth = 0;  // the thumb's width
  // The track lies between the arrows.
  constexpr int trackLeft() const { return arrow; }
  constexpr int trackWidth() const { return width - 2 * arrow; }
  // How far from its end of the bar a press takes each arrow, for a pointer that needs at least
  // `least` pixels: the drawn arrow, or more, never past the bar's middle.
  constexpr int arrowHit(int least) const {
    if (least <= arrow) return arrow;
    return least < width / 2 ? least : width / 2;
  }
  friend bool operator==(const BarGeometry&, const BarGeometry&) = default;
};

// Where the parts of a bar `width` pixels wide lie for that range, LargeChange and value.
constexpr BarGeometry barGeometry(int width, int min, int max, int large, int value) {
  BarGeometry g;
  g.width = width;
  g.arrow = width / 4 < kArrowWidth ? width / 4 : kArrowWidth;
  const int track = g.trackWidth();
  const long long range = (long long)max - min;
  // The thumb's share of the track is LargeChange's share of the range and one page.
  const long long share =
      range + large > 0 ? ((long long)track * large * 2 + (range + large)) / (2 * (range + large))
                        : track;
  g.thumbWidth = int(share < kThumbMin ? kThumbMin : share > track ? track : share);
  if (g.thumbWidth > track) g.thumbWidth = track;
  const long long travel = track - g.thumbWidth;
  const long long offset =
      range > 0 ? ((long long)(value - min) * travel * 2 + range) / (2 * range) : 0;
  g.thumbLeft = g.arrow + int(offset);
  return g;
}

// The stored width in pixels of bar n (1 .. 3).
constexpr int barWidth(int n) {
  const Control* c = n >= 1 && n <= int(kBars.size()) ? findControl(kBars.at(n - 1).name) : nullptr;
  return c != nullptr ? pixels(c->Width) : 0;
}

}  // namespace form
