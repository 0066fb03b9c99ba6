// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// Classroom sizes: the whole form at the largest whole factor that fits the browser's window,
// the pictures crisp, each form pixel an exact block of k x k screen pixels; on displays whose
// CSS pixels are not whole device pixels, the factor counted in device pixels; on phones, the
// whole form fitted.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness.js');

// The rows of the choice page's picture above the about panel, which leaves them uncovered.
function uncoveredTop() {
  const choice = h.place('pagechoix').picture, about = h.place('Picture9').box;
  return {...choice, height: about.y - choice.y};
}

test('the form scales by whole factors', async (t) => {
  const browser = await h.launch();
  t.after(() => browser.close());

  await t.test('the factor is the largest whole one that fits', async () => {
    for (const [width, height, k] of [[700, 520, 1], [1000, 700, 1], [1400, 1100, 2],
      [2100, 1560, 3], [1300, 2000, 1]]) {
      const {page} = await h.open(browser, {width, height});
      const form = await h.box(page, 'Simulateur');
      assert.equal(form.width, h.LAYOUT.width * k, `${width}x${height}`);
      assert.equal(form.height, h.LAYOUT.height * k, `${width}x${height}`);
      await page.close();
    }
  });

  await t.test('at 2x each pixel of the choice page is an exact 2 x 2 block', async () => {
    const {page} = await h.open(browser, {width: 1400, height: 1100});
    assert.equal(await page.evaluate(() => document.documentElement.dataset.scale), '2');
    const picture = h.gif('pagechoix');
    // A part of the choice page that the about panel leaves uncovered, at the top.
    const top = uncoveredTop();
    const shot = await h.pixels(page, top.x, top.y, top.width, top.height);
    assert.equal(shot.width, 2 * top.width);
    assert.equal(h.firstDifference(shot, picture, {x: 0, y: 0, width: top.width,
      height: top.height}, 2), null);
    // The about panel inside its frame, likewise.
    assert.equal(await h.mainAreaMatches(page, 'Picture9', 2), null);
    // A click at 2x lands on the control under it.
    await h.click(page, 'alim');
    assert.equal(await page.$eval('#alim-liste', (e) => e.hidden), false);
  });

  await t.test('the factor follows the window when it changes', async () => {
    const {page} = await h.open(browser, {width: 800, height: 600});
    assert.equal((await h.box(page, 'Simulateur')).width, h.LAYOUT.width);
    await page.setViewport({width: 1400, height: 1100});
    await h.until(async () => (await h.box(page, 'Simulateur')).width === 2 * h.LAYOUT.width,
        'the 2x form');
  });

});

// Each row: a viewport and its device scale, and the device pixels per form pixel chosen, or a
// phone's, on which the form is fitted whole, as it is in a window where not even one device
// pixel a form pixel fits. The browser's zoom is a device scale, over a viewport of as many
// fewer pixels.
const SIZES = [
  {name: 'a phone upright', width: 390, height: 844, ratio: 3, phone: true},
  {name: 'a phone on its side', width: 844, height: 390, ratio: 3, phone: true},
  {name: 'a window smaller than the form', width: 600, height: 420, ratio: 1, fitted: true},
  {name: 'a 1200 x 757 window at 175 % zoom', width: 686, height: 433, ratio: 1.75, blocks: 1},
  {name: 'a 1200 x 757 window at 300 % zoom', width: 400, height: 253, ratio: 3, blocks: 1},
  {name: 'an 800 x 600 window at 133 % zoom', width: 600, height: 450, ratio: 4 / 3, blocks: 1},
  {name: 'a 1400 x 1100 window at 150 % zoom', width: 933, height: 733, ratio: 1.5, blocks: 2},
  {name: 'a small laptop', width: 1024, height: 768, ratio: 1, blocks: 1},
  {name: 'a small laptop at 125 %', width: 1024, height: 768, ratio: 1.25, blocks: 1},
  {name: 'a laptop at 150 %', width: 1280, height: 800, ratio: 1.5, blocks: 2},
  {name: 'a full HD screen', width: 1920, height: 1080, ratio: 1, blocks: 2},
  {name: 'a full HD screen at 200 %', width: 1920, height: 1080, ratio: 2, blocks: 4},
  {name: 'a QHD screen', width: 2560, height: 1440, ratio: 1, blocks: 2},
];

// The viewport's device pixels as RGB, and a rectangle of them cut out.
async function screen(page) {
  const png = await page.screenshot({type: 'png', captureBeyondViewport: false});
  const [width, height] = [png.readUInt32BE(16), png.readUInt32BE(20)];
  return {width, height, data: h.rgb(png)};
}
function cut(shot, x, y, width, height) {
  const data = Buffer.alloc(width * height * 3);
  for (let row = 0; row < height; ++row) {
    shot.data.copy(data, row * width * 3, ((y + row) * shot.width + x) * 3,
        ((y + row) * shot.width + x + width) * 3);
  }
  return {width, height, data};
}

test('the form on every screen a class has', async (t) => {
  const browser = await h.launch();
  t.after(() => browser.close());

  for (const row of SIZES) {
    const options = row.phone ? h.chromiumOnly('a phone\'s viewport') : {};
    await t.test(`${row.name}, ${row.width}x${row.height} at ${Number(row.ratio.toFixed(2))}`, options, async () => {
      const {page, errors} = await h.open(browser, {width: row.width, height: row.height,
        deviceScaleFactor: row.ratio, mobile: !!row.phone});
      try {
        const seen = await page.evaluate(() => {
          const r = document.getElementById('fenetre').getBoundingClientRect();
          const form = document.getElementById('Simulateur').getBoundingClientRect();
          return {window: [r.left, r.top, r.right, r.bottom], form: [form.x, form.y, form.width],
            viewport: [innerWidth, innerHeight, visualViewport.scale],
            scroll: [document.documentElement.scrollWidth, document.documentElement.scrollHeight],
            devicePixels: Number(document.documentElement.dataset.devicePixels)};
        });
        // The layout viewport is the window's own, never widened to hold the form.
        assert.deepEqual(seen.viewport, [row.width, row.height, 1]);
        assert.ok(seen.scroll[0] <= row.width && seen.scroll[1] <= row.height, 'nothing to scroll');
        const [left, top, right, bottom] = seen.window;
        assert.ok(left >= 0 && top >= 0 && right <= row.width + 0.01 &&
            bottom <= row.height + 0.01, `the whole form seen: ${seen.window}`);
        if (row.phone || row.fitted) {
          // Fitted: as wide as the window, or as high.
          assert.ok(Math.abs(right - left - row.width) < 1 || Math.abs(bottom - top - row.height) < 1,
              `fitted to the window: ${seen.window}`);
          if (!row.phone) return;
          // Each button reached where it is drawn.
          for (const id of ['Command1', 'Command4', 'Command2', 'HScroll1', 'HScroll3']) {
            const hit = await page.evaluate((id) => {
              const r = document.getElementById(id).getBoundingClientRect();
              const el = document.elementFromPoint(r.x + r.width / 2, r.y + r.height / 2);
              return el && el.closest('.control') ? el.closest('.control').id : '';
            }, id);
            assert.equal(hit, id);
          }
          return;
        }
        const n = row.blocks;
        assert.equal(seen.devicePixels, n, 'device pixels per form pixel');
        assert.ok(Math.abs(seen.form[2] * row.ratio - h.LAYOUT.width * n) < 0.01);
        // The form's corner on a whole device pixel, as near as the browser tells it: Firefox
        // tells places in sixtieths of a CSS pixel.
        const [x, y] = seen.form.slice(0, 2).map((v) => v * row.ratio);
        const near = Math.max(0.01, h.FIREFOX ? row.ratio / 60 : 0);
        assert.ok(Math.abs(x - Math.round(x)) < near && Math.abs(y - Math.round(y)) < near,
            `the corner at ${x}, ${y}`);
        const shot = await screen(page);
        const at = (fx, fy) => [Math.round(x) + fx * n, Math.round(y) + fy * n];
        // The choice page's top, above the about panel, and the about panel inside its frame:
        // every form pixel an exact n x n block of the picture's colour.
        const choice = uncoveredTop(), about = h.place('Picture9').picture;
        const rows = [
          {name: 'pagechoix', from: [choice.x, choice.y], size: [choice.width, choice.height]},
          {name: 'Picture9', from: [about.x, about.y], size: [about.width, about.height]},
        ];
        for (const part of rows) {
          const [dx, dy] = at(...part.from);
          const region = cut(shot, dx, dy, part.size[0] * n, part.size[1] * n);
          assert.equal(h.firstDifference(region, h.gif(part.name),
              {x: 0, y: 0, width: part.size[0], height: part.size[1]}, n), null, part.name);
        }
        assert.deepEqual(errors, []);
      } finally {
        await page.close();
      }
    });
  }
});
