// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

#include "logic/simulateur.h"

namespace sim {

// A rectangle of the client area in twips: it holds x when Left <= x < Left + Width.
struct Rect {
  int Left, Top, Width, Height;
  constexpr bool contains(int x, int y) const {
    return Left <= x && x < Left + Width && Top <= y && y < Top + Height;
  }
};

// One picture box seen as a layer: its name, its flag in the form, its rectangle.
struct Layer {
  std::string_view name;
  PictureBox Simulateur::*box;
  Rect rect;
};

using F = Simulateur;

// The layer stack in the order the form stores its picture boxes: first stored is topmost.
inline constexpr std::array<Layer, 19> kLayers = {{
    {"Picture18", &F::Picture18, {240, 6480, 735, 735}},
    {"Picture9", &F::Picture9, {600, 1200, 6975, 3975}},
    {"pagechoix", &F::pagechoix, {0, 0, 8055, 6375}},
    {"Picture8", &F::Picture8, {0, 0, 8055, 6375}},
    {"Picture7", &F::Picture7, {0, 0, 8055, 6375}},
    {"Picture6", &F::Picture6, {0, 0, 8055, 6375}},
    {"Picture5", &F::Picture5, {0, 0, 8055, 6375}},
    {"Picture4", &F::Picture4, {0, 0, 8055, 6375}},
    {"Picture3", &F::Picture3, {0, 0, 8055, 6375}},
    {"Picture17", &F::Picture17, {0, 0, 8055, 6375}},
    {"Picture16", &F::Picture16, {0, 0, 8055, 6375}},
    {"Picture15", &F::Picture15, {0, 0, 8055, 6375}},
    {"Picture14", &F::Picture14, {0, 0, 8055, 6375}},
    {"Picture13", &F::Picture13, {0, 0, 8055, 6375}},
    {"Picture12", &F::Picture12, {0, 0, 8055, 6375}},
    {"Picture11", &F::Picture11, {0, 0, 8055, 6375}},
    {"Picture10", &F::Picture10, {0, 0, 8055, 6255}},
    {"Picture2", &F::Picture2, {0, 0, 8055, 6375}},
    {"Picture1", &F::Picture1, {0, 0, 8055, 6375}},
}};

// The topmost visible layer whose rectangle holds the point, or nullptr where none is seen.
const Layer* seenLayer(const Simulateur& form, int x, int y);

// Calls visit(layer) for every visible layer, topmost first.
template <class Visit>
void forEachVisibleLayer(const Simulateur& form, Visit visit) {
  for (const Layer& layer : kLayers) {
    if ((form.*layer.box).Visible) visit(layer);
  }
}

}  // namespace sim
