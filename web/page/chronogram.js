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
api.nextStep = c('simulateur_next_step', 'number', ['number']);

const FRAGMENT = '#chronogramme';
// The chronogram's elements once made: the table's cells by row and column.
const chrono = {open: false, box: null, table: null, head: [], rows: [], cells: [], kinds: [],
  steps: null, angle: null, next: null, reason: null, toggle: null, from: null, added: -1,
  full: false};

function chronogramOpen() {
  return chrono.open;
}

// The place of a trace of that kind (1 switch, 2 winding) at a level, from its row's top.
function traceTop(data, kind, level) {
  if (level > 0) return data.high;
  if (level < 0 || kind !== 2) return data.low;
  return data.middle;
}

// A cell of a row of that kind, empty: a trace's is read by its words, drawn as a line at its
// level and a change of level at its left edge.
function makeCell(kind) {
  const td = element('td');
  const cell = {td, text: td, line: null, edge: null, shown: null};
  if (kind) {
    cell.text = td.appendChild(element('span', 'sr'));
    cell.line = td.appendChild(element('i'));
    cell.edge = td.appendChild(element('b'));
  }
  return cell;
}

// Makes the table for the rows given, each cell sized as the module says.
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
    for (let i = 0; i < data.columnCount; ++i) {
      const cell = makeCell(row.kind);
      tr.appendChild(cell.td);
      cells.push(cell);
    }
    body.appendChild(tr);
    chrono.cells.push(cells);
  }
  table.appendChild(body);
  return table;
}

// Shows what the module's chronogram now holds, each cell only where it differs.
function showChronogram() {
  const data = JSON.parse(api.chronogram());
  if (!data.open || !chrono.box) return;
  if (!chrono.table || chrono.kinds.join() !== data.rows.map((row) => row.kind).join() ||
      chrono.table.rows.length - 1 !== data.rows.length) {
    const table = makeTable(data);
    if (chrono.table) chrono.table.replaceWith(table);
    else chrono.box.insertBefore(table, chrono.steps);
    chrono.table = table;
    chrono.added = -1;
  }
  // A newest step when all the columns are full moves them left: the oldest cells go with what
  // they show, and empty ones come at the right, so that only the ends are written below.
  const full = data.columns.length === data.columnCount;
  if (full && chrono.full && data.added === chrono.added + 1) {
    data.rows.forEach((row, r) => {
      const cells = chrono.cells[r];
      const tr = cells[0].td.parentNode;
      cells.shift().td.remove();
      const cell = makeCell(row.kind);
      tr.appendChild(cell.td);
      cells.push(cell);
    });
    const th = chrono.head.shift();
    th.textContent = '';
    th.parentNode.appendChild(th);
    chrono.head.push(th);
  }
  chrono.added = data.added;
  chrono.full = full;
  data.rows.forEach((row, r) => {
    chrono.cells[r].forEach((cell, i) => {
      const column = data.columns[i];
      const words = column ? column.cells[r] : '';
      const level = column ? column.levels[r] : null;
      const before = i > 0 && data.columns[i - 1] ? data.columns[i - 1].levels[r] : null;
      const key = words + '|' + level + '|' + before;
      if (cell.shown === key) return;
      cell.shown = key;
      cell.text.textContent = words;
      if (!row.kind) return;
      cell.line.hidden = level === null;
      cell.edge.hidden = level === null || before === null || before === level;
      if (level === null) return;
      const y = traceTop(data, row.kind, level);
      cell.line.style.top = y + 'px';
      if (before !== null && before !== level) {
        const from = traceTop(data, row.kind, before);
        cell.edge.style.top = Math.min(from, y) + 'px';
        cell.edge.style.height = Math.abs(from - y) + data.traceWidth + 'px';
      }
    });
  });
  chrono.head.forEach((th, i) => {
    const words = data.columns[i] ? data.columns[i].header : '';
    if (th.textContent !== words) th.textContent = words;
  });
  if (chrono.steps.textContent !== data.steps) chrono.steps.textContent = data.steps;
  if (chrono.angle.textContent !== data.angle) chrono.angle.textContent = data.angle;
  // Kept in the tab order while it cannot be used, so that its reason can be heard.
  chrono.next.setAttribute('aria-disabled', data.next.enabled ? 'false' : 'true');
  if (chrono.reason.textContent !== data.next.description) {
    chrono.reason.textContent = data.next.description;
  }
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
  chrono.box.append(description, chrono.steps, chrono.angle, chrono.next, chrono.reason);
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
  if (location.hash === FRAGMENT) setChronogram(true);
}
