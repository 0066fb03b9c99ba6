// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// The page under a finger, in chromium's touch emulation: taps on the menu and the buttons, a
// finger dragging each thumb, taps on the arrows and the track, and a drag cancelled halfway,
// after which no bar follows any pointer. On a phone, in either browser, each arrow is taken
// over a finger's square, and nothing more is drawn.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness.js');

const value = (page, bar) => page.$eval('#' + bar, (e) => Number(e.getAttribute('aria-valuenow')));
const values = async (page) => Promise.all(['HScroll1', 'HScroll2', 'HScroll3'].map((b) => value(page, b)));
const middleOf = (r) => ({x: r.x + r.width / 2, y: r.y + r.height / 2});

test('the page under a finger', h.chromiumOnly('touch emulation'), async (t) => {
  const browser = await h.launch();
  t.after(() => browser.close());
  const {page, errors} = await h.open(browser, {touch: true});
  const session = await page.createCDPSession();
  const touch = (type, at) => session.send('Input.dispatchTouchEvent',
      {type, touchPoints: at ? [{x: at.x, y: at.y}] : []});
  const tap = async (at) => {
    await touch('touchStart', at);
    await touch('touchEnd');
  };
  const tapOn = async (id) => tap(middleOf(await h.box(page, id)));
  // A finger from one point to another in small moves; it is lifted, or its touch cancelled.
  const slide = async (from, to, {end = 'touchEnd', steps = 10, part = 1} = {}) => {
    await touch('touchStart', from);
    for (let i = 1; i <= steps * part; ++i) {
      await touch('touchMove', {x: from.x + ((to.x - from.x) * i) / steps,
        y: from.y + ((to.y - from.y) * i) / steps});
    }
    await touch(end);
  };
  const thumb = async (bar) =>
    middleOf(await page.$eval('#' + bar + ' .thumb', (e) => e.getBoundingClientRect().toJSON()));
  const barEnd = async (bar, right) => {
    const r = await h.box(page, bar);
    return {x: right ? r.x + r.width + 40 : r.x - 40, y: r.y + r.height / 2};
  };

  await t.test('taps open "Alimentation", choose "Unipolaire" and start the demonstration', async () => {
    await tapOn('alim');
    await h.until(() => page.$eval('#alim-liste', (e) => !e.hidden), 'the menu to open');
    await tapOn('Unipolaire');
    await h.until(() => page.$eval('#alim-liste', (e) => e.hidden), 'the menu to close');
    await tapOn('Command1');
    await h.until(async () => (await page.$eval('#Label3', (e) => e.textContent)).endsWith('Unipolaire'),
        'Label3 to name the supply');
    assert.deepEqual(await values(page), [100, 0, 0]);
  });

  await t.test('a tap on an arrow moves by SmallChange, on the track by LargeChange', async () => {
    const rows = [
      {what: 'the mode bar\'s right arrow', bar: 'HScroll2', x: (r) => r.x + r.width - 5, to: 10},
      {what: 'the mode bar\'s left arrow', bar: 'HScroll2', x: (r) => r.x + 5, to: 0},
      {what: 'the speed bar\'s right arrow', bar: 'HScroll1', x: (r) => r.x + r.width - 5, to: 120},
      {what: 'the speed bar\'s track', bar: 'HScroll1', x: (r) => r.x + r.width - 30, to: 220},
      {what: 'the speed bar\'s left arrow', bar: 'HScroll1', x: (r) => r.x + 5, to: 200},
    ];
    for (const row of rows) {
      const r = await h.box(page, row.bar);
      await tap({x: row.x(r), y: r.y + r.height / 2});
      assert.equal(await value(page, row.bar), row.to, row.what);
    }
  });

  await t.test('a finger drags each thumb to a value', async () => {
    const rows = [
      {bar: 'HScroll1', to: async () => barEnd('HScroll1', true), expect: (v) => v === 2000},
      {bar: 'HScroll1', to: async () => middleOf(await h.box(page, 'HScroll1')),
        expect: (v) => v > 900 && v < 1200},
      {bar: 'HScroll2', to: async () => barEnd('HScroll2', true), expect: (v) => v === 10},
      {bar: 'HScroll3', to: async () => barEnd('HScroll3', true), expect: (v) => v === 10},
      {bar: 'HScroll3', to: async () => barEnd('HScroll3', false), expect: (v) => v === 0},
    ];
    for (const row of rows) {
      await slide(await thumb(row.bar), await row.to());
      const v = await value(page, row.bar);
      assert.ok(row.expect(v), `${row.bar} at ${v}`);
    }
  });

  await t.test('a drag cancelled halfway ends there; then no bar follows a pointer', async () => {
    const from = await thumb('HScroll1');
    await slide(from, await barEnd('HScroll1', false), {end: 'touchCancel', part: 0.5});
    const left = await values(page);
    assert.ok(left[0] > 100 && left[0] < 1100, `the speed bar at ${left[0]}`);
    // A plain mouse move, no button pressed, across every bar and back.
    for (const bar of ['HScroll1', 'HScroll2', 'HScroll3']) {
      const r = await h.box(page, bar);
      await page.mouse.move(r.x + 2, r.y + r.height / 2);
      await page.mouse.move(r.x + r.width - 2, r.y + r.height / 2, {steps: 8});
      await page.mouse.move(r.x + 2, r.y + r.height / 2, {steps: 8});
    }
    assert.deepEqual(await values(page), left, 'a plain move moves no bar');
    // The next drag, on the mode bar, moves that bar alone.
    await slide(await thumb('HScroll2'), await barEnd('HScroll2', true));
    assert.deepEqual(await values(page), [left[0], 10, left[2]]);
  });

  await t.test('a tap on "Stop" holds the step and tells it', async () => {
    // A tap of its own, not taken for the second half of a double tap with the drag just ended:
    // chromium counts a tap within about 300 ms of that drag's end as such, and clicks nothing.
    const dragEnded = Date.now();
    await h.until(() => Date.now() - dragEnded > 500, 'the double-tap time to pass');
    await tapOn('Command4');
    const told = await h.until(async () => {
      // Told in full, not by the short name of a step of the run before it.
      const words = await page.$eval('#annonce', (e) => e.textContent);
      return words.startsWith('Pas ') && words.includes(' : ') ? words : '';
    }, 'the held step to be told');
    assert.match(told, /^Pas \d unipolaire : /);
    assert.deepEqual(errors, []);
  });
});

// Each arrow of each bar on a phone: the square of the input rules' least width at the bar's
// end, about the bar's middle line, is the bar's, and a tap at its inner corner takes the arrow,
// where the drawn arrow is narrower and the bar less high; what is drawn is the same as without it.
const LEAST = h.LAYOUT.input.coarseArrowHit;
const PHONES = [
  {name: 'upright', width: 390, height: 844},
  {name: 'on its side', width: 844, height: 390},
];

test('on a phone each arrow takes a finger\'s square', async (t) => {
  // Firefox has no phone's viewport: its pointer is made a finger's instead.
  const browser = await h.launch({coarse: true});
  t.after(() => browser.close());
  for (const phone of PHONES) {
    await t.test(`${phone.name}, ${phone.width}x${phone.height} at 3`, async () => {
      const {page, errors} = await h.open(browser, {width: phone.width, height: phone.height,
        deviceScaleFactor: 3, mobile: !h.FIREFOX});
      try {
        assert.ok(await page.evaluate(() => matchMedia('(pointer: coarse)').matches));
        const bars = ['HScroll1', 'HScroll2', 'HScroll3'];
        const shot = () => page.screenshot({type: 'png', encoding: 'base64'});
        const drawn = await shot();
        for (const bar of bars) {
          const r = await h.box(page, bar);
          const middle = r.y + r.height / 2;
          for (const [side, x] of [['left', r.x], ['right', r.x + r.width - LEAST]]) {
            const corners = [[0.5, 0.5], [LEAST - 0.5, 0.5], [0.5, LEAST - 0.5],
              [LEAST - 0.5, LEAST - 0.5]].map(([dx, dy]) => [x + dx, middle - LEAST / 2 + dy]);
            for (const [px, py] of corners) {
              const under = await page.evaluate((px, py) => {
                const el = document.elementFromPoint(px, py);
                return el && el.closest('.control') ? el.closest('.control').id : '';
              }, px, py);
              assert.equal(under, bar, `${bar}'s ${side} square at ${px}, ${py}`);
            }
          }
        }
        // The speed bar at 1000 from the keyboard, after "Lancer Démo" on a unipolar supply.
        for (const key of ['F10', 'ArrowLeft', 'ArrowDown', 'Enter', ' ']) {
          await page.keyboard.press(key);
        }
        await h.until(async () => (await value(page, 'HScroll1')) === 100, 'the speed bar\'s range');
        await page.focus('#HScroll1');
        for (let i = 0; i < 9; ++i) await page.keyboard.press('PageDown');
        assert.equal(await value(page, 'HScroll1'), 1000);
        const r = await h.box(page, 'HScroll1');
        const y = r.y + r.height / 2 - LEAST / 2 + 1;
        await page.touchscreen.tap(r.x + LEAST - 1, y);
        await h.until(async () => (await value(page, 'HScroll1')) !== 1000, 'the tap taken');
        assert.equal(await value(page, 'HScroll1'), 980, 'the left arrow, by SmallChange');
        await page.touchscreen.tap(r.x + r.width - LEAST + 1, y);
        await h.until(async () => (await value(page, 'HScroll1')) !== 980, 'the tap taken');
        assert.equal(await value(page, 'HScroll1'), 1000, 'the right arrow, by SmallChange');
        // Nothing drawn where a finger is taken more widely than the arrows are drawn, looked at
        // on a still motor: Esc stops it, and nothing is left to come once no timer is pending.
        await page.keyboard.press('Escape');
        await h.until(async () => (await page.evaluate(() => window.__pendingTimers())) === 0,
            'the motor to stand still');
        await page.focus('#HScroll1');
        const before = await shot();
        await page.evaluate(() => document.styleSheets[0].insertRule(
            '.bar::before { display: none; }', document.styleSheets[0].cssRules.length));
        assert.equal(await shot(), before, 'the same pixels without the finger\'s squares');
        assert.notEqual(drawn, '', 'a view was taken');
        assert.deepEqual(errors, []);
      } finally {
        await page.close();
      }
    });
  }
});
