// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// The demonstration commands: the three buttons and the menus "Alimentation" and "?".
#include "logic/simulateur.h"

namespace sim {

// Starts a run from step 1. typealim picks the timer pair, and with any value other than 1 or 2
// the four motor timers stay as they were, though pas and etat are still set.
void Simulateur::Command1_Click() {
  HScroll1.setLargeChange(100);
  HScroll1.setMax(2000);
  HScroll1.setMin(100);
  HScroll1.setSmallChange(20);
  HScroll2.setLargeChange(10);
  HScroll2.setMax(10);
  HScroll2.setMin(0);
  HScroll2.setSmallChange(10);
  HScroll3.setLargeChange(10);
  HScroll3.setMax(10);
  HScroll3.setMin(0);
  HScroll3.setSmallChange(10);
  if (typealim == 1) {
    Timer1.setEnabled(true);
    Timer2.setEnabled(false);
    Timer5.setEnabled(true);
    Timer4.setEnabled(false);
    Timer3.setInterval(20);
    // The clock applies timer stores after the procedure returns, so enabling before setting the
    // interval is harmless: started at 500 ms, Timer1 is first due at 1500.
    Timer1.setInterval(1000);
  }
  if (typealim == 2) {
    Timer2.setEnabled(true);
    Timer1.setEnabled(false);
    Timer4.setEnabled(true);
    Timer5.setEnabled(false);
    Timer3.setInterval(20);
    Timer2.setInterval(1000);
  }
  pas = 1;
  Picture9.Visible = false;
  Timer3.setInterval(20);
  etat = 1;
}

// Leaves pas, etat and the pictures alone, and Timer3 running.
void Simulateur::Command4_Click() {
  Timer1.setEnabled(false);
  Timer2.setEnabled(false);
  Timer4.setEnabled(false);
  Timer5.setEnabled(false);
}

void Simulateur::Command2_Click() {
  // Only raises a flag; SimulatedClock checks ended() before running another procedure or moving
  // to another tick.
  ended_ = true;
}

// Index is never read, so every value has the same effect.
void Simulateur::alim_Click([[maybe_unused]] int Index) {
  Picture3.Visible = false;
  Picture4.Visible = false;
  Picture5.Visible = false;
  Picture6.Visible = false;
  Picture7.Visible = false;
  Picture8.Visible = false;
  Picture10.Visible = false;
  Picture11.Visible = false;
  Picture12.Visible = false;
  Picture13.Visible = false;
  Picture14.Visible = false;
  Picture15.Visible = false;
  Picture16.Visible = false;
  Picture17.Visible = false;
  Timer1.setEnabled(false);
  Timer2.setEnabled(false);
  Timer4.setEnabled(false);
  Timer5.setEnabled(false);
}

void Simulateur::Unipolaire_Click() {
  // Starts no timer itself; Command1_Click reads the value.
  typealim = 1;
}

void Simulateur::bipolaire_Click() {
  typealim = 2;
}

void Simulateur::m2_Click() {
  etat = 2;
  Timer1.setEnabled(false);
  Timer2.setEnabled(false);
  Timer4.setEnabled(false);
  Timer5.setEnabled(false);
}

}  // namespace sim
