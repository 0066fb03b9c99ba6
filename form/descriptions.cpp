// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#include "descriptions.h"

#include "layout.h"

namespace form {
namespace {

std::string_view directionWords(int degrees) {
  for (const Direction& d : kDirections) {
    if (d.degrees == degrees) return d.words;
  }
  return {};
}

// "pôle haut s, pôle bas n" for the tips that carry a letter.
std::string poles(Pole upper, Pole lower, Pole left, Pole right) {
  std::string out;
  auto add = [&out](std::string_view tip, Pole p) {
    if (p == '-') return;
    if (!out.empty()) out += ", ";
    out += "pôle ";
    out += tip;
    out += ' ';
    out += p;
  };
  add("haut", upper);
  add("bas", lower);
  add("gauche", left);
  add("droit", right);
  return out;
}

std::string stepName(const Step& s, std::string_view supply) {
  return "Pas " + std::to_string(s.step) + " " + std::string(supply);
}

template <std::size_t N>
std::string stepDescription(const Step& s, std::string_view supply,
                            const std::array<std::string_view, N>& names,
                            const std::array<int, N>& values) {
  std::string out = stepName(s, supply) + " : ";
  for (std::size_t i = 0; i < N; ++i) {
    if (i) out += ", ";
    out += names.at(i);
    out += '=';
    out += std::to_string(values.at(i));
  }
  out += " ; " + poles(s.upper, s.lower, s.left, s.right);
  out += " ; rotor N " + std::string(directionWords(s.rotor));
  return out;
}

constexpr std::array<std::string_view, 4> kUnipolarNames = {"A", "B", "C", "D"};
constexpr std::array<std::string_view, 8> kBipolarNames = {"k1", "k2", "k3", "k4",
                                                           "k5", "k6", "k7", "k8"};

}  // namespace

std::string accessibleName(std::string_view control) {
  for (const Step& s : kUnipolarSteps) {
    if (s.picture == control) return stepName(s, "unipolaire");
  }
  for (const Step& s : kBipolarSteps) {
    if (s.picture == control) return stepName(s, "bipolaire");
  }
  for (const Named& n : kNamed) {
    if (n.control == control) return std::string(n.name);
  }
  const Control* c = findControl(control);
  return c ? std::string(c->Caption) : std::string();
}

std::string accessibleDescription(std::string_view control) {
  for (std::size_t i = 0; i < kUnipolarSteps.size(); ++i) {
    if (kUnipolarSteps.at(i).picture == control) {
      return stepDescription(kUnipolarSteps.at(i), "unipolaire", kUnipolarNames,
                             assets::kUnipolarSwitches.at(i).values);
    }
  }
  for (std::size_t i = 0; i < kBipolarSteps.size(); ++i) {
    if (kBipolarSteps.at(i).picture == control) {
      return stepDescription(kBipolarSteps.at(i), "bipolaire", kBipolarNames,
                             assets::kBipolarSwitches.at(i).values);
    }
  }
  for (const Named& n : kNamed) {
    if (n.control == control) return std::string(n.description);
  }
  return {};
}

}  // namespace form
