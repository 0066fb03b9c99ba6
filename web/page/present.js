// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// What the model's presentation holds, shown: the picture boxes, Label3, the bars and the focus,
// each only where it differs from the page, and what a screen reader is told.
/* global layout, api, liveLabels, sizeLabel, bars, drawBar, $, pictures, STATE, annonce,
   stackLevel */
/* exported EVERYTHING, give, given, handingOver, present, show */

// What the model's presentation holds, shown: only the parts that `changes` names, and of
// those only what differs from what is on the page.
const CHANGES = layout.changes;
const EVERYTHING = CHANGES.layers | CHANGES.labels | CHANGES.bars;
// Set while the model's own hand-over moves the focus, which does not leave the menu bar.
let handingOver = false;
function present(changes) {
  if (changes & CHANGES.layers) showLayers();
  if (changes & CHANGES.labels) {
    liveLabels.forEach((label, i) => {
      const caption = api.label(i);
      if (caption === label.caption) return;
      label.caption = caption;
      label.text.textContent = caption;
      label.name.textContent = api.labelName(i);
      sizeLabel(label);
    });
  }
  if (changes & CHANGES.bars) for (const bar of bars.values()) drawBar(bar);
  if (changes & CHANGES.focus) {
    handingOver = true;
    $(api.focus())?.focus({preventScroll: true});
    handingOver = false;
  }
}

// A hidden box draws nothing and is told to no one, so whether it is exposed is set only
// while it is visible: a step touches the two boxes it hides and shows, and nothing more.
const layerBoxes = layout.layers.map((name) => pictures.get(name));
const shownVisible = [], shownExposed = [];
const shownLayers = new Uint8Array(layout.layers.length);  // 0: not shown yet
function showLayers() {
  const states = api.layers();
  for (let i = 0; i < states.length; ++i) {
    const state = states[i], before = shownLayers[i];
    if (state === before) continue;
    const el = layerBoxes[i];
    if (!el) continue;  // not drawn by the build
    // A picture that keeps the focus while the running motor hides it stays on the page.
    const holds = (state & STATE.holdsFocus) !== 0;
    const v = (state & STATE.visible) !== 0 || holds;
    if (shownVisible[i] !== v) {
      shownVisible[i] = v;
      showBox(el, v);
    }
    if (((before & STATE.holdsFocus) !== 0) !== holds) holdFocus(el, layout.layers[i], holds);
    // Only a box that a sighted user sees is a tab stop.
    const stop = state & STATE.tabStop;
    if (!before || (before & STATE.tabStop) !== stop) el.tabIndex = stop ? 0 : -1;
    if (!v) continue;
    // A box that others cover wholly gets its picture once it is first seen, or when the page
    // is idle after its first frame.
    if (state & STATE.painted) give(el);
    const e = (state & STATE.exposed) !== 0;
    if (shownExposed[i] !== e) {
      shownExposed[i] = e;
      if (e) el.removeAttribute('aria-hidden');
      else el.setAttribute('aria-hidden', 'true');
    }
  }
  shownLayers.set(states);
}

// A box shown or hidden. A hidden box is left in place, fully transparent, which the browser
// composites without painting anything again, and made inert: out of the focus, of clicks and
// of what a screen reader is told, as a box that is not there.
function showBox(el, shown) {
  el.hidden = !shown;
  el.inert = !shown;
}

// A box that holds the focus is drawn as its focus frame alone, over every other picture, and
// lets the pointer through to what it covers; let go, it goes back to its stored place in the
// stack.
function holdFocus(el, name, holds) {
  el.classList.toggle('holder', holds);
  el.style.zIndex = holds ? stackLevel(-1)
    : stackLevel(layout.controls.findIndex((control) => control.name === name));
}

// A picture's address is the whole picture: it is given once, and never read back, which would
// copy it. Those that the first frame draws came with the markup.
const given = new Set();
function give(el) {
  const img = el.firstChild;
  if (!given.has(el)) {
    given.add(el);
    if (PICTURES[el.id]) img.src = PICTURES[el.id];
  }
  return img;
}

let lastTold = '';
function say(text) {
  if (!text) return;
  // The same words twice in a row must still be spoken: a no-break space tells them apart.
  const words = text === lastTold ? text + '\u00a0' : text;
  lastTold = words;
  annonce.textContent = words;
}

// Tells and shows what the last event or advance changed.
function show(changes) {
  if (changes & CHANGES.told) say(api.announcement());
  if (changes) present(changes);
}
