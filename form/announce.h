// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "simulateur.h"

// What a screen reader is told of the motor, the same for every binding: which step picture is
// seen in the main area, and when that is worth saying aloud.
namespace form {

// The shortest step period whose steps are each told; faster runs are told only when they stop.
inline constexpr int kToldPeriod = 1000;

// The step picture seen in the main area (beside the about panel, so that "?" does not cover
// it), or an empty name when the choice page or no step picture is seen there.
std::string_view seenStep(const sim::Simulateur& form);

// True while one of the four stepping timers ticks.
bool stepping(const sim::Simulateur& form);

// What is told once a procedure has left `after`, the form having been `before`: the seen
// step's name and description when stepping has just stopped, or when a step was just taken
// at a period of kToldPeriod or longer; empty when nothing is told.
std::string announcement(const sim::Simulateur& before, const sim::Simulateur& after);

}  // namespace form
