// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// The chronogram beside the form, outside it: a toggle "Chronogramme" (and F2) opens the
// midend's chronogram and closes it, the address's fragment #chronogramme keeps whether it is
// open, and its table shows what the module says, with its traces drawn at the places it gives.
// Closed, nothing of it runs at a step.
/* global api, now, answered, ended, element, drawing, c */
/* exported showChronogram, chronogramOpen, endChronogram */

api.chronogramOpen = c('simulateur_chronogram_open', null, ['number']);
api.chronogramChanged = c('simulateur_chronogram_changed', 'number', []);
api.chronogram = c('simulateur_chronogram', 'string', []);
api.chronogramNewest = c('simulateur_chronogram_newest', 'string', []);
api.nextStep = c('simulateur_next_step', 'number', ['number']);

const FRAGMENT = '#chronogramme';
// The chronogram's elements once made: the table's header cells and cells by row, the row kinds
// and places the table was made for, the canvas its traces are drawn on, and the columns shown.
const chrono = {open: false, box: null, table: null, head: [], cells: [], kinds: [], places: null,
  supply: 0, traces: null, columns: [], added: -1, steps: null, angle: null, next: null,
  reason: null, toggle: null, from: null};

function chronogramOpen() {
  return chrono.open;
}

// The place of a trace of that kind (1 switch, 2 winding) at a level, from its row's top.
function traceTop(data, kind, level) {
  if (level > 0) return data.high;
  if (level < 0 || kind !== 2) return data.low;
  return data.middle;
}

// Makes the table for the rows given, each cell sized as the module says, and the canvas over
// its trace rows. A trace cell's words are read, not shown: its trace is drawn on the canvas.
function makeTable(data) {
  const table = element('table', 'chrono');
  table.id = 'chronotable';
  table.tabIndex = 0;
  table.setAttribute('aria-describedby', 'chronodescription');
  for (const [property, value] of [['--header', data.headerWidth], ['--column', data.columnWidth],
    ['--row', data.rowHeight], ['--trace', data.traceWidth]]) {
    table.style.setProperty(property, value + 'px');
  }
  const caption = element('caption', 'sr');
  caption.textContent = data.title;
  table.appendChild(caption);
  const head = element('thead');
  const top = element('tr');
  top.appendChild(element('td', 'corner'));
  chrono.head = [];
  for (let i = 0; i < data.columnCount; ++i) {
    const th = element('th');
    th.scope = 'col';
    top.appendChild(th);
    chrono.head.push(th);
  }
  head.appendChild(top);
  table.appendChild(head);
  const body = element('tbody');
  chrono.cells = [];
  chrono.kinds = data.rows.map((row) => row.kind);
  for (const row of data.rows) {
    const tr = element('tr', row.kind ? 'trace' : '');
    const th = element('th');
    th.scope = 'row';
    th.textContent = row.name;
    tr.appendChild(th);
    const cells = [];
    for (let i = 0; i < data.columnCount; ++i) cells.push(tr.appendChild(element('td')));
    body.appendChild(tr);
    chrono.cells.push(cells);
  }
  table.appendChild(body);
  return table;
}

// Puts the canvas over the trace rows of the table now in the page, a device pixel to a pixel
// of the screen.
function placeTraces(data) {
  const rows = chrono.kinds.map((kind, r) => (kind ? r : -1)).filter((r) => r >= 0);
  chrono.traces.hidden = rows.length === 0;
  if (!rows.length) return;
  const first = chrono.cells[rows[0]][0].getBoundingClientRect();
  const box = chrono.box.getBoundingClientRect();
  const scale = window.devicePixelRatio || 1;
  const width = data.columnCount * data.columnWidth, height = rows.length * data.rowHeight;
  const canvas = chrono.traces;
  canvas.style.left = first.left - box.left - chrono.box.clientLeft + 'px';
  canvas.style.top = first.top - box.top - chrono.box.clientTop + 'px';
  canvas.style.width = width + 'px';
  canvas.style.height = height + 'px';
  canvas.width = Math.round(width * scale);
  canvas.height = Math.round(height * scale);
  chrono.scale = scale;
  chrono.firstTrace = rows[0];
}

// Keeps the box at the size it takes with its table, and has the browser lay out and draw what
// changes in it at a step without the rest of the page: its lines and its table's columns change
// their words, never its size.
function containBox() {
  const style = chrono.box.style;
  style.contain = style.width = style.height = '';
  const box = getComputedStyle(chrono.box);
  style.width = box.width;
  style.height = box.height;
  style.contain = 'strict';
}

// Draws every trace on the canvas, from the columns shown: a line at each cell's level, and a
// change of level at its cell's left edge.
function drawTraces() {
  const data = chrono.places, canvas = chrono.traces;
  if (canvas.hidden) return;
  const ctx = canvas.getContext('2d');
  const scale = chrono.scale;
  // Each edge on the device pixel that a box of the page would snap it to.
  const rect = (x, y, w, h) => {
    const left = Math.round(x * scale), top = Math.round(y * scale);
    ctx.fillRect(left, top, Math.round((x + w) * scale) - left, Math.round((y + h) * scale) - top);
  };
  ctx.clearRect(0, 0, canvas.width, canvas.height);
  ctx.fillStyle = '#000';
  chrono.kinds.forEach((kind, r) => {
    if (!kind) return;
    const top = (r - chrono.firstTrace) * data.rowHeight;
    chrono.columns.forEach((column, i) => {
      const level = column.levels[r], x = i * data.columnWidth;
      const y = traceTop(data, kind, level);
      rect(x, top + y, data.columnWidth, data.traceWidth);
      const before = i > 0 ? chrono.columns[i - 1].levels[r] : level;
      if (before === level) return;
      const from = traceTop(data, kind, before);
      rect(x, top + Math.min(from, y), data.traceWidth, Math.abs(from - y) + data.traceWidth);
    });
  });
}

// Writes a column's words in the table's column i, or empties it.
function writeColumn(i, column) {
  chrono.cells.forEach((cells, r) => {
    const words = column ? column.cells[r] : '';
    if (cells[i].textContent !== words) cells[i].textContent = words;
  });
  const words = column ? column.header : '';
  if (chrono.head[i].textContent !== words) chrono.head[i].textContent = words;
}

// Shows the lines under the table and "Pas suivant" as the module gives them.
function showCounts(data) {
  if (chrono.steps.textContent !== data.steps) chrono.steps.textContent = data.steps;
  if (chrono.angle.textContent !== data.angle) chrono.angle.textContent = data.angle;
  // Kept in the tab order while it cannot be used, so that its reason can be heard.
  chrono.next.setAttribute('aria-disabled', data.next.enabled ? 'false' : 'true');
  if (chrono.reason.textContent !== data.next.description) {
    chrono.reason.textContent = data.next.description;
  }
}

// Shows what the module's chronogram now holds, from all of it.
function showWhole() {
  const data = JSON.parse(api.chronogram());
  if (!data.open || !chrono.box) return;
  if (!chrono.table || chrono.kinds.join() !== data.rows.map((row) => row.kind).join() ||
      chrono.table.rows.length - 1 !== data.rows.length) {
    const table = makeTable(data);
    if (chrono.table) chrono.table.replaceWith(table);
    else chrono.box.insertBefore(table, chrono.traces);
    chrono.table = table;
    chrono.places = data;
  }
  placeTraces(data);
  chrono.columns = data.columns;
  chrono.added = data.added;
  chrono.supply = data.supply;
  for (let i = 0; i < data.columnCount; ++i) writeColumn(i, data.columns[i]);
  drawTraces();
  showCounts(data);
  containBox();
}

// Shows what the module's chronogram now holds: after one step, only its newest column is
// written, the others moved left with what they show when all were full; anything else shows
// the whole chronogram again.
function showChronogram() {
  const data = JSON.parse(api.chronogramNewest());
  if (!data.open || !chrono.box) return;
  const count = chrono.places ? chrono.places.columnCount : 0;
  const shown = chrono.columns.length;
  if (!chrono.table || data.supply !== chrono.supply || data.added < chrono.added ||
      data.added > chrono.added + 1 ||
      (data.added === chrono.added + 1 && data.size !== Math.min(shown + 1, count))) {
    showWhole();
    return;
  }
  if (data.added === chrono.added + 1) {
    if (shown === count) {
      // The oldest cells go with what they show, and empty ones come at the right.
      chrono.cells.forEach((cells) => {
        const td = cells.shift();
        td.textContent = '';
        td.parentNode.appendChild(td);
        cells.push(td);
      });
      const th = chrono.head.shift();
      th.textContent = '';
      th.parentNode.appendChild(th);
      chrono.head.push(th);
      chrono.columns.shift();
    }
    chrono.columns.push(data.newest);
    chrono.added = data.added;
    writeColumn(chrono.columns.length - 1, data.newest);
    drawTraces();
  }
  showCounts(data);
}

// "Quitter": the chronogram and its toggle go with the form.
function endChronogram() {
  chrono.box?.remove();
  chrono.toggle?.remove();
  document.body.classList.remove('chronogramme-ouvert');
}

// Opens or closes the chronogram, and keeps it in the address's fragment.
function setChronogram(open) {
  if (ended || open === chrono.open) return;
  chrono.open = open;
  api.chronogramOpen(open ? 1 : 0);
  chrono.toggle.setAttribute('aria-pressed', String(open));
  chrono.box.hidden = !open;
  document.body.classList.toggle('chronogramme-ouvert', open);
  if (open) showChronogram();
  const address = location.pathname + location.search + (open ? FRAGMENT : '');
  if ((location.hash === FRAGMENT) !== open) history.replaceState(null, '', address);
  // The form's place and scale follow: beside the chronogram, or over it.
  window.dispatchEvent(new Event('resize'));
}

if (!drawing) {
  const first = JSON.parse(api.chronogram());
  chrono.toggle = element('button', 'chronobouton');
  chrono.toggle.type = 'button';
  chrono.toggle.id = 'chronobouton';
  chrono.toggle.textContent = first.title;
  chrono.toggle.setAttribute('aria-pressed', 'false');
  chrono.toggle.setAttribute('aria-controls', 'chronogramme');
  chrono.toggle.setAttribute('aria-keyshortcuts', 'F2');
  // Not a tab stop: closed, the chronogram leaves the form's tab order as it is; the keyboard
  // has F2, and a screen reader finds the button where it reads the page.
  chrono.toggle.tabIndex = -1;
  chrono.toggle.addEventListener('click', () => setChronogram(!chrono.open));

  chrono.box = element('div', 'chronogramme');
  chrono.box.id = 'chronogramme';
  chrono.box.hidden = true;
  chrono.box.setAttribute('role', 'region');
  chrono.box.setAttribute('aria-label', first.title);
  const description = element('p', 'sr');
  description.id = 'chronodescription';
  description.textContent = first.description;
  chrono.steps = element('p');
  chrono.steps.id = 'chronopas';
  chrono.angle = element('p');
  chrono.angle.id = 'chronoangle';
  chrono.next = element('button', 'passuivant');
  chrono.next.type = 'button';
  chrono.next.id = 'passuivant';
  chrono.next.textContent = first.nextCaption;
  chrono.next.setAttribute('aria-describedby', 'passuivant-raison');
  chrono.reason = element('span', 'sr');
  chrono.reason.id = 'passuivant-raison';
  chrono.next.addEventListener('click', () => {
    if (ended || !chrono.open || chrono.next.getAttribute('aria-disabled') === 'true') return;
    api.nextStep(now());
    answered();
  });
  // The traces, drawn over the table's trace rows; what they show is read in the table.
  chrono.traces = element('canvas', 'chronotraces');
  chrono.traces.setAttribute('aria-hidden', 'true');
  chrono.box.append(description, chrono.traces, chrono.steps, chrono.angle, chrono.next,
      chrono.reason);
  // After the form in the page and in the tab order.
  document.body.insertBefore(chrono.box, document.getElementById('descriptions'));
  document.body.insertBefore(chrono.toggle, chrono.box);

  // F2 opens it with the keyboard on its table, and closes it with the keyboard back where it
  // was, as the desktop's second window does.
  document.addEventListener('keydown', (e) => {
    if (e.key !== 'F2' || e.altKey || e.ctrlKey || e.metaKey || e.shiftKey) return;
    e.preventDefault();
    if (chrono.open) {
      const back = chrono.box.contains(document.activeElement) ? chrono.from : null;
      setChronogram(false);
      if (back && back.isConnected) back.focus({preventScroll: true});
    } else {
      chrono.from = document.activeElement;
      setChronogram(true);
      if (chrono.open) chrono.table.focus({preventScroll: true});
    }
  });
  window.addEventListener('hashchange', () => setChronogram(location.hash === FRAGMENT));
  // The box's size is the one it takes in the page's faces, once they are all there.
  document.fonts.ready.then(() => {
    if (chrono.open && chrono.table) containBox();
  });
  // A zoom changes the device pixels that the traces are drawn on.
  window.addEventListener('resize', () => {
    if (!chrono.open || !chrono.places || (window.devicePixelRatio || 1) === chrono.scale) return;
    placeTraces(chrono.places);
    drawTraces();
  });
  if (location.hash === FRAGMENT) setChronogram(true);
}
