// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/arguments.h"

#include <string_view>

namespace ui {

// The loop ends as soon as print is filled, so arguments after a help or version request are never
// read: "--help --chronogramme" leaves chronogram false, while "--chronogramme --help" sets both
// fields.
Arguments readArguments(int argc, const char* const* argv) {
  Arguments out;
  for (int i = 1; i < argc && out.print.empty(); ++i) {
    // A null entry becomes an empty argument, which matches no option; a string_view must not be
    // built from a null pointer.
    const std::string_view argument = argv[i] != nullptr ? argv[i] : "";
    if (argument == "--chronogramme") out.chronogram = true;
    if (argument == "--version") out.print = "simulateur " SIMULATEUR_VERSION "\n";
    if (argument == "--help") {
      out.print =
          "Usage : simulateur [--chronogramme]\n"
          "Simulateur pédagogique d'un moteur pas à pas diphasé, en alimentation unipolaire ou\n"
          "bipolaire.\n"
          "\n"
          "  --chronogramme  ouvre aussi la fenêtre « Chronogramme » (F2 l'ouvre et la ferme)\n"
          "  --help          affiche cette aide et termine\n"
          "  --version       affiche la version et termine\n"
          "\n"
          "Tout autre argument est ignoré.\n";
    }
  }
  return out;
}

}  // namespace ui
