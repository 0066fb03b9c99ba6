// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// What the command line asks of the program: its help or its version, printed before any
// display is opened, or the chronogram opened beside the window at start. Any other argument is
// ignored.
namespace ui {

struct Arguments {
  bool chronogram = false;  // "--chronogramme": the window "Chronogramme" opens at start
  std::string print;        // "--help" or "--version": what to print, then end with status 0
};

// Reads the arguments after the program's name; the first "--help" or "--version" wins.
Arguments readArguments(int argc, const char* const* argv);

}  // namespace ui
