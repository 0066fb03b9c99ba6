// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

#include "logic/simulateur.h"

namespace sim {

// How an event procedure is run on the form.
using Run = void (*)(Simulateur&);

// One event procedure of the form, known by its name.
struct Procedure {
  std::string_view name;
  Run run;
};

// The twelve event procedures. "Alimentation" is element 2 of its menu array, hence its index.
inline constexpr std::array<Procedure, 12> kProcedures = {{
    {"Command1_Click", [](Simulateur& f) { f.Command1_Click(); }},
    {"Command4_Click", [](Simulateur& f) { f.Command4_Click(); }},
    {"Command2_Click", [](Simulateur& f) { f.Command2_Click(); }},
    {"alim_Click", [](Simulateur& f) { f.alim_Click(2); }},
    {"Unipolaire_Click", [](Simulateur& f) { f.Unipolaire_Click(); }},
    {"bipolaire_Click", [](Simulateur& f) { f.bipolaire_Click(); }},
    {"m2_Click", [](Simulateur& f) { f.m2_Click(); }},
    {"Timer1_Timer", [](Simulateur& f) { f.Timer1_Timer(); }},
    {"Timer2_Timer", [](Simulateur& f) { f.Timer2_Timer(); }},
    {"Timer4_Timer", [](Simulateur& f) { f.Timer4_Timer(); }},
    {"Timer5_Timer", [](Simulateur& f) { f.Timer5_Timer(); }},
    {"Timer3_Timer", [](Simulateur& f) { f.Timer3_Timer(); }},
}};

// The procedure with that name, or nullptr.
const Procedure* findProcedure(std::string_view name);

// The procedure with that name, found while compiling: a name that is none does not compile.
consteval Run procedureNamed(std::string_view name) {
  for (const Procedure& p : kProcedures) {
    if (p.name == name) return p.run;
  }
  throw "no event procedure of that name";
}

// Runs the tick procedure of timer n (1 .. 5).
void tick(Simulateur& form, int n);

// After a procedure returns, applies its timer stores as the run-time must: restart(n, Interval)
// for a timer whose count starts again, stop(n) for one that no longer runs. A timer whose
// stores left Enabled and Interval as they were keeps its count.
template <class Restart, class Stop>
void settleTimers(Simulateur& form, Restart restart, Stop stop) {
  for (int n = 1; n <= 5; ++n) {
    Timer& t = form.timer(n);
    if (!t.takeRestart()) continue;
    if (t.running()) {
      restart(n, t.Interval());
    } else {
      stop(n);
    }
  }
}

}  // namespace sim
