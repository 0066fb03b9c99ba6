// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// Demonstrations driven with the mouse as a person gives them: each supply at full and half step,
// forward and reverse, with the pictures seen on screen; Esc, "?" and "Alimentation" during a
// run; then "Quitter".
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness.js');

const pictures = (...n) => n.map((i) => 'Picture' + i);

// The cycles of pictures that each run shows once it has taken its first step.
const RUNS = [
  {supply: 'Unipolaire', half: false, reverse: false, cycle: pictures(3, 5, 7, 1)},
  {supply: 'Unipolaire', half: false, reverse: true, cycle: pictures(7, 5, 3, 1)},
  {supply: 'Unipolaire', half: true, reverse: false, cycle: pictures(1, 2, 3, 4, 5, 6, 7, 8)},
  {supply: 'Unipolaire', half: true, reverse: true, cycle: pictures(8, 7, 6, 5, 4, 3, 2, 1)},
  {supply: 'bipolaire', half: false, reverse: false, cycle: pictures(12, 14, 16, 10)},
  {supply: 'bipolaire', half: false, reverse: true, cycle: pictures(16, 14, 12, 10)},
  {supply: 'bipolaire', half: true, reverse: false, cycle: pictures(10, 11, 12, 13, 14, 15, 16, 17)},
  {supply: 'bipolaire', half: true, reverse: true, cycle: pictures(17, 16, 15, 14, 13, 12, 11, 10)},
];

async function chooseSupply(page, item) {
  await h.click(page, 'alim');
  await h.until(() => page.$eval('#alim-liste', (e) => !e.hidden), 'the menu to open');
  await h.click(page, item);
  await h.until(() => page.$eval('#alim-liste', (e) => e.hidden), 'the menu to close');
}

// An arrow of a bar, clicked once: after "Lancer Démo" it moves the bar by SmallChange, from one
// end of the mode and direction bars to the other.
async function arrow(page, bar, right) {
  const r = await h.box(page, bar);
  await page.mouse.click(right ? r.x + r.width - 5 : r.x + 5, r.y + r.height / 2);
}

async function held(page, ms) {
  // The picture seen must stay the same for a while: it is sampled at every frame meanwhile.
  await h.recordSeen(page);
  const start = Date.now();
  await h.until(() => Date.now() - start > ms, 'the hold to be watched');
  return h.seenSoFar(page);
}

test('demonstrations with the mouse', async (t) => {
  const browser = await h.launch();
  t.after(() => browser.close());
  const {page, requests, errors} = await h.open(browser);

  for (const run of RUNS) {
    const name = `${run.supply} ${run.half ? 'half' : 'full'} step ${run.reverse ? 'reverse' : 'forward'}`;
    await t.test(`${name}: the pictures follow one another, and Esc holds the last one`, async () => {
      await chooseSupply(page, run.supply);
      await h.click(page, 'Command1');
      const caption = run.supply === 'Unipolaire' ? 'Unipolaire' : 'Bipolaire';
      await h.until(async () => (await page.$eval('#Label3', (e) => e.textContent)).endsWith(caption),
          'Label3 to name the supply');
      await arrow(page, 'HScroll2', run.half);
      await arrow(page, 'HScroll3', run.reverse);
      const value = (bar) => page.$eval('#' + bar, (e) => e.getAttribute('aria-valuenow'));
      assert.equal(await value('HScroll2'), run.half ? '10' : '0');
      assert.equal(await value('HScroll3'), run.reverse ? '10' : '0');
      await h.recordSeen(page);
      // The first step comes after 1 s, then one every 100 ms, the speed bar's value.
      await h.until(async () => h.showsCycle(await h.seenSoFar(page), run.cycle),
          'two cycles of ' + run.cycle.join(' '), 8000);
      assert.equal(await page.evaluate(() => window.__pendingTimers()), 1,
          'one timer waits for the next step');
      // What was told last, maybe the stop of the run before: the page tells its stop anew.
      const before = await page.$eval('#annonce', (e) => e.textContent);
      await page.keyboard.press('Escape');
      const stopped = await h.until(async () => {
        const told = await page.$eval('#annonce', (e) => e.textContent);
        // Told in full: a step told by its short name while the motor ran may still be there.
        return told !== before && told.startsWith('Pas ') && told.includes(' : ') ? told : '';
      }, 'the held step to be told');
      const seen = await held(page, 500);
      assert.equal(seen.length, 1, 'the picture stays after Esc: ' + seen.join(' '));
      assert.ok(run.cycle.includes(seen[0]));
      assert.ok(stopped.startsWith(h.control(seen[0]).accessibleName + ' : '), stopped);
      assert.equal(await h.mainAreaMatches(page, seen[0]), null);
      // Of the pictures, only the step seen and the photo are exposed to a screen reader.
      assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll(
          '.picture:not([hidden]):not([aria-hidden])')].map((e) => e.id).sort()),
          [seen[0], 'Picture18'].sort());
    });
  }

  await t.test('the speed bar: arrows by SmallChange, the track by LargeChange, a drag anywhere', async () => {
    const bar = await h.box(page, 'HScroll1');
    const value = () => page.$eval('#HScroll1', (e) => Number(e.getAttribute('aria-valuenow')));
    const thumb = () => page.$eval('#HScroll1 .thumb', (e) => {
      const r = e.getBoundingClientRect();
      return {x: r.x + r.width / 2, y: r.y + r.height / 2};
    });
    const y = bar.y + bar.height / 2;
    await page.mouse.click(bar.x + 3, y);
    assert.equal(await value(), 100, 'the bar keeps to its range');
    await page.mouse.click(bar.x + bar.width - 3, y);
    assert.equal(await value(), 120);
    await page.mouse.click(bar.x + bar.width - 30, y);
    assert.equal(await value(), 220);
    await page.mouse.click(bar.x + 3, y);
    assert.equal(await value(), 200);
    let from = await thumb();
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(bar.x + bar.width + 50, y, {steps: 5});
    await page.mouse.up();
    assert.equal(await value(), 2000);
    from = await thumb();
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(bar.x + bar.width / 2, y, {steps: 5});
    await page.mouse.up();
    const middle = await value();
    assert.ok(middle > 900 && middle < 1200, String(middle));
    // A move runs nothing: the motor, held by the last Esc, stays held.
    assert.equal((await held(page, 300)).length, 1);
  });

  await t.test('a direction bar left between its ends holds the motor; back at an end it steps again', async () => {
    // Drags a bar's thumb to x, as a person does.
    const drag = async (bar, x) => {
      const from = await page.$eval('#' + bar + ' .thumb', (e) => {
        const r = e.getBoundingClientRect();
        return {x: r.x + r.width / 2, y: r.y + r.height / 2};
      });
      await page.mouse.move(from.x, from.y);
      await page.mouse.down();
      await page.mouse.move(x, from.y, {steps: 5});
      await page.mouse.up();
    };
    const value = (bar) => page.$eval('#' + bar, (e) => Number(e.getAttribute('aria-valuenow')));
    await chooseSupply(page, 'Unipolaire');
    await h.click(page, 'Command1');
    const speed = await h.box(page, 'HScroll1');
    await drag('HScroll1', speed.x - 50);
    assert.equal(await value('HScroll1'), 100);
    await arrow(page, 'HScroll2', false);
    await arrow(page, 'HScroll3', false);
    await h.recordSeen(page);
    await h.until(async () => h.showsCycle(await h.seenSoFar(page), pictures(3, 5, 7, 1)),
        'the full-step cycle', 8000);
    const direction = await h.box(page, 'HScroll3');
    await drag('HScroll3', direction.x + direction.width / 2);
    const between = await value('HScroll3');
    assert.ok(between > 0 && between < 10, String(between));
    assert.equal((await held(page, 500)).length, 1, 'the motor stands still between the ends');
    // Nothing is left to wake the page while it stands still; the move back must wake it.
    await arrow(page, 'HScroll3', false);
    assert.equal(await value('HScroll3'), 0);
    await h.recordSeen(page);
    await h.until(async () => h.showsCycle(await h.seenSoFar(page), pictures(3, 5, 7, 1)),
        'the full-step cycle again', 8000);
    await page.keyboard.press('Escape');
  });

  await t.test('"?" during a run stops the motor and shows the about panel', async () => {
    await chooseSupply(page, 'bipolaire');
    await h.click(page, 'Command1');
    await h.recordSeen(page);
    await h.until(async () => (await h.seenSoFar(page)).length >= 3, 'steps');
    await h.click(page, 'm2');
    await h.until(async () => (await h.seenAtMiddleOf(page, 'Picture9')) === 'Picture9', 'the about panel');
    const seen = await held(page, 500);
    assert.equal(seen.length, 1, seen.join(' '));
    assert.match(seen[0], /^Picture1[0-7]$/);
  });

  await t.test('opening "Alimentation" during a run stops it, even left with Esc', async () => {
    await h.click(page, 'Command1');
    await h.recordSeen(page);
    await h.until(async () => (await h.seenSoFar(page)).length >= 3, 'steps');
    await h.click(page, 'alim');
    await h.until(() => page.$eval('#alim-liste', (e) => !e.hidden), 'the menu to open');
    // The opening itself hides the step pictures above the base one and stops the timers.
    await h.until(async () => (await h.seenAt(page)) === 'Picture10', 'the base picture');
    await page.keyboard.press('Escape');
    await h.until(() => page.$eval('#alim-liste', (e) => e.hidden), 'the menu to close');
    const seen = await held(page, 400);
    assert.deepEqual(seen, ['Picture10']);
    await page.keyboard.press('Escape');
  });

  await t.test('"Quitter" ends the simulator: one line, nothing waiting', async () => {
    await chooseSupply(page, 'Unipolaire');
    await h.click(page, 'Command1');
    await h.until(async () => (await page.evaluate(() => window.__pendingTimers())) > 0,
        'a step to wait for');
    await h.click(page, 'Command2');
    await h.until(() => page.$('#fin'), 'the end line');
    const end = await page.evaluate(() => ({
      text: document.getElementById('fin').textContent,
      form: !!document.getElementById('Simulateur'),
      pending: window.__pendingTimers(),
      again: document.activeElement.id,
    }));
    assert.deepEqual(end, {text: 'Le simulateur est terminé. Relancer le simulateur',
      form: false, pending: 0, again: 'relancer'});
    // Keys reach nothing any more.
    await page.keyboard.press('Escape');
    await page.keyboard.press('F10');
    assert.equal(await page.evaluate(() => window.__pendingTimers()), 0);
    // "Relancer" opens the page again, in its stored state.
    await h.click(page, 'relancer');
    await page.waitForFunction(() => document.documentElement.dataset.ready, {timeout: 10000});
    assert.equal(await h.seenAt(page), 'pagechoix');
  });

  await t.test('the whole session fetched nothing beyond the page', async () => {
    assert.deepEqual([...new Set(requests)], [h.URL]);
    assert.deepEqual(errors, []);
  });
});
