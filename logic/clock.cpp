// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/clock.h"

#include "logic/procedures.h"

namespace sim {
namespace {

// The first moment at or after t of a phase through due with that period.
long long firstMomentFrom(long long due, int interval, long long t) {
  if (due >= t) return due;
  return due + ((t - due + interval - 1) / interval) * interval;
}

}  // namespace

bool atFixedPoint(const Simulateur& form, int n) {
  // The form is a few hundred bytes: a trial tick on a copy costs less than any wake-up.
  Simulateur trial = form;
  tick(trial, n);
  return trial == form;
}

// The whole state of a run with the timers' dues taken relative to now: two equal snapshots
// are followed by the same ticks at the same offsets.
struct SimulatedClock::Snapshot {
  Simulateur form;
  std::array<long long, 6> untilDue;
  friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

SimulatedClock::Snapshot SimulatedClock::snapshot() const {
  Snapshot s{form_, {}};
  for (int n = 1; n <= 5; ++n) s.untilDue[n] = due_[n] < 0 ? -1 : due(n) - now_;
  return s;
}

void SimulatedClock::settle() {
  settleTimers(
      form_, [this](int n, int interval) { due_[n] = now_ + interval; },
      [this](int n) { due_[n] = -1; });
}

void SimulatedClock::catchUp(long long t) {
  for (int n = 1; n <= 5; ++n) {
    if (due_[n] >= 0) due_[n] = firstMomentFrom(due_[n], form_.timer(n).Interval(), t);
  }
}

long long SimulatedClock::due(int n) const {
  const long long d = due_.at(n);
  return d < 0 ? -1 : firstMomentFrom(d, form_.timer(n).Interval(), now_ + 1);
}

long long SimulatedClock::nextDue() const {
  long long next = -1;
  for (int n = 1; n <= 5; ++n) {
    const long long d = due(n);
    if (d < 0 || (next >= 0 && d >= next)) continue;
    if (!atFixedPoint(form_, n)) next = d;
  }
  return next;
}

long long SimulatedClock::nextDue(int n) const {
  const long long d = due(n);
  return d >= 0 && !atFixedPoint(form_, n) ? d : -1;
}

void SimulatedClock::run(void (*procedure)(Simulateur&)) {
  if (form_.ended()) return;
  // The moments up to now have passed: a timer woken by this procedure is due after them.
  catchUp(now_ + 1);
  procedure(form_);
  settle();
}

void SimulatedClock::advance(long long ms) {
  catchUp(now_ + 1);
  settle();
  const long long end = now_ + ms;
  // Brent's cycle search is kept because a running motor still ticks every 100 ms: a billion
  // milliseconds tick by tick take about 2 s, where skipping whole cycles once the state comes
  // back to an earlier one takes a few thousand ticks.
  bool searching = true;
  long long power = 1, length = 0;
  Snapshot anchor = snapshot();
  long long anchorTime = now_;
  while (!form_.ended()) {
    const long long moment = nextDue();
    if (moment < 0 || moment > end) break;
    now_ = moment;
    // Timers asleep at a fixed point are brought to this moment: if a tick here changes the
    // form, a later-numbered one due now runs in its turn, as it would have without the sleep.
    catchUp(now_);
    for (int n = 1; n <= 5; ++n) {
      if (due_[n] != now_) continue;
      tick(form_, n);
      if (form_.timer(n).running()) due_[n] = now_ + form_.timer(n).Interval();
      settle();
    }
    catchUp(now_ + 1);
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
