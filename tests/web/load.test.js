// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// The page as it opens, from a folder and from a static server: the stored view pixel for pixel
// against the generated pictures, French and accessible, nothing pending and nothing fetched.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const http = require('node:http');
const h = require('./harness.js');

test('the page as it opens', async (t) => {
  const browser = await h.launch();
  t.after(() => browser.close());
  const {page, requests, errors} = await h.open(browser);

  await t.test('the main area shows the choice page and the about panel exactly as drawn', async () => {
    // The choice page, except where the about panel covers it.
    const about = h.place('Picture9').box, choice = h.place('pagechoix').picture;
    const shot = await h.pixels(page, choice.x, choice.y, choice.width, choice.height);
    const under = (x, y) => x + choice.x >= about.x && x + choice.x < about.x + about.width &&
        y + choice.y >= about.y && y + choice.y < about.y + about.height;
    assert.equal(h.firstDifference(shot, h.gif('pagechoix'),
        {x: 0, y: 0, width: choice.width, height: choice.height}, 1, under), null);
    // The about panel inside its 1-pixel frame: its right two columns are cut off.
    assert.equal(await h.mainAreaMatches(page, 'Picture9'), null);
    // The photo below the main area.
    assert.equal(await h.mainAreaMatches(page, 'Picture18'), null);
  });

  await t.test('nothing waits before "Lancer Démo" and Label3 reads "?"', async () => {
    assert.equal(await page.evaluate(() => window.__pendingTimers()), 0);
    // A reader reads Label3 under its heading; the caption it shows is hidden from it.
    assert.deepEqual(await page.$eval('#Label3', (e) => [...e.children].map((c) =>
      [c.getAttribute('aria-hidden'), c.textContent])), [[null, 'Alimentation : ?'], ['true', '?']]);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'Command1');
    assert.equal(await page.title(), 'Simulateur Moteur Pas à Pas');
  });

  await t.test('French names and roles; only the pictures a user sees are exposed', async () => {
    const a11y = await page.evaluate(() => ({
      lang: document.documentElement.lang,
      exposed: [...document.querySelectorAll('.picture:not([hidden]):not([aria-hidden])')]
          .map((e) => e.id).sort(),
      roles: Object.fromEntries(['Picture1', 'HScroll1', 'Command1', 'm2', 'alim', 'Unipolaire',
        'barre', 'annonce'].map((id) => [id, document.getElementById(id).getAttribute('role')])),
      names: Object.fromEntries(['pagechoix', 'Picture9', 'Picture18', 'HScroll2', 'Picture3']
          .map((id) => [id, document.getElementById(id).getAttribute('aria-label')])),
      describedBy: document.getElementById(
          document.getElementById('HScroll1').getAttribute('aria-describedby')).textContent,
      live: document.getElementById('annonce').getAttribute('aria-live'),
    }));
    assert.equal(a11y.lang, 'fr');
    assert.deepEqual(a11y.exposed, ['Picture18', 'Picture9', 'pagechoix']);
    assert.deepEqual(a11y.roles, {Picture1: 'img', HScroll1: 'scrollbar', Command1: null,
      m2: 'menuitem', alim: 'menuitem', Unipolaire: 'menuitem', barre: 'menubar',
      annonce: 'status'});
    for (const [id, name] of Object.entries(a11y.names)) {
      assert.equal(name, h.control(id).accessibleName, id);
    }
    assert.equal(a11y.names.Picture3, 'Pas 3 unipolaire');
    assert.equal(a11y.describedBy, h.control('HScroll1').description);
    assert.equal(a11y.live, 'polite');
  });

  await t.test('the policy refuses every connection, and the page made none', async () => {
    const refused = await page.evaluate(async () => {
      let violation = '';
      document.addEventListener('securitypolicyviolation', (e) => { violation = e.violatedDirective; });
      try {
        await fetch('http://127.0.0.1:9/');
        return 'fetched';
      } catch {
        await new Promise((r) => setTimeout(r, 0));
        return violation;
      }
    });
    assert.equal(refused, 'connect-src');
    // Firefox tells of no request for a file: address, the page's own included; the static
    // server's row below counts what it is asked for.
    assert.deepEqual(requests, h.FIREFOX ? [] : [h.URL]);
    assert.deepEqual(errors.filter((e) => !e.includes('127.0.0.1:9')), []);
  });

  await t.test('the first frame is the file\'s own markup; the rest is made once, after it', async () => {
    const text = fs.readFileSync(h.PAGE, 'utf8');
    const markup = text.slice(text.indexOf('<body>'), text.indexOf('<script'));
    // The load view's controls and its three pictures, and no style attribute, which the
    // policy would refuse; the boxes that the load view hides or covers wholly come later.
    for (const id of ['Command1', 'HScroll1', 'Label3', 'alim', 'Unipolaire']) {
      assert.match(markup, new RegExp(`id="${id}"`), id);
    }
    for (const id of ['pagechoix', 'Picture9', 'Picture18']) {
      assert.match(markup, new RegExp(`id="${id}"[^>]*><img[^>]*src="data:image/png`), id);
    }
    assert.doesNotMatch(markup, /id="Picture[1-8]"/);
    assert.doesNotMatch(markup, /\sstyle="/);
    // Once the binding runs, every control and menu entry is there exactly once.
    const ids = [...h.LAYOUT.controls.filter((c) => c.kind !== 'Timer'), ...h.LAYOUT.menus]
        .map((c) => c.name);
    const counts = await page.evaluate((ids) =>
      ids.map((id) => document.querySelectorAll('#' + CSS.escape(id)).length), ids);
    assert.deepEqual(counts, ids.map(() => 1));
  });

  await t.test('a browser without WebAssembly gets one French line, not a form that does nothing', async () => {
    const other = await browser.newPage();
    try {
      await other.evaluateOnNewDocument(() => { delete window.WebAssembly; });
      await other.goto(h.URL);
      await h.until(() => other.$('#echec'), 'the line that says so');
      assert.deepEqual(await other.evaluate(() => ({
        line: document.getElementById('echec').textContent,
        form: document.getElementById('fenetre') !== null,
      })), {line: 'Le simulateur ne peut pas démarrer dans ce navigateur.', form: false});
    } finally {
      await other.close();
    }
  });

  await t.test('without JavaScript one French line says so, and nothing else is offered',
      h.chromiumOnly('a page with JavaScript turned off'), async () => {
        const other = await browser.newPage();
        try {
          await other.setJavaScriptEnabled(false);
          await other.goto(h.URL, {waitUntil: 'load'});
          // What a screen reader is offered: every node of the tree with a role, the line's
          // own text boxes aside.
          const offered = [];
          const walk = (node) => {
            if (!['none', 'generic', 'InlineTextBox'].includes(node.role)) {
              offered.push([node.role, node.name || '']);
            }
            for (const child of node.children || []) walk(child);
          };
          walk(await other.accessibility.snapshot({interestingOnly: false}));
          const line = 'Le simulateur a besoin de JavaScript.';
          assert.deepEqual(offered, [['RootWebArea', 'Simulateur Moteur Pas à Pas'],
            ['paragraph', ''], ['StaticText', line]]);
          // The line is what is seen; Tab reaches nothing.
          assert.equal(await other.$eval('#sansjs', (e) => e.innerText), line);
          await other.keyboard.press('Tab');
          assert.equal(await other.evaluate(() => document.activeElement.tagName), 'BODY');
        } finally {
          await other.close();
        }
      });

  await t.test('a static server serves the same page with no other request', async () => {
    const bytes = fs.readFileSync(h.PAGE);
    const served = [];
    const server = http.createServer((req, res) => {
      served.push(req.url);
      if (req.url !== '/index.html') {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, {'Content-Type': 'text/html; charset=utf-8'}).end(bytes);
    });
    await new Promise((r) => server.listen(0, '127.0.0.1', r));
    try {
      const url = `http://127.0.0.1:${server.address().port}/index.html`;
      const other = await h.open(browser, {url});
      assert.equal(await h.seenAt(other.page), 'pagechoix');
      assert.deepEqual(other.requests, [url]);
      assert.deepEqual(served, ['/index.html']);
      assert.deepEqual(other.errors, []);
    } finally {
      server.close();
    }
  });
});
