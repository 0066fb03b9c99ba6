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
  switch (n) {
    case 1:
      form.Timer1_Timer();
      break;
    case 2:
      form.Timer2_Timer();
      break;
    case 3:
      form.Timer3_Timer();
      break;
    case 4:
      form.Timer4_Timer();
      break;
    case 5:
      form.Timer5_Timer();
      break;
    default:
      break;
  }
}

}  // namespace sim
