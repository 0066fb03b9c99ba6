// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// The page during a bipolar run, at twice its size (the factor that a browser window of
// 1400 x 1100 gives it), between "Lancer Démo" and the first step: written as a PNG to the file
// given. With --chronogramme first, the page at its whole size with the chronogram open beside
// the form, after ten half steps at 300 ms, stopped. Run by tools/screenshots with the page
// tests' environment.
'use strict';

const path = require('node:path');
const h = require(path.join(__dirname, '..', 'tests', 'web', 'harness.js'));

async function main(out) {
  const browser = await h.launch();
  try {
    for (let attempt = 1; attempt <= 5; ++attempt) {
      const {page} = await h.open(browser, {width: 1400, height: 1100});
      if (await page.evaluate(() => document.documentElement.dataset.scale) !== '2') {
        throw new Error('the page is not at twice its size');
      }
      await h.click(page, 'alim');
      await h.until(() => page.$eval('#alim-liste', (e) => !e.hidden), 'the menu to open');
      await h.click(page, 'bipolaire');
      await h.until(() => page.$eval('#alim-liste', (e) => e.hidden), 'the menu to close');
      await h.click(page, 'Command1');
      const started = Date.now();
      await page.mouse.move(1399, 1099);
      await h.until(async () => await h.seenAt(page) === 'Picture10' &&
          (await page.$eval('#Label3', (e) => e.textContent)).endsWith('Bipolaire'),
      'the bipolar run to show its first picture');
      await (await page.$('#fenetre')).screenshot({path: out});
      // The first step comes 1 s after the click: a capture after it would show another picture.
      if (Date.now() - started < 900 && await h.seenAt(page) === 'Picture10') return;
      await page.close();
    }
    throw new Error('no capture of the page showed the bipolar run\'s first picture');
  } finally {
    await browser.close();
  }
}

// The chronogram's steps shown: its column headers that hold a time.
const steps = (page) => page.$$eval('#chronotable thead th', (ths) =>
  ths.filter((th) => th.textContent !== '').length);

async function chronogram(out) {
  const browser = await h.launch();
  try {
    for (let attempt = 1; attempt <= 5; ++attempt) {
      const {page} = await h.open(browser, {width: 1720, height: 560, url: h.URL + '#chronogramme'});
      await h.until(() => page.$eval('#chronogramme', (e) => !e.hidden), 'the chronogram');
      await h.click(page, 'alim');
      await h.until(() => page.$eval('#alim-liste', (e) => !e.hidden), 'the menu to open');
      await h.click(page, 'bipolaire');
      await h.until(() => page.$eval('#alim-liste', (e) => e.hidden), 'the menu to close');
      await h.click(page, 'Command1');
      // Half step, at 300 ms a step.
      await page.focus('#HScroll2');
      await page.keyboard.press('End');
      await page.focus('#HScroll1');
      await page.keyboard.press('Home');
      for (let i = 0; i < 10; ++i) await page.keyboard.press('ArrowRight');
      await page.focus('#Command1');
      await page.mouse.move(1719, 559);
      await h.until(async () => await steps(page) >= 10, 'ten steps', 20000);
      await page.keyboard.press('Escape');
      await h.until(() => page.$eval('#passuivant', (e) =>
        e.getAttribute('aria-disabled') === 'false'), 'the motor to stop');
      // A step that came before the stop was taken shows in another picture: taken again.
      if (await steps(page) === 10) {
        await page.screenshot({path: out});
        return;
      }
      await page.close();
    }
    throw new Error('no run of the page stopped after its tenth step');
  } finally {
    await browser.close();
  }
}

const run = process.argv[2] === '--chronogramme' ? chronogram(process.argv[3]) :
  main(process.argv[2]);
run.catch((e) => {
  console.error('page_screenshot: ' + e.message);
  process.exit(1);
});
