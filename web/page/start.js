// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// The web binding of the form Simulateur: builds the window from the stored layout that the
// module gives, routes the user's clicks and keys to the module, keeps one timer set for the
// simulated clock's next tick, and shows what the model holds after each event. It holds no
// logic of its own and never reads the form's state back out of its elements.
// The build runs it once on a page without markup, and keeps what it drew of the load view as
// the page's markup; on the page itself it adopts those elements by their ids and makes the rest.
// Its first part: the module and the small interface that the page calls, the model's clock
// counted from the load, the stored layout, the window's elements, and the helpers that make
// and place the controls.
/* exported $, annonce, api, BAR, barre, c, client, describe, descriptions, drawing, element,
   fenetre, fontOf, has, layout, now, place */

const model = SimulateurModule();
const c = (name, ret, args) => model.cwrap(name, ret, args);
const api = {
  advance: c('simulateur_advance', null, ['number']),
  click: c('simulateur_click', 'number', ['number', 'string']),
  key: c('simulateur_key', 'number', ['number', 'string', 'string']),
  wheel: c('simulateur_wheel', null, ['number', 'number', 'number']),
  press: c('simulateur_press', 'number', ['number', 'number', 'number', 'number']),
  repeat: c('simulateur_repeat', 'number', ['number']),
  drag: c('simulateur_drag', null, ['number', 'number']),
  release: c('simulateur_release', null, []),
  focusOn: c('simulateur_focus_on', 'number', ['string']),
  barWords: c('simulateur_bar_words', 'string', ['number']),
  changed: c('simulateur_changed', 'number', []),
  focus: c('simulateur_focus', 'string', []),
  focusFor: c('simulateur_focus_for', 'string', ['string']),
  label: c('simulateur_label', 'string', ['number']),
  labelName: c('simulateur_label_name', 'string', ['number']),
  nextDue: c('simulateur_next_due', 'number', []),
  ended: c('simulateur_ended', 'number', []),
  announcement: c('simulateur_announcement', 'string', []),
  layout: c('simulateur_layout', 'string', []),
};
// The model's clock counts from the moment the form was loaded.
const start = performance.now();
const now = () => performance.now() - start;

const layout = JSON.parse(api.layout());
// A test that asks for it before the page's scripts run is given the input events that the
// midend took, to hold against the window's.
api.journal = c('simulateur_journal', 'string', []);
if (window.simulateurJournal === true) {
  api.journal();
  window.simulateurJournal = () => api.journal();
}
// Every layer's state as one byte, read in place from the module's memory: a tick then copies
// and decodes no string. The memory does not grow, so its views stay valid.
api.layers = () => {
  const at = model._simulateur_layers();
  return model.HEAPU8.subarray(at, at + layout.layers.length);
};
// Numbers the module answers in place, read by the names the layout gives their places.
const numbersAt = (at, count) => model.HEAP32.subarray(at >> 2, (at >> 2) + count);
const BAR = layout.barFields;
api.bar = (n) => numbersAt(model._simulateur_bar(n), Object.keys(BAR).length);
const autosize = c('simulateur_autosize', 'number', ['string', 'number', 'number', 'number']);
api.autosize = (name, advance, ink, lineHeight) => {
  const [left, top, width, height] = numbersAt(autosize(name, advance, ink, lineHeight), 4);
  return {left, top, width, height};
};
const looks = layout.looks;
const has = (control, look) => (control.look & looks[look]) !== 0;

// A control's font as the layout gives it, in the page's face; '' for none.
const fontOf = (control) => control.fontSize ?
  (control.fontItalic ? 'italic ' : '') + control.fontWeight + ' ' + control.fontSize +
    'px SimSans' : '';

const $ = (id) => document.getElementById(id);
const fenetre = $('fenetre'), client = $('Simulateur'), barre = $('barre');
const descriptions = $('descriptions'), annonce = $('annonce');
// The build's run: nothing is drawn yet, and what the first frame draws is drawn here.
const drawing = !client.firstElementChild;
if (drawing) {
  client.style.width = layout.width + 'px';
  client.style.height = layout.height + 'px';
  // The window and its menu bar in the window system's face colour, as the form has it.
  fenetre.style.backgroundColor = layout.face;
}

function place(el, control) {
  el.style.left = control.left + 'px';
  el.style.top = control.top + 'px';
  el.style.width = control.width + 'px';
  el.style.height = control.height + 'px';
}

// The accessible name, and the description that the hidden list holds.
function describe(el, control) {
  if (control.accessibleName) el.setAttribute('aria-label', control.accessibleName);
  if (control.description) el.setAttribute('aria-describedby', 'description-' + control.name);
}

const element = (tag, className) => {
  const el = document.createElement(tag);
  if (className) el.className = className;
  return el;
};
