// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard's place is always drawn on the page, as a sighted keyboard user needs: a
// screenshot after F10 and after each arrow along the menu bar shows the entry under the
// keyboard highlighted, where that entry is, while the pointer over the bar highlights nothing;
// and after each Tab the focus is drawn on the control it reached, in forced colours too, in
// the system's own. A press on what takes no focus leaves the focus where it was.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const {execFileSync} = require('node:child_process');
const h = require('./harness.js');

// The highlight colour of the page's menu bar, as the window's own style draws it.
const HIGHLIGHT = [0x30, 0x8c, 0xc6];

// The columns of the menu bar drawn in the highlight colour, in page pixels, or null; each
// channel within `slack` of it.
async function highlightedColumns(page, colour = HIGHLIGHT, slack = 0) {
  const bar = await h.box(page, 'barre');
  const png = await page.screenshot({
    clip: {x: bar.x, y: bar.y, width: bar.width, height: bar.height}, type: 'png',
  });
  const width = Math.round(bar.width);
  const data = execFileSync('convert', ['-', '-depth', '8', 'rgb:-'], {input: png});
  let from = null;
  let to = null;
  for (let i = 0; i + 2 < data.length; i += 3) {
    if ([0, 1, 2].some((c) => Math.abs(data[i + c] - colour[c]) > slack)) {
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

// The form's pixels as one string, to compare views.
async function view(page) {
  const form = await h.box(page, 'Simulateur');
  return page.screenshot({clip: form, type: 'png', encoding: 'base64'});
}

// Tab from "Lancer Démo" round to it again: each stop is drawn, and drawn otherwise than a
// form where no control shows the focus, as while the menu bar holds the keyboard, "Lancer
// Démo" itself included.
async function tabRound(page) {
  const start = await view(page);
  await page.keyboard.press('F10');
  let unfocused = start;
  await h.until(async () => (unfocused = await view(page)) !== start,
      'no focus drawn on the form while the menu bar holds the keyboard', 5000);
  await page.keyboard.press('Escape');
  await h.until(async () => (await view(page)) === start, 'the focus back on Lancer Démo', 5000);
  let previous = start;
  const stops = [];
  for (let i = 0; i < 40; ++i) {
    await page.keyboard.press('Tab');
    const id = await page.evaluate(() => document.activeElement.id);
    stops.push(id);
    // Past the last control the focus leaves the page for the browser's own, as on any page.
    // Headless Firefox never gives the page the focus back from there: its round ends.
    if (id === '' && h.FIREFOX) return;
    if (id === '') continue;
    let now = previous;
    await h.until(async () => (now = await view(page)) !== previous,
        `something on screen showing the focus on ${id} (stops: ${stops.join(' ')})`, 5000);
    assert.ok(now !== unfocused, `the focus on ${id} is drawn (stops: ${stops.join(' ')})`);
    previous = now;
    if (id === 'Command1') break;
  }
  assert.equal(stops[stops.length - 1], 'Command1', stops.join(' '));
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

  await t.test('each Tab draws the focus where it goes, round to "Lancer Démo"',
      () => tabRound(page));
});

test('in forced colours the focus is seen in the system\'s own colours', async (t) => {
  const browser = await h.launch({forcedColours: true});
  t.after(() => browser.close());
  const {page} = await h.open(browser);
  assert.ok(await page.evaluate(() => matchMedia('(forced-colors: active)').matches));
  // The system's highlight colour as this browser gives it, over the system's ground where it
  // is not opaque (as chromium's is not), within a unit of rounding.
  const highlight = await page.evaluate(() => {
    const probe = document.createElement('div');
    probe.style.color = 'Highlight';
    probe.style.backgroundColor = 'Canvas';
    document.body.appendChild(probe);
    const style = getComputedStyle(probe);
    const [r, g, b, a = 1] = style.color.match(/[\d.]+/g).map(Number);
    const ground = style.backgroundColor.match(/[\d.]+/g).map(Number);
    probe.remove();
    return [r, g, b].map((c, i) => Math.round(a * c + (1 - a) * ground[i]));
  });

  await t.test('F10 and the arrows draw the entry under the keyboard in the highlight colour', async () => {
    try {
      for (const [key, entry] of [['F10', 'm2'], ['ArrowLeft', 'alim']]) {
        await page.keyboard.press(key);
        let last = null;
        await h.until(async () => {
          last = await highlightedColumns(page, highlight, 1);
          return last !== null && (await entryUnder(page, last)) === entry;
        }, `the highlight over ${entry} (last seen: ${JSON.stringify(last)})`, 5000);
      }
    } finally {
      await page.keyboard.press('Escape');
    }
  });

  await t.test('each Tab draws the focus where it goes, round to "Lancer Démo"',
      () => tabRound(page));
});

test('a press on what takes no focus leaves the focus where it was', async (t) => {
  const browser = await h.launch();
  t.after(() => browser.close());
  const {page} = await h.open(browser);
  const at = async (x, y) => {
    const form = await h.box(page, 'Simulateur');
    const k = form.width / h.LAYOUT.width;
    return {x: form.x + x * k, y: form.y + y * k};
  };
  const value = () => page.$eval('#HScroll3', (e) => Number(e.getAttribute('aria-valuenow')));
  const middle = (name) => {
    const {x, y, width, height} = h.place(name).box;
    return [x + width / 2, y + height / 2];
  };
  const caption = (name) => {
    const {x, y, width} = h.place(name).box;
    return [x + width / 2, y + 8];
  };
  // Each row: what is pressed, and a point of it in form pixels.
  const rows = [
    ['the label "Entier"', 'Label5', middle('Label5')],
    ['the label "Lent"', 'Label8', middle('Label8')],
    ['the label "Alimentation", on its caption', 'affalim', caption('affalim')],
    ['the frame "SENS de rotation", on its caption', 'Label2', caption('Label2')],
    ['the form\'s ground, between the main area and the labels', 'Simulateur', [539, 200]],
  ];
  for (const [what, id, [x, y]] of rows) {
    await t.test(what, async () => {
      const point = await at(x, y);
      const under = await page.evaluate((p) => {
        const el = document.elementFromPoint(p.x, p.y);
        return (el.closest('.control') || el).id;
      }, point);
      assert.equal(under, id, 'the point lies on ' + what);
      // The right arrow of "SENS de rotation" takes the focus and moves the bar off its end.
      const bar = await h.box(page, 'HScroll3');
      await page.mouse.click(bar.x + bar.width - 3, bar.y + bar.height / 2);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'HScroll3');
      assert.notEqual(await value(), 0);
      await page.mouse.click(point.x, point.y);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'HScroll3');
      await page.keyboard.press('Home');
      assert.equal(await value(), 0, 'Home takes the bar to its end');
    });
  }
});

// The focus on the running motor stays on the step picture it was on when a step hides it: the
// picture stays on the page as its focus frame alone, over the step seen, which the pointer
// reaches through it; Esc hands the focus to the step seen, and Tab takes it on and hides the
// picture that held it at once.
test('the focus on the running motor stays put', async (t) => {
  const browser = await h.launch();
  t.after(() => browser.close());
  const {page} = await h.open(browser);
  const focused = () => page.evaluate(() => document.activeElement.id);
  // The picture that holds the focus, as the page draws it.
  const holder = (id) => page.evaluate((id) => {
    const el = document.getElementById(id);
    const img = el.querySelector('img');
    return {
      holds: el.classList.contains('holder'),
      hidden: el.hidden || el.inert,
      picture: getComputedStyle(img).visibility,
      frame: getComputedStyle(el, '::after').borderTopStyle,
    };
  }, id);
  // Bipolar, then "Lancer Démo", then Tab past the bars and the buttons onto the motor.
  const ontoTheMotor = async () => {
    for (const key of ['F10', 'ArrowLeft', 'ArrowDown', 'ArrowDown', 'Enter', ' ']) {
      await page.keyboard.press(key);
    }
    await h.until(async () => /^Picture1[0-7]$/.test(await h.seenAt(page)), 'the motor seen', 5000);
    for (let i = 0; i < 6; ++i) await page.keyboard.press('Tab');
    const held = await focused();
    assert.match(held, /^Picture1[0-7]$/);
    await h.until(async () => (await holder(held)).holds, `a step hiding ${held}`, 5000);
    return held;
  };

  await t.test('a step hides the focused picture: it keeps the focus, drawn as its frame alone',
      async () => {
        const held = await ontoTheMotor();
        assert.equal(await focused(), held);
        assert.deepEqual(await holder(held),
            {holds: true, hidden: false, picture: 'hidden', frame: 'dotted'});
        const seen = await h.seenAt(page);
        assert.match(seen, /^Picture1[0-7]$/);
        assert.notEqual(seen, held, 'the pointer reaches the step seen through it');
        await page.keyboard.press('Escape');
        let last = null;
        await h.until(async () => (last = await focused()) === (await h.seenAt(page)) &&
            !(await holder(held)).holds, `the focus on the step held (on ${last})`, 5000);
      });

  await t.test('Tab off the picture that holds the focus hides it at once', async () => {
    await page.keyboard.down('Shift');
    for (let i = 0; i < 6; ++i) await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    assert.equal(await focused(), 'Command1');
    const held = await ontoTheMotor();
    await page.keyboard.press('Tab');
    assert.notEqual(await focused(), held);
    const now = await holder(held);
    assert.equal(now.holds, false);
    // Hidden or covered, as the form has it.
    assert.notEqual(await h.seenAt(page), held);
  });
});
