// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// The display poller Timer3: shows the supply type, leaves the choice page, re-shows the base
// picture of the supply type (the lowest of its stack, so harmless) and shows the about panel.
#include "logic/simulateur.h"

namespace sim {

void Simulateur::Timer3_Timer() {
  if (etat == 1) {
    if (typealim == 2) {
      Label3.Caption = "Bipolaire";
      pagechoix.Visible = false;
      Picture10.Visible = true;
      Picture1.Visible = false;
    }
    if (typealim == 1) {
      Label3.Caption = "Unipolaire";
      pagechoix.Visible = false;
      Picture1.Visible = true;
      Picture10.Visible = false;
    }
  }
  if (etat == 2) {
    Picture9.Visible = true;
    etat = 1;
  }
}

}  // namespace sim
