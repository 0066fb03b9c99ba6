// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/simulateur.h"

#include <array>

namespace sim {
namespace {

using F = Simulateur;

// Picture1 .. Picture18 and Timer1 .. Timer5 by number, from 1: a number outside them throws.
constexpr std::array<PictureBox F::*, 18> kByNumber = {
    &F::Picture1,  &F::Picture2,  &F::Picture3,  &F::Picture4,  &F::Picture5,  &F::Picture6,
    &F::Picture7,  &F::Picture8,  &F::Picture9,  &F::Picture10, &F::Picture11, &F::Picture12,
    &F::Picture13, &F::Picture14, &F::Picture15, &F::Picture16, &F::Picture17, &F::Picture18,
};

constexpr std::array<Timer F::*, 5> kTimers = {&F::Timer1, &F::Timer2, &F::Timer3, &F::Timer4,
                                               &F::Timer5};

}  // namespace

PictureBox& Simulateur::Picture(int n) {
  return this->*kByNumber.at(n - 1);
}

Timer& Simulateur::timer(int n) {
  return this->*kTimers.at(n - 1);
}

const Timer& Simulateur::timer(int n) const {
  return this->*kTimers.at(n - 1);
}

}  // namespace sim
