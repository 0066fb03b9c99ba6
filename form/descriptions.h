// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "form/switches.h"

// What each control and menu is called and what each picture box shows, told to screen readers
// in French: the step pictures' switch values, poles and rotor are derived from the very switch
// tables the pictures are drawn from.
namespace form {

// One step picture and what it shows, derived from its switch values.
struct Step {
  std::string_view picture;
  std::string_view supply;  // "unipolaire" or "bipolaire"
  int step;                 // 1 .. 8, the pas whose row shows it
  form::Poles poles;
  int rotor;  // direction of the N half, degrees clockwise from up
};

namespace detail {
template <std::size_t N, typename PolesOf>
constexpr void addSteps(std::array<Step, 16>& out, std::size_t from, std::string_view supply,
                        const std::array<form::StepSwitches<N>, 8>& table, PolesOf polesOf) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    const form::Poles poles = polesOf(table.at(i).values);
    out.at(from + i) = {table.at(i).picture, supply, int(i) + 1, poles, form::northDegrees(poles)};
  }
}
constexpr std::array<Step, 16> steps() {
  std::array<Step, 16> out{};
  addSteps(out, 0, "unipolaire", form::kUnipolarSwitches, form::unipolarPoles);
  addSteps(out, 8, "bipolaire", form::kBipolarSwitches, form::bipolarPoles);
  return out;
}
}  // namespace detail

// The sixteen step pictures, unipolar Picture1 .. Picture8 then bipolar Picture10 .. Picture17.
inline constexpr std::array<Step, 16> kSteps = detail::steps();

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

// The controls and menus whose name is not their caption (the pictures that show no step, the
// scroll bars, the menu titles "?" and the empty one), with what they show or do.
struct Named {
  std::string_view control;
  std::string_view name;
  std::string_view description;
};

inline constexpr std::array<Named, 8> kNamed = {{
    {"pagechoix", "Page de choix",
     "Choisir l'alimentation dans le menu « Alimentation », puis lancer la démo ; croquis du "
     "moteur en alimentation unipolaire et bipolaire"},
    {"Picture9", "À propos", "Simulateur de Moteur Pas à Pas ; 20 Novembre 1998 ; auteur LORVAND"},
    {"Picture18", "Photo du moteur", "Un moteur pas à pas à corps carré"},
    {"HScroll1", "Vitesse", "Période des pas, de Rapide (100 ms) à Lent (2000 ms)"},
    {"HScroll2", "Mode PAS", "À gauche pas Entier, à droite 1/2 pas"},
    {"HScroll3", "SENS de rotation", "À gauche sens direct, à droite sens inverse"},
    {"m2", "À propos", "Montre l'auteur du simulateur et arrête le moteur"},
    {"l3", "Entrée de menu vide", "Sans effet"},
}};

// What a scroll bar's value means, in words: the words at each end where the steppers read
// only the ends (0 and 10), or the unit of a value read as it is.
struct ValueWords {
  std::string_view bar;
  std::string_view unit;     // after the number, for a bar read as it is
  std::string_view atZero;   // the left end
  std::string_view atTen;    // the right end
  std::string_view between;  // after the number, for a value that is neither end
};

inline constexpr std::array<ValueWords, 3> kValueWords = {{
    {"HScroll1", " ms", "", "", ""},
    {"HScroll2", "", "Entier", "1/2 pas", " : ni Entier ni 1/2 pas, le moteur ne tourne pas"},
    {"HScroll3", "", "sens direct", "sens inverse",
     " : ni sens direct ni sens inverse, le moteur ne tourne pas"},
}};

// The value of a scroll bar in words (UTF-8), or the bare number for a control without words.
std::string valueWords(std::string_view bar, int value);

// A label read with the heading it stands under: its name is the heading's caption, " : ", then
// its own caption.
struct LabelledBy {
  std::string_view label;
  std::string_view heading;
};

inline constexpr std::array<LabelledBy, 1> kLabelledBy = {{{"Label3", "affalim"}}};

// The heading a label is read with, or an empty name.
constexpr std::string_view headingOf(std::string_view label) {
  for (const LabelledBy& l : kLabelledBy) {
    if (l.label == label) return l.heading;
  }
  return {};
}

// The accessible name of a control or menu: its caption, or its name in words (UTF-8).
std::string accessibleName(std::string_view control);

// The words that tell a step of the running motor: "Pas 3", its number alone, as the supply does
// not change while the motor runs; the accessible name for any other control.
std::string runningStepWords(std::string_view control);

// The accessible name of a label showing caption: the caption, after its heading's if any.
std::string labelName(std::string_view label, std::string_view caption);

// The accessible description of a picture box, scroll bar or named menu (UTF-8), empty for the
// others; it never repeats the name.
std::string accessibleDescription(std::string_view control);

}  // namespace form
