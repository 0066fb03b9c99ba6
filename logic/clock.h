// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "simulateur.h"

namespace sim {

// The headless run-time: whole milliseconds from 0 at load, driven by the caller. A timer that
// starts running at t first ticks at t + Interval, then every Interval as its tick leaves it;
// ticks due together run in ascending timer number. Nothing runs once "Quitter" has ended it.
class SimulatedClock {
 public:
  explicit SimulatedClock(Simulateur& form) : form_(form) {}

  long long now() const { return now_; }

  // Runs one event procedure at the current time, then applies its timer stores.
  void run(void (*procedure)(Simulateur&));

  // Lets ms pass (ms >= 0, and now() + ms + any Interval must not overflow): runs every tick
  // due up to and including the end. Long stretches cost no more than a few cycles of the whole
  // state.
  void advance(long long ms);

  // Time of the next tick of timer n (1 .. 5), or -1 when it is not running.
  long long due(int n) const { return due_.at(n); }

  // Time of the earliest tick due, or -1 when no timer runs: a run-time that waits on the
  // clock needs to wake no earlier and, at -1, not at all.
  long long nextDue() const;

 private:
  struct Snapshot;
  Snapshot snapshot() const;
  void settle();

  Simulateur& form_;
  long long now_ = 0;
  std::array<long long, 6> due_ = {-1, -1, -1, -1, -1, -1};
};

}  // namespace sim
