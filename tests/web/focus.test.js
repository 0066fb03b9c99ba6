// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard's place is always drawn on the page, as a sighted keyboard user needs: a
// screenshot after F10 and after each arrow along the menu bar shows the entry under the
// keyboard highlighted, where that entry is, while the pointer over the bar highlights nothing;
// and after each Tab the focus is drawn on the control it reached.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const {execFileSync} = require('node:child_process');
const h = require('./harness.js');

// The highlight colour of the page's menu bar, as the window's own style draws it.
const HIGHLIGHT = [0x30, 0x8c, 0xc6];

// The columns of the menu bar drawn in the highlight colour, in page pixels, or null.
async function highlightedColumns(page) {
  const bar = await h.box(page, 'barre');
  const png = await page.screenshot({
    clip: {x: bar.x, y: bar.y, width: bar.width, height: bar.height}, type: 'png',
  });
  const width = Math.round(bar.width);
  const data = execFileSync('convert', ['-', '-depth', '8', 'rgb:-'], {input: png});
  let from = null;
  let to = null;
  for (let i = 0; i + 2 < data.length; i += 3) {
    if (data[i] !== HIGHLIGHT[0] || data[i + 1] !== HIGHLIGHT[1] || data[i + 2] !== HIGHLIGHT[2]) {
      continue;
    }
    const x = (i / 3) % width;
    if (from === null || x < from) from = x;
    if (to === null || x > to) to = x;
  }
  return from === null ? null : {from: bar.x + from, to: bar.x + to};
}

// The entry whose box the highlight fills: the first that spans it, within a pixel.
async function entryUnder(page, columns) {
  for (const id of ['m2', 'l3', 'alim']) {
    const b = await h.box(page, id);
    if (Math.abs(columns.from - b.x) <= 1 && Math.abs(columns.to + 1 - (b.x + b.width)) <= 1) {
      return id;
    }
  }
  return 'ailleurs';
}

test('the keyboard is seen in the menu bar', async (t) => {
  const browser = await h.launch();
  t.after(() => browser.close());
  const {page} = await h.open(browser);

  await t.test('the pointer over the bar highlights nothing', async () => {
    const alim = await h.box(page, 'alim');
    await page.mouse.move(alim.x + alim.width / 2, alim.y + alim.height / 2);
    assert.equal(await highlightedColumns(page), null);
    await page.mouse.move(1, 1);
  });

  // Each row: the key, then the entry it must show highlighted.
  const rows = [
    ['F10', 'm2'],
    ['ArrowRight', 'l3'],
    ['ArrowRight', 'alim'],
    ['ArrowLeft', 'l3'],
    ['ArrowLeft', 'm2'],
  ];
  for (const [key, entry] of rows) {
    await t.test(`${key} draws the entry ${entry} highlighted`, async () => {
      await page.keyboard.press(key);
      let last = null;
      await h.until(async () => {
        last = await highlightedColumns(page);
        return last !== null && (await entryUnder(page, last)) === entry;
      }, `the highlight over ${entry} (last seen: ${JSON.stringify(last)})`, 5000);
    });
  }

  await t.test('Esc leaves the bar, and no entry stays highlighted', async () => {
    await page.keyboard.press('Escape');
    await h.until(async () => (await highlightedColumns(page)) === null, 'no highlight', 5000);
  });

  // The form's pixels as one string, to compare views.
  const view = async () => {
    const form = await h.box(page, 'Simulateur');
    return (await page.screenshot({clip: form, type: 'png', encoding: 'base64'}));
  };

  await t.test('each Tab draws the focus where it goes, round to "Lancer Démo"', async () => {
    const start = await view();
    // While the menu bar holds the keyboard, no control of the form shows a focus.
    await page.keyboard.press('F10');
    const unfocused = await view();
    await page.keyboard.press('Escape');
    await h.until(async () => (await view()) === start, 'the focus back on Lancer Démo', 5000);
    let previous = start;
    const stops = [];
    for (let i = 0; i < 40; ++i) {
      await page.keyboard.press('Tab');
      const id = await page.evaluate(() => document.activeElement.id);
      stops.push(id);
      // Past the last control the focus leaves the page for the browser's own, as on any page.
      if (id === '') continue;
      let now = previous;
      await h.until(async () => (now = await view()) !== previous,
          `something on screen showing the focus on ${id} (stops: ${stops.join(' ')})`, 5000);
      assert.ok(now !== unfocused, `the focus on ${id} is drawn (stops: ${stops.join(' ')})`);
      previous = now;
      if (id === 'Command1') break;
    }
    assert.equal(stops[stops.length - 1], 'Command1', stops.join(' '));
  });
});
