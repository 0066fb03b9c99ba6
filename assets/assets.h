// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string_view>

namespace assets {

// One file drawn (or, for the fonts, picked) at build time and embedded in the program.
struct Asset {
  std::string_view name;
  std::span<const unsigned char> bytes;
};

// Every embedded file: "Picture1.gif" .. "Picture18.gif", "pagechoix.gif", "simulateur.ico",
// and the window's fonts "SimulateurSans-Bold.ttf" and "SimulateurSans-BoldItalic.ttf".
std::span<const Asset> all();

// The bytes of the embedded file with that name, or an empty span when there is none.
std::span<const unsigned char> find(std::string_view name);

}  // namespace assets
