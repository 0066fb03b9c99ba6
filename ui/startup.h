// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's start: checks for a display, creates the application and the one window
// Simulateur, and runs the event loop until "Quitter" or the window is closed.
namespace ui {

// Runs the program: 0 once it has ended normally, 1 after one line on standard error when there
// is no display to open or an embedded file cannot be read. Never aborts.
int run(int argc, char** argv);

}  // namespace ui
