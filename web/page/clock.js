// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// The clock and its waker: one timeout for the simulated clock's next tick, time caught up to
// the page's own clock, and a click or key routed to the model after it.
/* global ended, api, now, show, end */
/* exported catchUp, raise, schedule, stopWaker */

// The one timeout that waits for the clock's next tick, due at `due`.
const waker = {timer: 0, due: -1};

// One timeout, for the clock's next tick; none at all while no timer runs. It is aimed afresh
// at each due moment from the page's own clock, so that a late wake delays no later one: a
// repeating timer would drift by the browser's lateness and, in some browsers, skip a step.
function schedule() {
  const due = ended ? -1 : api.nextDue();
  if (waker.timer && due === waker.due) return;
  stopWaker();
  if (due < 0) return;
  waker.due = due;
  // The browser counts whole milliseconds and may wake a fraction early; see tick().
  waker.timer = setTimeout(wake, Math.max(0, Math.ceil(due - now())));
}
function stopWaker() {
  clearTimeout(waker.timer);
  waker.timer = 0;
}
function wake() {
  waker.timer = 0;
  tick(waker.due);
}


// Runs every tick due up to the moment t, and shows what they changed.
// The control that has the focus, by id, as the model's presentation needs it.
const focusedId = () => (document.activeElement && document.activeElement.id) || '';
function advanceTo(t) {
  show(api.advance(t, focusedId()));
}
function catchUp() {
  advanceTo(now());
}

// A wake within the millisecond before the due moment is taken as that moment, so that no
// wake is wasted.
function tick(due) {
  if (ended) return;
  const t = now();
  advanceTo(t < due && t + 1 >= due ? due : t);
  schedule();
}

// A click or key on a control or menu: time catches up first, then its route runs.
function raise(name) {
  if (ended) return;
  catchUp();
  api.event(name, focusedId());
  if (api.ended()) {
    end();
    return;
  }
  show(api.changed());
  schedule();
}
