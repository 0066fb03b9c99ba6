// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// simulateur-layout: prints the places of the stored form for the scripts that drive the real
// window, so that they click and look where the form says rather than at copied numbers.
#include <iostream>

#include "form/layout.h"

// One line a box, "name left top width height" in twips from the client area's top-left corner:
// first the client area itself, named after the form, then every control that takes a place.
int main() {
  std::cout << "Simulateur 0 0 " << form::kClientWidth << ' ' << form::kClientHeight << '\n';
  for (const form::Control& c : form::kControls) {
    if (c.kind == form::Kind::Timer) continue;
    std::cout << c.name << ' ' << c.Left << ' ' << c.Top << ' ' << c.Width << ' ' << c.Height
              << '\n';
  }
  return std::cout.flush() ? 0 : 1;
}
