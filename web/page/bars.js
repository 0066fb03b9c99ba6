// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// The horizontal scroll bars: every press, drag, key and wheel turn handed to the midend as it
// comes, a held arrow or track repeated as the form's input rules say, and the thumb drawn where
// the midend puts it.
/* global api, BAR, ended, now, answered, menu, layout, fenetre */
/* exported bars, drawBar, uiTimeouts, wireBar */

const uiTimeouts = new Set();  // the repeat of a held arrow or track
const bars = new Map();
const PART = layout.barParts, INPUT = layout.input;
// A finger takes each arrow over the least width the input rules give it, in the page's pixels:
// the press is read so, and the style takes the bar's presses as far above and below it.
const finger = matchMedia('(pointer: coarse)');
fenetre.style.setProperty('--arrow-hit', INPUT.coarseArrowHit + 'px');

// The wheel's turn in the midend's units of a notch, positive away from the user: in lines (3 a
// notch) or pages where the browser counts so, else the browser's own count of a notch, else its
// scroll in pixels (100 a notch).
function turnOf(e) {
  // Read first, the mode makes Firefox give a mouse wheel's turn in lines, as the wheel made it.
  const mode = e.deltaMode;
  const across = Math.abs(e.deltaX) > Math.abs(e.deltaY);
  const delta = across ? e.deltaX : e.deltaY;
  if (mode === WheelEvent.DOM_DELTA_LINE) return -Math.round((delta * INPUT.wheelNotch) / 3);
  if (mode === WheelEvent.DOM_DELTA_PAGE) return -Math.round(delta * INPUT.wheelNotch);
  return (across ? e.wheelDeltaX : e.wheelDeltaY) || -Math.round((delta * INPUT.wheelNotch) / 100);
}

function wireBar(el, control) {
  const n = control.bar;
  const [, track] = el.children;
  const thumb = track.firstChild;
  const bar = {n, el, thumb, shown: ''};
  bars.set(control.name, bar);

  // Where on the bar a pointer is, in whole form pixels from its left edge.
  const scale = () => el.getBoundingClientRect().width / control.width;
  const along = (e) => Math.floor((e.clientX - el.getBoundingClientRect().left) / scale());

  // One gesture at a time, by mouse, pen or finger: the bar captures its pointer, so that the
  // browser takes no gesture of its own from it and every move and release comes here. The
  // gesture ends on release, on cancel and on the capture's loss alike, and nothing of it stays
  // behind: no later move, with or without a button, moves the bar.
  let gesture = null;  // {pointer, stop()} while a pointer is down on the bar
  function endGesture() {
    if (!gesture) return;
    const {pointer, stop} = gesture;
    gesture = null;
    stop();
    api.release();
    if (el.hasPointerCapture(pointer)) el.releasePointerCapture(pointer);
  }
  // A held arrow or track repeats, as the midend says, until the pointer is released.
  function holdRepeat() {
    let t = setTimeout(function again() {
      uiTimeouts.delete(t);
      if (ended) return;
      const more = api.repeat(now());
      answered();
      if (!more || ended) return;
      t = setTimeout(again, INPUT.repeatPeriod);
      uiTimeouts.add(t);
    }, INPUT.repeatDelay);
    uiTimeouts.add(t);
    return () => {
      clearTimeout(t);
      uiTimeouts.delete(t);
    };
  }

  el.addEventListener('pointerdown', (e) => {
    if (ended || gesture || e.button !== 0) return;
    e.preventDefault();
    el.focus({preventScroll: true});
    const coarse = e.pointerType === 'touch' || finger.matches;
    const part = api.press(now(), n, along(e),
        coarse ? Math.ceil(INPUT.coarseArrowHit / scale()) : 0);
    answered();
    if (ended || part === PART.none) {
      api.release();
      return;
    }
    gesture = {pointer: e.pointerId, stop: part === PART.thumb ? () => {} : holdRepeat()};
    try {
      el.setPointerCapture(e.pointerId);
    } catch {
      endGesture();  // a pointer already gone: nothing to follow
    }
  });
  el.addEventListener('pointermove', (e) => {
    if (!gesture || e.pointerId !== gesture.pointer || ended) return;
    api.drag(now(), along(e));
    answered();
  });
  for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) {
    el.addEventListener(type, (e) => {
      if (gesture && e.pointerId === gesture.pointer) endGesture();
    });
  }
  el.addEventListener('keydown', (e) => {
    if (ended || menu.mode !== 'off' || e.altKey || e.ctrlKey || e.metaKey) return;
    if (!api.key(now(), control.name, e.key.replace(/^Arrow/, ''))) return;
    e.preventDefault();
    answered();
  });
  el.addEventListener('wheel', (e) => {
    e.preventDefault();
    if (ended) return;
    const turn = turnOf(e);
    if (!turn) return;
    api.wheel(now(), n, turn);
    answered();
  }, {passive: false});
}

function drawBar(bar) {
  const f = api.bar(bar.n);
  const words = api.barWords(bar.n);
  const key = [f[BAR.min], f[BAR.max], f[BAR.value], f[BAR.thumbLeft], f[BAR.thumbWidth], words]
      .join();
  if (key === bar.shown) return;
  bar.shown = key;
  // The thumb lies in the track, which starts after the left arrow.
  bar.thumb.style.width = f[BAR.thumbWidth] + 'px';
  bar.thumb.style.left = f[BAR.thumbLeft] - f[BAR.arrow] + 'px';
  bar.el.setAttribute('aria-valuemin', f[BAR.min]);
  bar.el.setAttribute('aria-valuemax', f[BAR.max]);
  bar.el.setAttribute('aria-valuenow', f[BAR.value]);
  bar.el.setAttribute('aria-valuetext', words);
}
