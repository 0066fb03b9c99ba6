// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// The clock and its waker: one timeout for the midend's next tick, time passed on from the
// page's own clock, every input answered the same way, and the focus reported as it moves.
/* global ended, api, now, show, end, client, chronogramOpen, showChronogram */
/* exported answered, raise, schedule, stopWaker */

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

// Shows what the midend answered to an input or to time passing, and waits for its next tick;
// after "Quitter", ends the page.
function answered() {
  if (api.ended()) {
    end();
    return;
  }
  show(api.changed());
  if (chronogramOpen() && api.chronogramChanged()) showChronogram();
  schedule();
}

// A wake within the millisecond before the due moment is taken as that moment, so that no
// wake is wasted.
function tick(due) {
  if (ended) return;
  const t = now();
  api.advance(t < due && t + 1 >= due ? due : t);
  answered();
}

// A click or key on a control or menu: the midend catches up and runs its route.
function raise(name) {
  if (ended) return;
  api.click(now(), name);
  answered();
}

// The midend is told which of the form's controls has the focus, or that none has; the focus
// leaving the picture that held it while the motor ran changes what is shown.
const controlOf = (el) =>
  (el && el.classList && el.classList.contains('control') && client.contains(el) ? el.id : '');
function focusOn(name) {
  if (api.focusOn(name)) show(api.changed());
}
document.addEventListener('focusin', (e) => {
  if (!ended) focusOn(controlOf(e.target));
});
document.addEventListener('focusout', (e) => {
  if (!ended && !e.relatedTarget) focusOn('');
});
