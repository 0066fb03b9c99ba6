// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

#include <array>

// The named colours of the pictures. The step pictures and the choice page use these alone.
namespace palette {

inline constexpr QRgb white = qRgb(255, 255, 255);
inline constexpr QRgb black = qRgb(0, 0, 0);
inline constexpr QRgb red = qRgb(255, 0, 0);
inline constexpr QRgb blue = qRgb(0, 0, 255);
inline constexpr QRgb maroon = qRgb(128, 0, 0);
inline constexpr QRgb cyan = qRgb(0, 255, 255);
inline constexpr QRgb grey = qRgb(128, 128, 128);
inline constexpr QRgb silver = qRgb(192, 192, 192);
inline constexpr QRgb yellow = qRgb(255, 255, 0);
inline constexpr QRgb peach = qRgb(255, 200, 152);
inline constexpr QRgb magenta = qRgb(200, 0, 144);

// The one colour table of the sixteen step pictures and of pagechoix: black first (it is the
// background index), then the other named colours; the entries no pixel uses stay black.
inline constexpr std::array<QRgb, 256> table = [] {
  std::array<QRgb, 256> entries{};
  entries.fill(black);
  const std::array named{black, white,  red,    blue,  maroon, cyan,
                         grey,  silver, yellow, peach, magenta};
  for (std::size_t i = 0; i < named.size(); ++i) entries[i] = named[i];
  return entries;
}();

}  // namespace palette
