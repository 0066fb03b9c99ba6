// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock.h"

#include "procedures.h"

namespace sim {

// The whole state of a run with the timers' dues taken relative to now: two equal snapshots
// are followed by the same ticks at the same offsets.
struct SimulatedClock::Snapshot {
  Simulateur form;
  std::array<long long, 6> untilDue;
  friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

SimulatedClock::Snapshot SimulatedClock::snapshot() const {
  Snapshot s{form_, {}};
  for (int n = 1; n <= 5; ++n) s.untilDue[n] = due_[n] < 0 ? -1 : due_[n] - now_;
  return s;
}

void SimulatedClock::settle() {
  settleTimers(
      form_, [this](int n, int interval) { due_[n] = now_ + interval; },
      [this](int n) { due_[n] = -1; });
}

long long SimulatedClock::nextDue() const {
  long long next = -1;
  for (int n = 1; n <= 5; ++n) {
    if (due_[n] >= 0 && (next < 0 || due_[n] < next)) next = due_[n];
  }
  return next;
}

void SimulatedClock::run(void (*procedure)(Simulateur&)) {
  if (form_.ended()) return;
  procedure(form_);
  settle();
}

void SimulatedClock::advance(long long ms) {
  // Stores made on the form outside run() count from now.
  settle();
  const long long end = now_ + ms;
  // Brent's cycle search over the ticks: once the state comes back to an earlier one, whole
  // cycles are skipped, so that a run of days costs no more than a run of minutes.
  bool searching = true;
  long long power = 1, length = 0;
  Snapshot anchor = snapshot();
  long long anchorTime = now_;
  while (!form_.ended()) {
    int next = 0;
    for (int n = 1; n <= 5; ++n) {
      if (due_[n] >= 0 && due_[n] <= end && (next == 0 || due_[n] < due_[next])) next = n;
    }
    if (next == 0) break;
    now_ = due_[next];
    tick(form_, next);
    if (form_.timer(next).running()) due_[next] = now_ + form_.timer(next).Interval();
    settle();
    if (!searching) continue;
    Snapshot here = snapshot();
    if (here == anchor) {
      const long long period = now_ - anchorTime;
      const long long skipped = (end - now_) / period * period;
      now_ += skipped;
      for (long long& d : due_) {
        if (d >= 0) d += skipped;
      }
      searching = false;
    } else if (++length == power) {
      anchor = here;
      anchorTime = now_;
      power *= 2;
      length = 0;
    }
  }
  if (!form_.ended()) now_ = end;
}

}  // namespace sim
