// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "logic/runtime.h"

namespace sim {

// A picture box of the form, seen as one layer of the stack.
struct PictureBox {
  bool Visible = true;
  friend bool operator==(const PictureBox&, const PictureBox&) = default;
};

// A label of the form whose caption the procedures write.
struct Label {
  std::string_view Caption;
  friend bool operator==(const Label&, const Label&) = default;
};

// The form Simulateur: its three variables, the controls its procedures touch, and its twelve
// event procedures. Each procedure is a straight sequence of stores; none calls another.
class Simulateur {
 public:
  int pas = 0;       // step counter: 1 to 8 between ticks once "Lancer Démo" was clicked
  int typealim = 0;  // supply type: 1 unipolar, 2 bipolar
  int etat = 0;      // display state: 1 normal, 2 about panel requested

  Timer Timer1, Timer2, Timer3, Timer4, Timer5;
  ScrollBar HScroll1, HScroll2, HScroll3;
  Label Label3{"?"};

  // The nineteen layers, declared in stacking order, topmost first.
  PictureBox Picture18, Picture9, pagechoix;
  PictureBox Picture8, Picture7, Picture6, Picture5, Picture4, Picture3;
  PictureBox Picture17{false}, Picture16{false}, Picture15{false}, Picture14{false},
      Picture13{false}, Picture12{false}, Picture11{false}, Picture10{false};
  PictureBox Picture2, Picture1;

  // "Lancer Démo": gives the bars their ranges, starts the chosen pair and the poller.
  void Command1_Click();
  // "Stop" (also Esc): disables the four stepping timers.
  void Command4_Click();
  // "Quitter": asks the run-time to end the program at once.
  void Command2_Click();
  // Opening the menu "Alimentation": hides most step pictures and stops stepping.
  void alim_Click(int Index);
  // Menu item "Unipolaire".
  void Unipolaire_Click();
  // Menu item "Bipolaire".
  void bipolaire_Click();
  // Menu "?": requests the about panel and stops stepping.
  void m2_Click();
  // Unipolar forward step; passes the speed bar's period on to Timer5.
  void Timer1_Timer();
  // Bipolar forward step; passes the speed bar's period on to Timer4.
  void Timer2_Timer();
  // Bipolar reverse step.
  void Timer4_Timer();
  // Unipolar reverse step.
  void Timer5_Timer();
  // Display poller: mirrors typealim and etat into the window every 20 ms.
  void Timer3_Timer();

  // True once "Quitter" has run: the run-time must end the program and run nothing more.
  bool ended() const { return ended_; }

  // The step picture or photo box numbered n (1 .. 18).
  PictureBox& Picture(int n);

  // Timer n (1 .. 5).
  Timer& timer(int n);
  const Timer& timer(int n) const;

  friend bool operator==(const Simulateur&, const Simulateur&) = default;

 private:
  bool ended_ = false;
};

}  // namespace sim
