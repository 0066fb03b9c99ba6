// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#include "procedures.h"

namespace sim {

const Procedure* findProcedure(std::string_view name) {
  for (const Procedure& p : kProcedures) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

void tick(Simulateur& form, int n) {
  // Timer1 .. Timer5 at 1 .. 5.
  static constexpr std::array<void (Simulateur::*)(), 6> kTicks = {
      nullptr,
      &Simulateur::Timer1_Timer,
      &Simulateur::Timer2_Timer,
      &Simulateur::Timer3_Timer,
      &Simulateur::Timer4_Timer,
      &Simulateur::Timer5_Timer,
  };
  if (n >= 1 && n <= 5) (form.*kTicks.at(n))();
}

}  // namespace sim
