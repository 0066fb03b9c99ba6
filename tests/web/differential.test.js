// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// The page and the desktop window show the same thing: the same seeded random scripts of clicks,
// menu choices, Tab, Esc, every bar key, wheel turns, drags, track clicks, held arrows and tracks
// and time, played on the offscreen window (record_window) and on the page under a clock the test
// drives, give the same record line by line: the picture boxes drawn, told to a reader and taking
// the focus, the focus, Label3, the bars, what was said and the input events the midend took.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const {execFileSync} = require('node:child_process');
const h = require('./harness.js');

const RECORDER = process.env.SIMULATEUR_RECORD_WINDOW;
// The first seeds play the form alone; the others open and close the chronogram too, and click
// "Pas suivant".
const SEEDS = 16, CHRONO_SEEDS = 8, LINES = 50;

// A small seeded generator (mulberry32), the same on every machine.
function generator(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6D2B79F5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const BARS = h.LAYOUT.controls.filter((c) => c.bar).sort((a, b) => a.bar - b.bar).map((c) => c.name);
const KEYS = ['Left', 'Right', 'Up', 'Down', 'PageUp', 'PageDown', 'Home', 'End'];
const WAITS = [1, 5, 19, 20, 21, 100, 500, 999, 1000, 2500];
const NOTCHES = [1, -1, 2, -3];
const HOLDS = [100, 499, 500, 550, 1000, 3000];
const WIDTH = Object.fromEntries(BARS.map((name) => [name, h.place(name).box.width]));

// A script as record_window reads it; half of them start a run at once. With `chrono`, the
// chronogram opens first and is then closed, opened again and "Pas suivant" clicked now and then.
function script(seed, chrono = false) {
  const random = generator(seed);
  const pick = (list) => list[Math.floor(random() * list.length)];
  const out = random() < 0.5 ? ['menu ' + pick(['Unipolaire', 'bipolaire']), 'click Command1'] : [];
  if (chrono) out.unshift('chrono');
  while (out.length < LINES) {
    const kind = random() * 100;
    if (chrono && random() < 0.2) {
      out.push(random() < 0.15 ? 'chrono' : 'next');
      continue;
    }
    if (kind < 12) out.push('click ' + pick(['Command1', 'Command4']));
    else if (kind < 22) out.push(('menu ' + pick(['Unipolaire', 'bipolaire', ''])).trim());
    else if (kind < 26) out.push('about');
    else if (kind < 42) out.push('tab');
    else if (kind < 46) out.push('esc');
    else if (kind < 56) out.push('key ' + pick(BARS) + ' ' + pick(KEYS));
    else if (kind < 62) out.push('wheel ' + pick(BARS) + ' ' + pick(NOTCHES));
    else if (kind < 72) {
      // A place anywhere on the bar: an arrow, the track on either side or the thumb.
      const bar = pick(BARS), x = () => Math.floor(random() * WIDTH[bar]);
      if (random() < 0.5) out.push('hold ' + bar + ' ' + x() + ' ' + pick(HOLDS));
      else out.push('drag ' + bar + ' ' + x() + ' ' + x());
    } else out.push('wait ' + pick(WAITS));
  }
  if (random() < 0.25) out.push('click Command2');
  return out;
}

// Installed before the page's own scripts: from start() on, the page's time and its timers are
// the test's, and advance(ms) runs every timer due meanwhile at its own moment, in order.
function fakeClock() {
  const real = {
    now: performance.now.bind(performance), setTimeout: window.setTimeout,
    clearTimeout: window.clearTimeout, setInterval: window.setInterval,
    clearInterval: window.clearInterval,
  };
  let on = false, at = 0, nextId = 1 << 30;
  const timers = new Map();
  performance.now = () => (on ? at : real.now());
  const add = (f, ms, args, repeat) => {
    const id = nextId++;
    const period = Math.max(repeat ? 1 : 0, Number(ms) || 0);
    timers.set(id, {due: at + period, period: repeat ? period : 0, run: () => f(...args)});
    return id;
  };
  window.setTimeout = (f, ms, ...args) => on ? add(f, ms, args, false) : real.setTimeout(f, ms, ...args);
  window.setInterval = (f, ms, ...args) => on ? add(f, ms, args, true) : real.setInterval(f, ms, ...args);
  window.clearTimeout = window.clearInterval = (id) => {
    if (!timers.delete(id)) {
      real.clearTimeout(id);
      real.clearInterval(id);
    }
  };
  window.__clock = {
    start() {
      at = real.now();
      on = true;
    },
    advance(ms) {
      const end = at + ms;
      for (;;) {
        let next = null;
        for (const [id, t] of timers) {
          if (t.due <= end && (!next || t.due < next[1].due)) next = [id, t];
        }
        if (!next) break;
        const [id, t] = next;
        at = t.due;
        if (t.period) t.due += t.period;
        else timers.delete(id);
        t.run();
      }
      at = end;
    },
  };
  // The input events the midend takes.
  window.simulateurJournal = true;
  // What the page says, each time it says it, without the mark that tells a repeat apart.
  window.__said = [];
  document.addEventListener('DOMContentLoaded', () => {
    new MutationObserver((records) => {
      for (const r of records) {
        for (const n of r.addedNodes) {
          const words = n.textContent.replace(/\u00a0+$/, '');
          if (words) window.__said.push(words);
        }
      }
    }).observe(document.getElementById('annonce'), {childList: true});
  });
}

function record(page) {
  return page.evaluate((layers, bars) => {
    if (document.getElementById('fin')) return 'ended';
    const a = document.activeElement;
    const control = a && a.classList.contains('control') && a.closest('#Simulateur');
    let out = 'focus=' + (control ? a.id : '') + ' |';
    for (const name of layers) {
      const el = document.getElementById(name);
      const v = !el.hidden;
      out += ' ' + name + ':' + (v ? 'v' : '-') + (v && !el.hasAttribute('aria-hidden') ? 'e' : '-') +
          (v && el.tabIndex >= 0 ? 't' : '-');
    }
    const label3 = document.getElementById('Label3');
    out += ' | ' + label3.lastChild.textContent + ' / ' + label3.firstChild.textContent + ' |';
    for (const name of bars) {
      const el = document.getElementById(name);
      out += ' ' + ['aria-valuemin', 'aria-valuemax', 'aria-valuenow', 'aria-valuetext']
          .map((attribute) => el.getAttribute(attribute)).join(',');
    }
    out += ' | said:';
    for (const words of window.__said.splice(0)) out += ' «' + words + '»';
    const chrono = document.getElementById('chronogramme');
    if (chrono && !chrono.hidden) {
      const table = document.getElementById('chronotable');
      const heads = [...table.tHead.rows[0].cells].slice(1).map((c) => c.textContent);
      const columns = heads.indexOf('') < 0 ? heads.length : heads.indexOf('');
      out += ' | chrono:' + heads.slice(0, columns).map((words) => ' ' + words).join('');
      for (const row of table.tBodies[0].rows) {
        out += ' ; ' + row.cells[0].textContent + ':' + [...row.cells].slice(1, columns + 1)
            .map((c) => ' ' + c.textContent).join('');
      }
      const next = document.getElementById('passuivant');
      out += ' ; ' + document.getElementById('chronopas').textContent + ' ; ' +
          document.getElementById('chronoangle').textContent + ' ; ' +
          (next.getAttribute('aria-disabled') === 'false' ? 'next' : 'no next') + ': ' +
          document.getElementById('passuivant-raison').textContent;
    }
    out += ' | took:';
    for (const event of window.simulateurJournal().split('\n')) if (event) out += ' «' + event + '»';
    return out;
  }, h.LAYOUT.layers, BARS);
}

const PAGE_KEYS = {Left: 'ArrowLeft', Right: 'ArrowRight', Up: 'ArrowUp', Down: 'ArrowDown',
  PageUp: 'PageUp', PageDown: 'PageDown', Home: 'Home', End: 'End'};
// The page's point x form pixels from a bar's left edge, at half its height.
const pointOn = (page, name, x) => page.$eval('#' + name, (el, x) => {
  const r = el.getBoundingClientRect(), scale = r.width / el.offsetWidth;
  return {x: r.left + (x + 0.5) * scale, y: r.top + r.height / 2};
}, x);
const focusedId = (page) => page.evaluate(() => document.activeElement && document.activeElement.id);
const listOpen = (page) => page.$eval('#alim-liste', (e) => !e.hidden);

async function play(page, line) {
  const [verb, a, b, c] = line.split(' ');
  switch (verb) {
    case 'click':
      return h.click(page, a);
    case 'menu':
      await h.click(page, 'alim');
      await h.until(() => listOpen(page), 'the menu to open');
      if (a) {
        await h.click(page, a);
      } else {
        // Left without a choice: a second Esc leaves the menu bar that the first left highlighted.
        await page.keyboard.press('Escape');
        await page.keyboard.press('Escape');
      }
      return h.until(async () => !(await listOpen(page)), 'the menu to close');
    case 'about':
      return h.click(page, 'm2');
    case 'tab':
      if ((await focusedId(page)) !== 'Picture18') await page.keyboard.press('Tab');
      return;
    case 'esc':
      return page.keyboard.press('Escape');
    case 'key':
      await page.focus('#' + a);
      return page.keyboard.press(PAGE_KEYS[b]);
    case 'wait':
      return page.evaluate((ms) => window.__clock.advance(ms), Number(a));
    case 'chrono':
      // Its toggle, clicked where the keyboard is not.
      return page.$eval('#chronobouton', (e) => e.click());
    case 'next':
      // Clicked where the keyboard is not.
      return page.$eval('#passuivant', (e) => e.click());
    case 'wheel': {
      const at = await pointOn(page, a, Math.floor(WIDTH[a] / 2));
      await page.mouse.move(at.x, at.y);
      // One notch at a time, away from the user for a positive count: 100 of the browser's
      // pixels, which it counts as a notch.
      for (let i = 0; i < Math.abs(Number(b)); ++i) {
        await page.mouse.wheel({deltaY: -100 * Math.sign(Number(b))});
      }
      return;
    }
    case 'hold': {
      const at = await pointOn(page, a, Number(b));
      await page.mouse.move(at.x, at.y);
      await page.mouse.down();
      await page.evaluate((ms) => window.__clock.advance(ms), Number(c));
      return page.mouse.up();
    }
    case 'drag': {
      const from = await pointOn(page, a, Number(b)), to = await pointOn(page, a, Number(c));
      await page.mouse.move(from.x, from.y);
      await page.mouse.down();
      await page.mouse.move(to.x, to.y);
      return page.mouse.up();
    }
  }
  throw new Error('cannot play « ' + line + ' »');
}

test('the page and the window show the same for the same scripts', async (t) => {
  const browser = await h.launch();
  t.after(() => browser.close());
  for (let seed = 1; seed <= SEEDS + CHRONO_SEEDS; ++seed) {
    const chrono = seed > SEEDS;
    await t.test('seed ' + seed + (chrono ? ', with the chronogram' : ''), async () => {
      const lines = script(seed, chrono);
      const window = execFileSync(RECORDER, {
        input: lines.join('\n') + '\n', env: {...process.env, QT_QPA_PLATFORM: 'offscreen'},
        stdio: ['pipe', 'pipe', 'ignore'],
      }).toString().trimEnd().split('\n');
      const {page, errors} = await h.open(browser, {before: [fakeClock]});
      await page.evaluate(() => window.__clock.start());
      const shown = [await record(page)];
      for (const [i, line] of lines.entries()) {
        if (shown[shown.length - 1] === 'ended') break;
        await play(page, line).catch((e) => {
          throw new Error(e.message + ' after « ' + lines.slice(0, i + 1).join(' ; ') + ' »');
        });
        shown.push(await record(page));
      }
      await page.close();
      // The first line that differs, with the script up to it.
      const at = shown.findIndex((r, i) => r !== window[i]);
      if (at >= 0 || shown.length !== window.length) {
        const i = at >= 0 ? at : Math.min(shown.length, window.length);
        assert.fail('after « ' + ['load', ...lines].slice(0, i + 1).join(' ; ') + ' »:\npage:   ' +
            shown[i] + '\nwindow: ' + window[i]);
      }
      assert.deepEqual(errors, []);
    });
  }
});
