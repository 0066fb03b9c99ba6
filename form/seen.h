// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "logic/simulateur.h"

// What a sighted user sees of the motor, the same for every binding: which step picture is seen
// in the main area, which pictures a screen reader is to be shown, and whether the motor steps.
namespace form {

// The point of the main area, left of the about panel, whose seen layer is the main area's for
// the screen reader, in twips from the client area's top-left corner.
inline constexpr int kMainAreaProbeX = 300, kMainAreaProbeY = 300;

// The step picture seen in the main area (beside the about panel, so that "?" does not cover
// it), or an empty name when the choice page or no step picture is seen there.
std::string_view seenStep(const sim::Simulateur& form);

// The layer seen in the main area beside the about panel (a step picture or the choice page),
// or an empty name when none is.
std::string_view seenInMainArea(const sim::Simulateur& form);

// True when a screen reader is to report the picture box as showing: the seen step picture, and
// the choice page, the about panel and the photo while they are visible. A step picture hidden
// under others is not shown, although its Visible is true.
bool shownToReader(const sim::Simulateur& form, std::string_view box);

// True for the sixteen step pictures, not the choice page, the about panel or the photo.
bool isStepPicture(std::string_view box);

// True while one of the four stepping timers ticks.
bool stepping(const sim::Simulateur& form);

}  // namespace form
