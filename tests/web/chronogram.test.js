// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// The chronogram on the page: its toggle and F2 open and close it, the address's fragment keeps
// it, it lies beside the form when both fit with the form at its whole size and under it
// otherwise, the form's pixels stay the same, its table has French headers and its traces are
// drawn at the places the layout gives, and "Pas suivant" steps once the motor stands still.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness.js');

const PLACES = h.LAYOUT.chronogram;

// The chronogram's table as the page shows it: row headers, column headers, and each cell's
// words, by row.
function table(page) {
  return page.evaluate(() => {
    const t = document.getElementById('chronotable');
    const heads = [...t.tHead.rows[0].cells].slice(1).map((c) => c.textContent);
    const rows = [...t.tBodies[0].rows].map((r) => ({
      name: r.cells[0].textContent,
      trace: r.classList.contains('trace'),
      cells: [...r.cells].slice(1).map((c) => c.textContent),
      boxes: [...r.cells].slice(1).map((c) => {
        const b = c.getBoundingClientRect();
        return {x: b.x, y: b.y, width: b.width, height: b.height};
      }),
    }));
    return {heads, rows};
  });
}

const columns = (shown) => shown.heads.filter((words) => words !== '').length;

// The level that a trace cell's words give: a switch's 1 or 0, a current's +, 0 or −.
const LEVELS = {'1': 1, '0': 0, '+': 1, '\u2212': -1};
const winding = (row) => row.name.startsWith('Ph');
function traceY(isWinding, level) {
  if (level > 0) return PLACES.high;
  if (level < 0 || !isWinding) return PLACES.low;
  return PLACES.middle;
}

async function chooseSupply(page, item) {
  await h.click(page, 'alim');
  await h.until(() => page.$eval('#alim-liste', (e) => !e.hidden), 'the menu to open');
  await h.click(page, item);
  await h.until(() => page.$eval('#alim-liste', (e) => e.hidden), 'the menu to close');
}

const shown = (page) => page.$eval('#chronogramme', (e) => !e.hidden);
// The form's pixels as RGB bytes.
const formShot = async (page) =>
  h.rgb(await page.screenshot({clip: await h.box(page, 'fenetre'), type: 'png'}));
// The same pixels, but for the one level by which a browser blends a gradient differently at
// another place of the page.
const samePixels = (a, b) => a.length === b.length && a.every((v, i) => Math.abs(v - b[i]) <= 1);

test('the chronogram on the page', async (t) => {
  const browser = await h.launch();
  t.after(() => browser.close());
  const {page, errors} = await h.open(browser, {width: 1800, height: 900});

  await t.test('its toggle opens it beside the form, the form drawn the same, and the ' +
      'fragment keeps it', async () => {
    assert.equal(await shown(page), false);
    const closed = await formShot(page);
    // Clicked where the keyboard is not, so that the focus drawn on the form stays.
    await page.$eval('#chronobouton', (e) => e.click());
    await h.until(() => shown(page), 'the chronogram to open');
    assert.equal(await page.evaluate(() => location.hash), '#chronogramme');
    assert.equal(await page.$eval('#chronobouton', (e) => e.getAttribute('aria-pressed')), 'true');
    const form = await h.box(page, 'fenetre'), chrono = await h.box(page, 'chronogramme');
    assert.ok(chrono.x >= form.x + form.width - 1, 'the chronogram lies right of the form');
    assert.equal(await page.evaluate(() => document.documentElement.dataset.scale), '1');
    await h.until(async () => samePixels(await formShot(page), closed), 'the form drawn the same',
        3000);
  });

  await t.test('F2 closes it with the keyboard back where it was, and opens it on its table',
      async () => {
        const focused = () => page.evaluate(() => document.activeElement.id);
        await page.focus('#Command1');
        await page.keyboard.press('F2');
        await h.until(async () => !(await shown(page)), 'the chronogram to close');
        assert.equal(await focused(), 'Command1');
        await page.keyboard.press('F2');
        await h.until(() => shown(page), 'the chronogram to open');
        assert.equal(await focused(), 'chronotable');
        await page.keyboard.press('F2');
        await h.until(async () => !(await shown(page)), 'the chronogram to close');
        assert.equal(await focused(), 'Command1', 'the keyboard back on « Lancer Démo »');
        assert.equal(await page.evaluate(() => location.hash), '');
        await page.keyboard.press('F2');
        await h.until(() => shown(page), 'the chronogram to open again');
        await page.focus('#Command1');
      });

  await t.test('a run enters its steps, with French headers, each trace at its place',
      async () => {
        await chooseSupply(page, 'Unipolaire');
        await h.click(page, 'Command1');
        // Past sixteen steps, so that every new one has moved the columns left.
        const steps = () => page.$eval('#chronopas', (e) => Number(e.textContent.split(' : ')[1]));
        await h.until(async () => await steps() >= 19, 'nineteen steps', 8000);
        await page.keyboard.press('Escape');
        await h.until(() => page.$eval('#passuivant', (e) =>
          e.getAttribute('aria-disabled') === 'false'), '"Pas suivant" to be usable');
        const got = await table(page);
        assert.deepEqual(got.rows.map((r) => r.name),
            ['Pas', 'A', 'B', 'C', 'D', 'Ph1', 'Ph2', 'Rotor']);
        for (const words of got.heads.filter((w) => w !== '')) assert.match(words, /^\d+ ms$/);
        assert.equal(columns(got), 16);
        // Full step forward: Picture1, Picture3, Picture5, Picture7, each 90° further round; A
        // closed and a current + in Ph1 at Picture1 alone, a current − at Picture5 alone.
        const angles = got.rows[7].cells.map((words) => parseInt(words, 10));
        angles.slice(1).forEach((a, i) => assert.equal((angles[i] - a + 360) % 360, 90));
        assert.deepEqual(got.rows[1].cells, angles.map((a) => (a === 0 ? '1' : '0')));
        assert.deepEqual(got.rows[5].cells,
            angles.map((a) => (a === 0 ? '+' : a === 180 ? '\u2212' : '0')));
        const box = await h.box(page, 'chronotable');
        const png = await page.screenshot({clip: box, type: 'png'});
        const data = h.rgb(png);
        const at = (x, y) => {
          const i = (Math.round(y - box.y) * Math.round(box.width) + Math.round(x - box.x)) * 3;
          return data[i] + data[i + 1] + data[i + 2] < 3 * 80;
        };
        const n = columns(got);
        for (const row of got.rows.filter((r) => r.trace)) {
          for (let i = 0; i < n; ++i) {
            const cell = row.boxes[i];
            assert.equal(cell.width, PLACES.columnWidth);
            assert.equal(cell.height, PLACES.rowHeight);
            const level = LEVELS[row.cells[i]];
            for (const other of winding(row) ? [-1, 0, 1] : [0, 1]) {
              const y = cell.y + traceY(winding(row), other);
              assert.equal(at(cell.x + cell.width / 2, y), other === level,
                  `${row.name}, column ${i}, level ${other}`);
            }
            if (i === 0 || LEVELS[row.cells[i - 1]] === level) continue;
            const a = traceY(winding(row), LEVELS[row.cells[i - 1]]);
            const b = traceY(winding(row), level);
            assert.ok(at(cell.x, cell.y + (a + b) / 2), `${row.name}: the edge at column ${i}`);
          }
        }
      });

  await t.test('"Pas suivant" makes one step, then is disabled again while running',
      async () => {
        const before = columns(await table(page));
        const steps = await page.$eval('#chronopas', (e) => e.textContent);
        assert.match(steps, /^Pas effectués : \d+$/);
        const count = Number(steps.split(' : ')[1]);
        await h.click(page, 'passuivant');
        // The count tells that the step has come even when the table is full already.
        await h.until(async () => (await page.$eval('#chronopas', (e) => e.textContent)) ===
            `Pas effectués : ${count + 1}`, 'one more step counted');
        assert.equal(columns(await table(page)), Math.min(16, before + 1), 'one more step shown');
        assert.match(await page.$eval('#chronoangle', (e) => e.textContent),
            /^Angle parcouru : \u2212?\d+° \(\u2212?[\d,]+ tours?\)$/);
        await h.click(page, 'Command1');
        await h.until(() => page.$eval('#passuivant', (e) =>
          e.getAttribute('aria-disabled') === 'true'), '"Pas suivant" to be disabled');
        assert.equal(await page.$eval('#passuivant-raison', (e) => e.textContent),
            'Indisponible tant que le moteur est en marche : arrêtez-le avec « Stop »');
        await page.keyboard.press('Escape');
      });

  await t.test('its toggle closes it, and the fragment goes; it opens it again', async () => {
    await h.click(page, 'chronobouton');
    await h.until(async () => !(await shown(page)), 'the chronogram to close');
    assert.equal(await page.evaluate(() => location.hash), '');
    assert.equal(await page.$eval('#chronobouton', (e) => e.getAttribute('aria-pressed')),
        'false');
    await h.click(page, 'chronobouton');
    await h.until(() => shown(page), 'the chronogram to open again');
    assert.equal(columns(await table(page)), 0, 'opened again, it starts empty');
  });

  await t.test('opened from its address, under a form that fills a small window', async () => {
    const small = await h.open(browser, {width: 800, height: 600, url: h.URL + '#chronogramme'});
    await h.until(() => shown(small.page), 'the chronogram open at load');
    const form = await h.box(small.page, 'fenetre');
    const chrono = await h.box(small.page, 'chronogramme');
    assert.ok(chrono.y >= form.y + form.height - 1, 'the chronogram lies under the form');
    assert.equal(await small.page.$eval('#passuivant-raison', (e) => e.textContent),
        'Indisponible : lancez d\'abord la démo avec « Lancer Démo »');
    assert.deepEqual(small.errors, []);
    await small.page.close();
  });

  assert.deepEqual(errors, []);
});
