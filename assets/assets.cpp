// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets.h"

#include <algorithm>

namespace assets {

namespace {

// Searches the embedded table linearly for an exact, case-sensitive match and takes the first one.
// A missing name gives null, which find turns into an empty span.
const Asset* named(std::string_view name) {
  const auto files = all();
  const auto found =
      std::find_if(files.begin(), files.end(), [&](const Asset& a) { return a.name == name; });
  return found == files.end() ? nullptr : &*found;
}

}  // namespace

std::span<const unsigned char> find(std::string_view name) {
  const Asset* a = named(name);
  return a ? a->bytes : std::span<const unsigned char>{};
}

}  // namespace assets
