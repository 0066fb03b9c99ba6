// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// Classroom sizes: the whole form at the largest whole factor that fits the browser's window,
// the pictures crisp, each form pixel an exact block of k x k screen pixels.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness.js');

test('the form scales by whole factors', async (t) => {
  const browser = await h.launch();
  t.after(() => browser.close());

  await t.test('the factor is the largest whole one that fits', async () => {
    for (const [width, height, k] of [[700, 520, 1], [1000, 700, 1], [1400, 1100, 2],
      [2100, 1560, 3], [1300, 2000, 1]]) {
      const {page} = await h.open(browser, {width, height});
      const form = await h.box(page, 'Simulateur');
      assert.equal(form.width, 655 * k, `${width}x${height}`);
      assert.equal(form.height, 478 * k, `${width}x${height}`);
      await page.close();
    }
  });

  await t.test('at 2x each pixel of the choice page is an exact 2 x 2 block', async () => {
    const {page} = await h.open(browser, {width: 1400, height: 1100});
    assert.equal(await page.evaluate(() => document.documentElement.dataset.scale), '2');
    const picture = h.gif('pagechoix');
    // A part of the choice page that the about panel leaves uncovered, at the top.
    const shot = await h.pixels(page, 2, 2, 533, 70);
    assert.equal(shot.width, 1066);
    assert.equal(h.firstDifference(shot, picture, {x: 0, y: 0, width: 533, height: 70}, 2), null);
    // The about panel inside its frame, likewise.
    const about = h.control('Picture9');
    const panel = await h.pixels(page, about.left + 1, about.top + 1, 463, 263);
    assert.equal(h.firstDifference(panel, h.gif('Picture9'),
        {x: 0, y: 0, width: 463, height: 263}, 2), null);
    // A click at 2x lands on the control under it.
    await h.click(page, 'alim');
    assert.equal(await page.$eval('#alim-liste', (e) => e.hidden), false);
  });

  await t.test('the factor follows the window when it changes', async () => {
    const {page} = await h.open(browser, {width: 800, height: 600});
    assert.equal((await h.box(page, 'Simulateur')).width, 655);
    await page.setViewport({width: 1400, height: 1100});
    await h.until(async () => (await h.box(page, 'Simulateur')).width === 1310, 'the 2x form');
  });
});
