// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// The page without a mouse, with real key presses: the menu bar by F10 and by Alt alone, the
// supply chosen with the arrows, Space and Enter on the buttons, Tab along the stored order,
// every bar's keys, and Esc that closes a menu before it stops the motor.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness.js');

const focused = (page) => page.evaluate(() => document.activeElement.id);
const value = (page, bar) => page.$eval('#' + bar, (e) => Number(e.getAttribute('aria-valuenow')));
const told = (page) => page.$eval('#annonce', (e) => e.textContent);

test('the page from the keyboard alone', async (t) => {
  const browser = await h.launch();
  t.after(() => browser.close());
  const {page} = await h.open(browser);

  await t.test('F10 and Alt reach the menu bar on "?"; Esc leaves it back to the control', async () => {
    for (const key of ['F10', 'Alt']) {
      await page.keyboard.press(key);
      assert.equal(await focused(page), 'm2', key);
      await page.keyboard.press('ArrowRight');
      assert.equal(await focused(page), 'l3');
      await page.keyboard.press('ArrowRight');
      assert.equal(await focused(page), 'alim');
      await page.keyboard.press('ArrowRight');
      assert.equal(await focused(page), 'm2', 'the highlight wraps round');
      await page.keyboard.press('Escape');
      assert.equal(await focused(page), 'Command1');
    }
  });

  await t.test('F10, the arrows and Enter choose "Unipolaire"; Space starts the demonstration', async () => {
    await page.keyboard.press('F10');
    await page.keyboard.press('ArrowLeft');
    assert.equal(await focused(page), 'alim');
    await page.keyboard.press('ArrowDown');
    assert.equal(await page.$eval('#alim-liste', (e) => e.hidden), false);
    assert.equal(await focused(page), 'Unipolaire');
    await page.keyboard.press('Enter');
    assert.equal(await page.$eval('#alim-liste', (e) => e.hidden), true);
    assert.equal(await focused(page), 'Command1');
    await page.keyboard.press(' ');
    await h.recordSeen(page);
    await h.until(async () => h.showsCycle(await h.seenSoFar(page),
        ['Picture3', 'Picture5', 'Picture7', 'Picture1']), 'the full-step cycle', 8000);
  });

  await t.test('Tab reaches the speed bar along the stored order; its keys move it', async () => {
    const order = [];
    for (let i = 0; i < 20 && (await focused(page)) !== 'HScroll1'; ++i) {
      await page.keyboard.press('Tab');
      order.push(await focused(page));
    }
    assert.equal(order[order.length - 1], 'HScroll1', order.join(' '));
    // Only controls of TabIndex 1 to 4 (visible picture boxes) lie between.
    for (const id of order.slice(0, -1)) assert.match(id, /^Picture[1-4]$/);
    await page.keyboard.press('End');
    assert.equal(await value(page, 'HScroll1'), 2000);
    await page.keyboard.press('ArrowLeft');
    assert.equal(await value(page, 'HScroll1'), 1980, 'Left lowers the period: faster steps');
    await page.keyboard.press('PageUp');
    assert.equal(await value(page, 'HScroll1'), 1880);
    await page.keyboard.press('ArrowRight');
    assert.equal(await value(page, 'HScroll1'), 1900);
    await page.keyboard.press('PageDown');
    assert.equal(await value(page, 'HScroll1'), 2000);
    await page.keyboard.press('Home');
    assert.equal(await value(page, 'HScroll1'), 100);
    await page.keyboard.press('ArrowLeft');
    assert.equal(await value(page, 'HScroll1'), 100, 'the bar keeps to its range');
    // Up and Down go the way of Left and Right, as on the desktop.
    await page.keyboard.press('ArrowDown');
    assert.equal(await value(page, 'HScroll1'), 120);
    await page.keyboard.press('ArrowUp');
    assert.equal(await value(page, 'HScroll1'), 100);
  });

  await t.test('a wheel notch moves a bar by three small steps, never more than a large one', async () => {
    const at = await page.$eval('#HScroll1', (e) => {
      const r = e.getBoundingClientRect();
      return {x: r.left + r.width / 2, y: r.top + r.height / 2};
    });
    await page.mouse.move(at.x, at.y);
    // A notch as each browser counts one from a driver's turn in pixels.
    const notch = h.FIREFOX ? 40 : 100;
    for (const [deltaY, expected] of [[notch, 160], [notch, 220], [-notch, 160]]) {
      await page.mouse.wheel({deltaY});
      await h.until(async () => (await value(page, 'HScroll1')) === expected,
          `the speed bar at ${expected} after a turn of ${deltaY}`);
    }
    const mode = await page.$eval('#HScroll2', (e) => {
      const r = e.getBoundingClientRect();
      return {x: r.left + r.width / 2, y: r.top + r.height / 2};
    });
    await page.mouse.move(mode.x, mode.y);
    await page.mouse.wheel({deltaY: notch});
    await h.until(async () => (await value(page, 'HScroll2')) === 10, 'the mode bar at half step');
  });

  await t.test('the mode and direction bars step by 10 from one end to the other', async () => {
    for (const bar of ['HScroll2', 'HScroll3']) {
      await page.focus('#' + bar);
      for (const [key, expected] of [['ArrowRight', 10], ['ArrowLeft', 0], ['PageDown', 10],
        ['PageUp', 0], ['End', 10], ['Home', 0]]) {
        await page.keyboard.press(key);
        assert.equal(await value(page, bar), expected, `${bar} ${key}`);
      }
    }
  });

  await t.test('Esc in an open menu closes it; Esc then stops the motor and tells the step', async () => {
    await page.focus('#Command1');
    await page.keyboard.press('Enter');
    await h.until(async () => (await page.evaluate(() => window.__pendingTimers())) > 0, 'a run');
    // "?" by Enter in the menu bar stops it too, and shows the about panel.
    await page.keyboard.press('F10');
    await page.keyboard.press('Enter');
    await h.until(async () => (await h.seenAtMiddleOf(page, 'Picture9')) === 'Picture9', 'the about panel');
    await page.keyboard.press(' ');
    await h.until(async () => (await h.seenAtMiddleOf(page, 'Picture9')) !== 'Picture9', 'a new run');
    await page.$eval('#annonce', (e) => { e.textContent = ''; });
    await page.keyboard.press('Alt');
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('Enter');
    assert.equal(await page.$eval('#alim-liste', (e) => e.hidden), false);
    await page.keyboard.press('Escape');
    assert.equal(await page.$eval('#alim-liste', (e) => e.hidden), true);
    assert.equal(await focused(page), 'alim', 'the first Esc leaves the menu bar highlighted');
    await page.keyboard.press('Escape');
    assert.equal(await focused(page), 'Command1');
    // Opening the menu stopped the motor and told the step once; this Esc stops nothing more.
    await page.keyboard.press('Escape');
    const words = await told(page);
    assert.match(words, /^Pas \d unipolaire : /);
  });
});
