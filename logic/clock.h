// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "logic/simulateur.h"

namespace sim {

// The run-time's clock: whole milliseconds from 0 at load, driven by the caller (a test, the
// replay driver, or a window binding passing on real time). A timer that starts running at t
// is due at t + k x Interval (its phase), then every Interval as its tick leaves it; ticks due
// together run in ascending timer number. Nothing runs once "Quitter" has ended it.
//
// No tick that can change nothing: a timer whose procedure, run now, would store only the
// values the form already holds is at a fixed point and is not woken for. Skipping such a tick
// is the same as running it, so its phase goes on untouched, and the timer is due again at its
// next moment once any other procedure or a user's move has changed the form.
class SimulatedClock {
 public:
  explicit SimulatedClock(Simulateur& form) : form_(form) {}

  long long now() const { return now_; }

  // Runs one event procedure at the current time, then applies its timer stores.
  void run(void (*procedure)(Simulateur&));

  // Lets ms pass (ms >= 0, and now() + ms + any Interval must not overflow): runs every tick
  // that can change something, due up to and including the end. Stores made on the form
  // outside run() (a user's scroll-bar move) count from now.
  void advance(long long ms);

  // Next moment of timer n's phase (1 .. 5) after now, or -1 when it is not running; its tick
  // there is skipped when it can change nothing.
  long long due(int n) const;

  // Time of the earliest tick that can change something, or -1 when none can: a run-time that
  // waits on the clock needs to wake no earlier and, at -1, not at all until the user acts.
  // It reads the form as it is now, so a user's move outside run() is taken into account.
  long long nextDue() const;

  // The same for timer n (1 .. 5) alone: its next moment when its tick there can change
  // something, else -1. A run-time with a real timer per form timer sets each for this.
  long long nextDue(int n) const;

 private:
  struct Snapshot;
  Snapshot snapshot() const;
  void settle();
  // Brings every running timer's due to its first moment at or after t.
  void catchUp(long long t);

  Simulateur& form_;
  long long now_ = 0;
  // A moment of each running timer's phase, -1 when it does not run; a timer that slept at a
  // fixed point may lag behind now, and due() and catchUp() count its phase on from there.
  std::array<long long, 6> due_ = {-1, -1, -1, -1, -1, -1};
};

// True when the tick of timer n (1 .. 5), run now, would store only the values the form
// already holds: it can change nothing, and a run-time need not wake for it.
bool atFixedPoint(const Simulateur& form, int n);

}  // namespace sim
