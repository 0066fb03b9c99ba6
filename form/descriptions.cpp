// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/descriptions.h"

#include "form/layout.h"

namespace form {
namespace {

// Matches the angle exactly against kDirections, whose entries are the multiples of 45 from 0 to
// 315; 360 or a negative angle gives an empty view.
std::string_view directionWords(int degrees) {
  for (const Direction& d : kDirections) {
    if (d.degrees == degrees) return d.words;
  }
  return {};
}

// "pôle haut s, pôle bas n" for the tips that carry a letter.
std::string poles(const form::Poles& p) {
  std::string out;
  auto add = [&out](std::string_view tip, form::Pole pole) {
    if (pole == '-') return;
    // The separator depends on what is already written, not on the tip's place, since any tip may
    // have been skipped.
    if (!out.empty()) out += ", ";
    out += "pôle ";
    out += tip;
    out += ' ';
    out += pole;
  };
  add("haut", p.upper);
  add("bas", p.lower);
  add("gauche", p.left);
  add("droit", p.right);
  return out;
}

// The pointer leads into the constant kSteps, so it stays valid; null tells the callers below that
// the name is no step picture.
const Step* findStep(std::string_view picture) {
  for (const Step& s : kSteps) {
    if (s.picture == picture) return &s;
  }
  return nullptr;
}

// Both arrays share N, so names and values of different counts do not compile. Values 1, 0, 0, 1
// under the unipolar names give "A=1, B=0, C=0, D=1".
template <std::size_t N>
std::string switches(const std::array<std::string_view, N>& names,
                     const std::array<int, N>& values) {
  std::string out;
  for (std::size_t i = 0; i < N; ++i) {
    if (i) out += ", ";
    out += names.at(i);
    out += '=';
    out += std::to_string(values.at(i));
  }
  return out;
}

constexpr std::array<std::string_view, 4> kUnipolarNames = {"A", "B", "C", "D"};
constexpr std::array<std::string_view, 8> kBipolarNames = {"k1", "k2", "k3", "k4",
                                                           "k5", "k6", "k7", "k8"};

// The switch values of a step picture, named as its labels read.
std::string switchesOf(const Step& s) {
  // A Step does not hold its switch values, so they are looked up again by picture name.
  for (const auto& row : form::kUnipolarSwitches) {
    if (row.picture == s.picture) return switches(kUnipolarNames, row.values);
  }
  for (const auto& row : form::kBipolarSwitches) {
    if (row.picture == s.picture) return switches(kBipolarNames, row.values);
  }
  return {};
}

std::string_view captionOf(std::string_view control) {
  if (const Control* c = findControl(control)) return c->Caption;
  for (const Menu& m : kMenus) {
    if (m.name == control) return m.Caption;
  }
  return {};
}

}  // namespace

std::string accessibleName(std::string_view control) {
  if (const Step* s = findStep(control)) {
    return "Pas " + std::to_string(s->step) + " " + std::string(s->supply);
  }
  // Named entries come before captions: "m2" reads "À propos", not its caption "?".
  for (const Named& n : kNamed) {
    if (n.control == control) return std::string(n.name);
  }
  // This is the stored caption, so "Label3" gives "Alimentation : ?" here whatever the model's
  // label holds.
  return labelName(control, captionOf(control));
}

std::string runningStepWords(std::string_view control) {
  if (const Step* s = findStep(control)) return "Pas " + std::to_string(s->step);
  return accessibleName(control);
}

// "Label3" with caption "Bipolaire" gives "Alimentation : Bipolaire"; a label without a heading
// gets its caption back unchanged.
std::string labelName(std::string_view label, std::string_view caption) {
  const std::string_view heading = headingOf(label);
  if (heading.empty()) return std::string(caption);
  return std::string(captionOf(heading)) + " : " + std::string(caption);
}

std::string accessibleDescription(std::string_view control) {
  if (const Step* s = findStep(control)) {
    return switchesOf(*s) + " ; " + poles(s->poles) + " ; rotor N " +
           std::string(directionWords(s->rotor));
  }
  for (const Named& n : kNamed) {
    if (n.control == control) return std::string(n.description);
  }
  return {};
}

std::string valueWords(std::string_view bar, int value) {
  for (const ValueWords& w : kValueWords) {
    if (w.bar != bar) continue;
    // The unit is tested before the ends because a bar with a unit has empty end words: 0 on
    // HScroll1 must read "0 ms".
    if (!w.unit.empty()) return std::to_string(value) + std::string(w.unit);
    if (value == 0) return std::string(w.atZero);
    if (value == 10) return std::string(w.atTen);
    // Neither end: 5 on HScroll2 gives "5 : ni Entier ni 1/2 pas, le moteur ne tourne pas".
    return std::to_string(value) + std::string(w.between);
  }
  return std::to_string(value);
}

}  // namespace form
