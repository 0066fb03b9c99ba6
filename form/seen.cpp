// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/seen.h"

#include "logic/layers.h"

namespace form {

// Works by exclusion: a layer added to sim::kLayers counts as a step picture unless its name is
// listed here.
bool isStepPicture(std::string_view box) {
  if (box.empty() || box == "pagechoix" || box == "Picture9" || box == "Picture18") return false;
  for (const sim::Layer& layer : sim::kLayers) {
    if (layer.name == box) return true;
  }
  return false;
}

std::string_view seenInMainArea(const sim::Simulateur& form) {
  // The probe at (300, 300) lies left of Picture9, which starts at 600, and above Picture18, which
  // starts at 6480, so neither is ever the layer found.
  const sim::Layer* seen = sim::seenLayer(form, kMainAreaProbeX, kMainAreaProbeY);
  return seen != nullptr ? seen->name : std::string_view();
}

std::string_view seenStep(const sim::Simulateur& form) {
  const std::string_view seen = seenInMainArea(form);
  return isStepPicture(seen) ? seen : std::string_view();
}

bool shownToReader(const sim::Simulateur& form, std::string_view box) {
  // While the choice page is on top seenStep is empty, which matches no step picture.
  if (isStepPicture(box)) return box == seenStep(form);
  for (const sim::Layer& layer : sim::kLayers) {
    if (layer.name == box) return (form.*layer.box).Visible;
  }
  return false;
}

bool stepping(const sim::Simulateur& form) {
  // Timer3 is left out: its tick polls the display and advances no step.
  return form.Timer1.running() || form.Timer2.running() || form.Timer4.running() ||
         form.Timer5.running();
}

}  // namespace form
