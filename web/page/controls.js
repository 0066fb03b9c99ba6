// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// The form's controls: each kind made as the stored form has it or adopted from the build's
// markup, in the form's order, and given its part in the binding; the descriptions that a screen
// reader reads; the live labels sized to their captions as the form's AutoSize says.
/* global element, has, raise, wireBar, layout, api, BAR, $, drawing, place, fontOf, describe,
   client, descriptions */
/* exported liveLabels, pictures, sizeLabel, STATE, stackLevel */

const pictures = new Map();
const liveLabels = [];
// Each kind of control: `make` draws a new one as the stored form has it; `wire` gives one,
// made or adopted, its part in the binding.
const kinds = {
  PictureBox: {
    make(control) {
      const el = element('div', 'picture ' + (has(control, 'frameFlat') ? 'flat' : 'sunken'));
      el.setAttribute('role', 'img');
      el.tabIndex = 0;
      // The picture's bytes are given to it when it is first drawn, or when the page is idle.
      const img = element('img');
      img.alt = '';
      img.decoding = 'sync';
      img.draggable = false;
      el.appendChild(img);
      return el;
    },
    wire(el, control) {
      pictures.set(control.name, el);
    },
  },
  Button: {
    make(control) {
      const el = element('button', 'button');
      el.type = 'button';
      el.textContent = control.caption;
      return el;
    },
    wire(el, control) {
      el.addEventListener('click', () => raise(control.name));
    },
  },
  Label: {
    make(control) {
      const el = element('div', 'label' + (has(control, 'border') ? ' border' : '') +
          (has(control, 'left') ? ' left' : ''));
      const live = control.live >= 0;
      // Read by its name, under its heading, in place of the caption that is seen.
      if (live) el.appendChild(element('span', 'sr'));
      const text = element('span');
      text.textContent = control.caption;
      if (live) text.setAttribute('aria-hidden', 'true');
      el.appendChild(text);
      return el;
    },
    wire(el, control) {
      if (control.live >= 0) {
        liveLabels[control.live] = {el, name: el.firstChild, text: el.lastChild, control,
          caption: null};
      }
    },
  },
  // A horizontal scroll bar as the desktop draws one: an arrow button at each end, a track and
  // a thumb. Its range, steps and value are the model's; a move runs no procedure.
  HScrollBar: {
    make(control) {
      const el = element('div', 'bar');
      el.setAttribute('role', 'scrollbar');
      el.setAttribute('aria-orientation', 'horizontal');
      el.tabIndex = 0;
      const left = element('div', 'arrow left'), right = element('div', 'arrow right');
      const track = element('div', 'track');
      track.appendChild(element('div', 'thumb'));
      el.append(left, track, right);
      const arrow = api.bar(control.bar)[BAR.arrow];
      left.style.width = right.style.width = arrow + 'px';
      track.style.left = arrow + 'px';
      track.style.width = control.width - 2 * arrow + 'px';
      return el;
    },
    wire: wireBar,
  },
};

// The controls, in the form's order so that Tab follows TabIndex; each stacks under those stored
// before it, as the first stored lies on top.
const order = layout.order.map((name) => {
  const i = layout.controls.findIndex((control) => control.name === name);
  return {control: layout.controls[i], i};
});
// The stacking level of the control stored at `i`.
const stackLevel = (i) => String(layout.controls.length - i);
// The build draws only the picture boxes that the load view paints; those that it hides or
// covers wholly, and the descriptions that no one reads before the first frame, are made on
// the page, just after it.
const STATE = layout.layerStates;
const atLoad = api.layers().slice();
const paintedAtLoad = (control) =>
  (atLoad[layout.layers.indexOf(control.name)] & STATE.painted) !== 0;
let previous = null;
for (const {control, i} of order) {
  const kind = kinds[control.kind];
  if (!kind) continue;
  let el = $(control.name);
  if (!el) {
    if (drawing && control.kind === 'PictureBox' && !paintedAtLoad(control)) continue;
    el = kind.make(control);
    el.id = control.name;
    el.classList.add('control');
    place(el, control);
    el.style.zIndex = stackLevel(i);
    el.style.backgroundColor = control.backColour;
    el.style.color = control.foreColour;
    if (control.fontSize) el.style.font = fontOf(control);
    if (control.kind !== 'Label') describe(el, control);
    if (previous) previous.after(el);
    else client.prepend(el);
  }
  kind.wire(el, control);
  previous = el;
}
if (!drawing) {
  for (const control of layout.controls) {
    if (!control.description || $('description-' + control.name)) continue;
    const d = element('div');
    d.id = 'description-' + control.name;
    d.textContent = control.description;
    descriptions.appendChild(d);
  }
}

// A live label's AutoSize: this browser measures its caption, and the form says its box.
const measure = document.createElement('canvas').getContext('2d');
function sizeLabel(label) {
  const {el, control, caption} = label;
  if (!has(control, 'autoSize')) return;
  measure.font = fontOf(control);
  const m = measure.measureText(caption);
  const box = api.autosize(control.name, Math.round(m.width),
      Math.ceil(m.actualBoundingBoxLeft + m.actualBoundingBoxRight),
      Math.ceil(m.fontBoundingBoxAscent + m.fontBoundingBoxDescent));
  el.style.left = box.left + 'px';
  el.style.width = box.width + 'px';
  el.style.height = box.height + 'px';
}

// A press on what takes no focus, a label, a frame or the form's ground, leaves the focus where
// it was, as in the window: the browser would take it to the page's body.
client.addEventListener('mousedown', (e) => {
  if (!e.target.closest('[tabindex], button')) e.preventDefault();
});
