// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// The horizontal scroll bars: a held arrow or track that repeats, a thumb that follows its
// pointer, the keys, and the thumb drawn where the model's value puts it.
/* global api, ended, catchUp, schedule, menu */
/* exported arrowWidth, bars, drawBar, uiTimeouts, wireBar */

const uiTimeouts = new Set();  // auto-repeat of a held arrow or track
const ARROW = 15, THUMB_MIN = 20;
const arrowWidth = (control) => Math.min(ARROW, Math.floor(control.width / 4));
const bars = new Map();

function wireBar(el, control) {
  const n = control.bar;
  const [left, track, right] = el.children;
  const thumb = track.firstChild;
  const bar = {n, el, track, thumb, trackWidth: control.width - 2 * arrowWidth(control),
               shown: ''};
  bars.set(control.name, bar);

  const get = (field) => api.bar(n, field);
  // A move runs no procedure, but it can wake a timer that had nothing to change, as a bar
  // left between its ends does: time catches up first, then the next tick is set again.
  const move = (to) => {
    if (ended) return;
    catchUp();
    api.setBar(n, to);
    drawBar(bar);
    schedule();
  };
  const by = (delta) => move(get(2) + delta);

  // One gesture at a time, by mouse, pen or finger: the bar captures its pointer, so that the
  // browser takes no gesture of its own from it and every move and release comes here. The
  // gesture ends on release, on cancel and on the capture's loss alike, and nothing of it stays
  // behind: no later move, with or without a button, moves the bar.
  let gesture = null;  // {pointer, follow(e), stop()} while a pointer is down on the bar
  function endGesture() {
    if (!gesture) return;
    const {pointer, stop} = gesture;
    gesture = null;
    stop();
    if (el.hasPointerCapture(pointer)) el.releasePointerCapture(pointer);
  }
  // A held arrow or track repeats, as on the desktop, until the pointer is released.
  function hold(action) {
    if (!action()) return () => {};
    let t = setTimeout(function again() {
      uiTimeouts.delete(t);
      if (ended || !action()) return;
      t = setTimeout(again, 50);
      uiTimeouts.add(t);
    }, 400);
    uiTimeouts.add(t);
    return () => {
      clearTimeout(t);
      uiTimeouts.delete(t);
    };
  }
  // Where on the bar a pointer is, in form pixels from the track's left end.
  const scale = () => el.getBoundingClientRect().width / el.offsetWidth;
  const along = (e) => (e.clientX - track.getBoundingClientRect().left) / scale();

  el.addEventListener('pointerdown', (e) => {
    if (ended || gesture || e.button !== 0) return;
    e.preventDefault();
    el.focus({preventScroll: true});
    let follow = () => {}, stop = () => {};
    if (e.target === left) {
      stop = hold(() => (by(-get(3)), true));
    } else if (e.target === right) {
      stop = hold(() => (by(get(3)), true));
    } else if (e.target === thumb) {
      // Where in the thumb it was taken: that point follows the pointer.
      const grab = along(e) - thumb.offsetLeft;
      follow = (m) => {
        const travel = bar.trackWidth - thumb.offsetWidth;
        if (travel <= 0) return;
        const x = along(m) - grab;
        move(get(0) + Math.round((x / travel) * (get(1) - get(0))));
      };
    } else if (e.target === track) {
      const x = along(e);
      // The track pages towards the pointer until the thumb reaches it.
      stop = hold(() => {
        const before = get(2);
        if (x < thumb.offsetLeft) by(-get(4));
        else if (x >= thumb.offsetLeft + thumb.offsetWidth) by(get(4));
        return get(2) !== before;
      });
    } else {
      return;
    }
    gesture = {pointer: e.pointerId, follow, stop};
    try {
      el.setPointerCapture(e.pointerId);
    } catch {
      endGesture();  // a pointer already gone: nothing to follow
    }
  });
  el.addEventListener('pointermove', (e) => {
    if (gesture && e.pointerId === gesture.pointer) gesture.follow(e);
  });
  for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) {
    el.addEventListener(type, (e) => {
      if (gesture && e.pointerId === gesture.pointer) endGesture();
    });
  }
  el.addEventListener('keydown', (e) => {
    if (ended || menu.mode !== 'off' || e.altKey || e.ctrlKey || e.metaKey) return;
    const keys = {
      ArrowLeft: () => by(-get(3)),
      ArrowRight: () => by(get(3)),
      PageUp: () => by(-get(4)),
      PageDown: () => by(get(4)),
      Home: () => move(get(0)),
      End: () => move(get(1)),
    };
    if (!keys[e.key]) return;
    e.preventDefault();
    keys[e.key]();
  });
}

function drawBar(bar) {
  const min = api.bar(bar.n, 0), max = api.bar(bar.n, 1), value = api.bar(bar.n, 2);
  const large = api.bar(bar.n, 4);
  const words = api.barWords(bar.n);
  const key = [min, max, value, large, words].join();
  if (key === bar.shown) return;
  bar.shown = key;
  const range = max - min;
  const width = Math.min(bar.trackWidth,
      Math.max(THUMB_MIN, Math.round((bar.trackWidth * large) / (range + large))));
  const travel = bar.trackWidth - width;
  bar.thumb.style.width = width + 'px';
  bar.thumb.style.left = (range > 0 ? Math.round(((value - min) * travel) / range) : 0) + 'px';
  bar.el.setAttribute('aria-valuemin', min);
  bar.el.setAttribute('aria-valuemax', max);
  bar.el.setAttribute('aria-valuenow', value);
  bar.el.setAttribute('aria-valuetext', words);
}
