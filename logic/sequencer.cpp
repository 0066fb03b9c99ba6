// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// The four stepping timers: at each tick pas moves by 1 (half step) or 2 (full step) and the
// row of the timer's table for the new pas shows one step picture and hides others.
#include <array>
#include <cstdint>

#include "logic/simulateur.h"

namespace sim {
namespace {

constexpr bool kThenPas1 = true;

// One row of a step table: for this pas, the picture set visible, the pictures set hidden
// (ascending, 0 ends the list) and, in the row for 9, pas := 1 after the stores.
struct StepRow {
  int pas;
  int shows;
  std::array<std::uint8_t, 15> hides;
  bool thenPas1 = false;
};

using StepTable = std::array<StepRow, 8>;

// Timer1_Timer, unipolar forward.
constexpr StepTable kUnipolarForward = {{
    {3, 1, {2, 7, 8, 14}},
    {4, 2, {1, 3}},
    {5, 3, {2, 4}},
    {6, 4, {3, 5}},
    {7, 5, {4, 6}},
    {8, 6, {5, 7}},
    {9, 7, {1, 2, 3, 4, 5, 6, 8, 10, 11, 12, 13, 14, 15, 16, 17}, kThenPas1},
    {2, 8, {1, 7}},
}};

// Timer2_Timer, bipolar forward.
constexpr StepTable kBipolarForward = {{
    {3, 10, {11, 16, 17}},
    {4, 11, {10, 12}},
    {5, 12, {11, 13}},
    {6, 13, {12, 14}},
    {7, 14, {13, 15}},
    {8, 15, {14, 16}},
    {9, 16, {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 17}, kThenPas1},
    {2, 17, {10, 16}},
}};

// Timer4_Timer, bipolar reverse.
constexpr StepTable kBipolarReverse = {{
    {2, 17, {10, 16}},
    {3, 16, {15, 17}},
    {4, 15, {14, 16}},
    {5, 14, {13, 15, 16}},
    {6, 13, {12, 14}},
    {7, 12, {11, 13, 14}},
    {8, 11, {10, 12}},
    {9, 10, {1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 17}, kThenPas1},
}};

// Timer5_Timer, unipolar reverse.
constexpr StepTable kUnipolarReverse = {{
    {2, 8, {1, 7}},
    {3, 7, {6, 8}},
    {4, 6, {5, 7}},
    {5, 5, {4, 6, 7}},
    {6, 4, {3, 5}},
    {7, 3, {2, 4, 5}},
    {8, 2, {1, 3}},
    {9, 1, {2, 3, 8, 10, 11, 12, 13, 14, 15, 16, 17}, kThenPas1},
}};

// A row stores each picture once, in ascending order of picture number.
constexpr bool storesAscendingOnce(const StepTable& table) {
  for (const StepRow& row : table) {
    int last = 0;
    for (int n : row.hides) {
      if (n == 0) break;
      if (n <= last || n == row.shows) return false;
      last = n;
    }
  }
  return true;
}
static_assert(storesAscendingOnce(kUnipolarForward) && storesAscendingOnce(kBipolarForward) &&
              storesAscendingOnce(kBipolarReverse) && storesAscendingOnce(kUnipolarReverse));

// Steps 4 to 7 of a tick: move pas by the step mode, then apply the matching row.
void step(Simulateur& f, const StepTable& table) {
  if (f.HScroll2.Value() == 10) f.pas = f.pas + 1;
  if (f.HScroll2.Value() == 0) f.pas = f.pas + 2;
  for (const StepRow& row : table) {
    if (row.pas != f.pas) continue;
    for (int n : row.hides) {
      if (n == 0 || n > row.shows) break;
      f.Picture(n).Visible = false;
    }
    f.Picture(row.shows).Visible = true;
    for (int n : row.hides) {
      if (n > row.shows) f.Picture(n).Visible = false;
    }
    if (row.thenPas1) f.pas = 1;
  }
  if (f.pas > 9) f.pas = 1;
}

}  // namespace

void Simulateur::Timer1_Timer() {
  Timer1.setInterval(HScroll1.Value());
  Timer5.setInterval(Timer1.Interval());
  if (HScroll3.Value() != 0) return;
  step(*this, kUnipolarForward);
}

void Simulateur::Timer2_Timer() {
  Timer2.setInterval(HScroll1.Value());
  Timer4.setInterval(Timer2.Interval());
  if (HScroll3.Value() != 0) return;
  step(*this, kBipolarForward);
}

void Simulateur::Timer4_Timer() {
  if (HScroll3.Value() != 10) return;
  step(*this, kBipolarReverse);
}

void Simulateur::Timer5_Timer() {
  if (HScroll3.Value() != 10) return;
  step(*this, kUnipolarReverse);
}

}  // namespace sim
