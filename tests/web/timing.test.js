// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// Every step of a 20 s run at 100 ms, in half step, seen on screen in order and on time: each
// frame's picture on top of the main area is recorded by the page itself as the frame is
// drawn, so that no screenshot slows the run it watches.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness.js');

const pictures = (...n) => n.map((i) => 'Picture' + i);
const STEPS = 200, PERIOD = 100, FIRST = 1000;
// A step's picture may come this late after its due moment: within the frame after it, with
// room for a loaded machine, and never as late as the next step.
const LATE = 50;

// The picture seen once the poller has removed the choice page, the first step's, and the
// cycle that every later step moves along by one.
const RUNS = [
  {name: 'unipolar', supply: 'Unipolaire', before: 'Picture2', first: 'Picture8',
    cycle: pictures(1, 2, 3, 4, 5, 6, 7, 8)},
  {name: 'bipolar', supply: 'bipolaire', before: 'Picture10', first: 'Picture17',
    cycle: pictures(10, 11, 12, 13, 14, 15, 16, 17)},
];

// From before the click on "Lancer Démo": each frame's picture on top of the main area, on change,
// with the frame's time; and the click's own time, as the page's clock counts it. The main area
// is looked at the point `probe` of the form, whose width is `width` form pixels.
function watchRun(probe, width) {
  window.__frames = [];
  const form = document.getElementById('Simulateur');
  const start = document.getElementById('Command1');
  start.addEventListener('click', () => { window.__clicked = performance.now(); },
      {capture: true, once: true});
  // The frame's own time stamp may come before a tick run in the same frame, so its callback
  // reads the clock.
  const look = () => {
    const t = performance.now();
    const r = form.getBoundingClientRect();
    const k = r.width / width;
    const el = document.elementFromPoint(r.x + probe.x * k, r.y + probe.y * k);
    const box = el && el.closest('.picture');
    const id = box ? box.id : '';
    const last = window.__frames[window.__frames.length - 1];
    if (!last || last.id !== id) window.__frames.push({id, t});
    requestAnimationFrame(look);
  };
  // Resolves once the first frame is recorded, before anything is clicked.
  return new Promise((recorded) => requestAnimationFrame(() => {
    look();
    recorded();
  }));
}

test(`every step of 20 s at 100 ms in ${h.BROWSER}`, async (t) => {
  const browser = await h.launch();
  t.after(() => browser.close());

  for (const run of RUNS) {
    await t.test(`${run.name} half step: ${STEPS} steps seen in order, each on time`, async () => {
      const {page, errors} = await h.open(browser);
      await h.click(page, 'alim');
      await h.until(() => page.$eval('#alim-liste', (e) => !e.hidden), 'the menu to open');
      await h.click(page, run.supply);
      await page.evaluate(watchRun, h.PROBE, h.LAYOUT.width);
      await h.click(page, 'Command1');
      // Half step before the first step, 1 s after the click; the speed bar is at its 100 ms.
      const mode = await h.box(page, 'HScroll2');
      await page.mouse.click(mode.x + mode.width - 5, mode.y + mode.height / 2);
      const value = (bar) => page.$eval('#' + bar, (e) => Number(e.getAttribute('aria-valuenow')));
      assert.equal(await value('HScroll2'), 10);
      assert.equal(await value('HScroll1'), PERIOD);
      const clicked = await page.evaluate(() => window.__clicked);
      const end = clicked + FIRST + (STEPS - 1) * PERIOD + LATE;
      await h.until(() => page.evaluate((end) => performance.now() > end, end),
          'the run to be watched', FIRST + STEPS * PERIOD + 10000);
      const frames = await page.evaluate(() => window.__frames.slice());
      await page.close();

      const ids = frames.map((f) => f.id);
      assert.deepEqual(ids.slice(0, 2), ['pagechoix', run.before], ids.slice(0, 3).join(' '));
      const steps = frames.slice(2).filter((f) => f.t <= end);
      const expected = [run.first];
      while (expected.length < STEPS) {
        const last = run.cycle.indexOf(expected[expected.length - 1]);
        expected.push(run.cycle[(last + 1) % run.cycle.length]);
      }
      assert.deepEqual(steps.map((f) => f.id), expected, 'each step once, in order');
      // The page's clock counts whole milliseconds from its start, so a step is due within the
      // millisecond after its ideal moment counted from the click.
      const late = steps.map((f, i) => f.t - (clicked + FIRST + i * PERIOD));
      const early = late.findIndex((ms) => ms < -1);
      assert.equal(early, -1, `step ${early + 1} seen ${-late[early]} ms early`);
      const worst = Math.max(...late);
      assert.ok(worst <= LATE, `a step seen ${worst.toFixed(1)} ms late, step ${late.indexOf(worst) + 1}`);
      assert.deepEqual(errors, []);
    });
  }
});
