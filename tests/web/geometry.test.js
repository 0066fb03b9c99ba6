// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// Every control of the stored form at its stored place and size, one CSS pixel per form pixel,
// stacked in stored order, with its stored colours; Label3 grows about its centre.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness.js');

function css(stored, fallback) {
  if (stored === 0xFFFFFFFF) return fallback;
  if (stored >= 0x80000000) return {5: 'rgb(255, 255, 255)', 8: 'rgb(0, 0, 0)'}[stored & 0xFF];
  return `rgb(${stored & 0xFF}, ${(stored >> 8) & 0xFF}, ${(stored >> 16) & 0xFF})`;
}

// The tab stops at load, in stored tab order: the buttons, the bars and the visible boxes.
// The stops at load: the step pictures under the choice page, which no one sees, take no focus.
const TAB_STOPS = ['Command1', 'HScroll1', 'Command2', 'HScroll2', 'HScroll3', 'Command4',
  'pagechoix', 'Picture9', 'Picture18'];

// Every control's rectangle, in form pixels from where the form was first drawn, with how far
// the page and the client area are scrolled.
function placesFrom(origin, width) {
  const form = document.getElementById('Simulateur');
  const k = form.getBoundingClientRect().width / width;
  const places = {};
  for (const el of form.querySelectorAll(':scope > .control')) {
    const r = el.getBoundingClientRect();
    places[el.id] = [(r.x - origin.x) / k, (r.y - origin.y) / k, r.width / k, r.height / k]
        .map((v) => Math.round(v * 100) / 100);
  }
  return {places, scrolled: [scrollX, scrollY, form.scrollLeft, form.scrollTop],
    focused: document.activeElement.id};
}

test('the form at its stored places', async (t) => {
  const browser = await h.launch();
  t.after(() => browser.close());
  const {page} = await h.open(browser);

  await t.test('one row per control: place, size, stacking, colours and caption', async () => {
    const shown = await page.evaluate(() => {
      const form = document.getElementById('Simulateur').getBoundingClientRect();
      const rows = {};
      for (const el of document.querySelectorAll('#Simulateur > .control')) {
        // Hidden boxes are read as they would be drawn.
        const hidden = el.hidden;
        el.hidden = false;
        const r = el.getBoundingClientRect();
        const style = getComputedStyle(el);
        rows[el.id] = [r.x - form.x, r.y - form.y, r.width, r.height, Number(style.zIndex),
          style.backgroundColor, style.color, el.classList.contains('picture') ? '' :
            el.lastChild.textContent];
        el.hidden = hidden;
      }
      return {rows, form: [form.width, form.height]};
    });
    assert.deepEqual(shown.form, [h.LAYOUT.width, h.LAYOUT.height]);
    const expected = {};
    h.LAYOUT.controls.forEach((c, i) => {
      if (c.kind === 'Timer') return;
      expected[c.name] = [c.left, c.top, c.width, c.height, h.LAYOUT.controls.length - i,
        css(c.back, 'rgb(239, 239, 239)'), css(c.fore, 'rgb(0, 0, 0)'),
        c.kind === 'PictureBox' ? '' : c.caption];
    });
    assert.deepEqual(shown.rows, expected);
  });

  await t.test('the menu bar holds "?", the empty entry and "Alimentation" above the form', async () => {
    const menus = await page.evaluate(() => [...document.querySelectorAll('#barre > [role=menuitem]')]
        .map((e) => [e.id, e.firstChild ? e.firstChild.textContent : '']));
    assert.deepEqual(menus, [['m2', '?'], ['l3', ''], ['alim', 'Alimentation']]);
    const items = await page.evaluate(() => [...document.querySelectorAll('#alim-liste > *')]
        .map((e) => [e.id, e.textContent]));
    assert.deepEqual(items, [['Unipolaire', 'Unipolaire'], ['bipolaire', 'Bipolaire']]);
    const bar = await h.box(page, 'barre'), form = await h.box(page, 'Simulateur');
    assert.equal(bar.y + bar.height, form.y);
  });

  await t.test('Label3 grows about its stored centre to fit "Unipolaire" and "Bipolaire"', async () => {
    const stored = h.control('Label3');
    const centre = stored.left + stored.width / 2;
    for (const item of ['Unipolaire', 'bipolaire']) {
      await h.click(page, 'alim');
      await h.click(page, item);
      await h.click(page, 'Command1');
      const caption = item === 'bipolaire' ? 'Bipolaire' : 'Unipolaire';
      await h.until(async () => (await page.$eval('#Label3', (e) => e.lastChild.textContent)) ===
          caption, caption);
      const r = await h.box(page, 'Label3'), form = await h.box(page, 'Simulateur');
      const fits = await page.$eval('#Label3', (e) => e.lastChild.getBoundingClientRect().width);
      assert.ok(r.width > stored.width && r.width >= fits + 2, `${caption}: ${r.width}`);
      assert.ok(Math.abs(r.x - form.x + r.width / 2 - centre) <= 1, `${caption} about its centre`);
      assert.equal(r.y - form.y, stored.top);
    }
  });

  // A viewport with room to spare, and one that the form fills exactly, where a box that
  // reaches past the client area's bottom, as the photo does, would scroll the page.
  for (const [width, height] of [[800, 600], [h.LAYOUT.width, h.LAYOUT.height + h.MENU_BAR]]) {
    await t.test(`${width}x${height}: Tab through every stop moves no control`, async () => {
      const other = await h.open(browser, {width, height});
      try {
        const page = other.page;
        const origin = await h.box(page, 'Simulateur');
        const expected = {};
        for (const c of h.LAYOUT.controls) {
          if (c.kind !== 'Timer') expected[c.name] = [c.left, c.top, c.width, c.height];
        }
        const at = () => page.evaluate(placesFrom, origin, h.LAYOUT.width);
        assert.equal((await at()).focused, TAB_STOPS[0]);
        for (const stop of [...TAB_STOPS.slice(1), TAB_STOPS[0]]) {
          // Past the last stop the focus may leave the page once before it comes back.
          await page.keyboard.press('Tab');
          let now = await at();
          if (stop === TAB_STOPS[0] && now.focused !== stop) {
            await page.keyboard.press('Tab');
            now = await at();
          }
          assert.equal(now.focused, stop);
          assert.deepEqual(now.scrolled, [0, 0, 0, 0], `scrolled at ${stop}`);
          assert.deepEqual(now.places, expected, `places at ${stop}`);
        }
      } finally {
        await other.page.close();
      }
    });
  }
});
