// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "steps.h"

// What each picture box shows, told to screen readers: the switch values, the poles and the
// direction of the rotor's N half, as drawn in the step pictures.
namespace form {

// A pole tip's letter: 's' (blue), 'n' (red) or '-' when its core carries no current.
using Pole = char;

// One step picture and what it shows; its switch values are those it is drawn from.
struct Step {
  std::string_view picture;
  int step;
  Pole upper, lower, left, right;
  int rotor;  // direction of the N half, degrees clockwise from up
};

// clang-format off
inline constexpr std::array<Step, 8> kUnipolarSteps = {{
    // picture   pas   haut bas  gauche droite  N
    {"Picture1", 1,    's', 'n', '-', '-',    0},
    {"Picture2", 2,    's', 'n', 's', 'n',  315},
    {"Picture3", 3,    '-', '-', 's', 'n',  270},
    {"Picture4", 4,    'n', 's', 's', 'n',  225},
    {"Picture5", 5,    'n', 's', '-', '-',  180},
    {"Picture6", 6,    'n', 's', 'n', 's',  135},
    {"Picture7", 7,    '-', '-', 'n', 's',   90},
    {"Picture8", 8,    's', 'n', 'n', 's',   45},
}};

inline constexpr std::array<Step, 8> kBipolarSteps = {{
    // picture    pas   haut bas  gauche droite  N
    {"Picture10", 1,    's', 'n', '-', '-',    0},
    {"Picture11", 2,    's', 'n', 's', 'n',  315},
    {"Picture12", 3,    '-', '-', 's', 'n',  270},
    {"Picture13", 4,    'n', 's', 's', 'n',  225},
    {"Picture14", 5,    'n', 's', '-', '-',  180},
    {"Picture15", 6,    'n', 's', 'n', 's',  135},
    {"Picture16", 7,    '-', '-', 'n', 's',   90},
    {"Picture17", 8,    's', 'n', 'n', 's',   45},
}};
// clang-format on

// Row i of a table of steps is row i of the switch values the pictures are drawn from.
template <std::size_t N>
constexpr bool sameRows(const std::array<Step, 8>& steps,
                        const std::array<assets::StepSwitches<N>, 8>& switches) {
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (steps.at(i).picture != switches.at(i).picture) return false;
  }
  return true;
}
static_assert(sameRows(kUnipolarSteps, assets::kUnipolarSwitches) &&
              sameRows(kBipolarSteps, assets::kBipolarSwitches));

// The rotor's direction in words, by angle of its N half.
struct Direction {
  int degrees;
  std::string_view words;
};

inline constexpr std::array<Direction, 8> kDirections = {{
    {0, "vers le haut"},
    {45, "vers le haut à droite"},
    {90, "vers la droite"},
    {135, "vers le bas à droite"},
    {180, "vers le bas"},
    {225, "vers le bas à gauche"},
    {270, "vers la gauche"},
    {315, "vers le haut à gauche"},
}};

// The three pictures that show no step, and the controls without a caption.
struct Named {
  std::string_view control;
  std::string_view name;
  std::string_view description;
};

inline constexpr std::array<Named, 6> kNamed = {{
    {"pagechoix", "Page de choix",
     "Page de choix : choisir l'alimentation dans le menu « Alimentation », puis lancer la "
     "démo ; croquis du moteur en alimentation unipolaire et bipolaire"},
    {"Picture9", "À propos", "À propos : Simulateur de Moteur Pas à Pas ; auteur LORVAND"},
    {"Picture18", "Photo du moteur", "Photo d'un moteur pas à pas"},
    {"HScroll1", "Vitesse", "Période des pas, de Rapide (100 ms) à Lent (2000 ms)"},
    {"HScroll2", "Mode PAS", "À gauche pas Entier, à droite 1/2 pas"},
    {"HScroll3", "SENS de rotation", "À gauche sens direct, à droite sens inverse"},
}};

// The accessible name of a control: its caption, or its name in words (UTF-8).
std::string accessibleName(std::string_view control);

// The accessible description of a picture box or scroll bar (UTF-8), empty for other controls.
std::string accessibleDescription(std::string_view control);

}  // namespace form
