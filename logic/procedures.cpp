// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/procedures.h"

namespace sim {

const Procedure* findProcedure(std::string_view name) {
  for (const Procedure& p : kProcedures) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

void tick(Simulateur& form, int n) {
  // Timer1 .. Timer5 at 1 .. 5, found by name in the one table of procedures.
  static constexpr std::array<Run, 6> kTicks = {
      nullptr,
      procedureNamed("Timer1_Timer"),
      procedureNamed("Timer2_Timer"),
      procedureNamed("Timer3_Timer"),
      procedureNamed("Timer4_Timer"),
      procedureNamed("Timer5_Timer"),
  };
  if (n >= 1 && n <= 5) kTicks.at(n)(form);
}

}  // namespace sim
