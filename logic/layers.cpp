// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/layers.h"

namespace sim {

const Layer* seenLayer(const Simulateur& form, int x, int y) {
  for (const Layer& layer : kLayers) {
    if ((form.*layer.box).Visible && layer.rect.contains(x, y)) return &layer;
  }
  return nullptr;
}

}  // namespace sim
