// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// simulateur: the teaching simulator of a two-phase stepper motor, in its one window.
#include "ui/startup.h"

int main(int argc, char** argv) {
  return ui::run(argc, argv);
}
