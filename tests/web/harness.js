// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// What the page tests share: Debian's chromium, headless, through puppeteer-core; the page
// opened with every request it makes recorded; gestures at the controls' places; pixels read
// back from screenshots and compared with the generated GIFs. Every wait polls with a deadline.
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {execFileSync} = require('node:child_process');
const {pathToFileURL} = require('node:url');
const puppeteer = require('puppeteer-core');

const PAGE = process.env.SIMULATEUR_PAGE;
const PICTURES = process.env.SIMULATEUR_PICTURES;
const FORM = JSON.parse(fs.readFileSync(process.env.SIMULATEUR_LAYOUT, 'utf8'));
const LAYOUT = FORM.layout;
const URL = pathToFileURL(PAGE).href;
// The menu bar's height, as the page's first script is given it.
const MENU_BAR = Number(/"menuBar": *(\d+)/.exec(fs.readFileSync(PAGE, 'utf8'))[1]);

// The stored form's places in form pixels, as simulateur-layout lists them (build/layout.txt):
// for each box its rectangle `box`, the inside of its frame `inner` and, for a picture box, the
// part of its picture that it shows `picture`; and PROBE, the point of the main area whose seen
// layer the presentation reads.
const PLACES = {};
let PROBE = null;
for (const line of fs.readFileSync(process.env.SIMULATEUR_LAYOUT_TABLE, 'utf8').split('\n')) {
  const [name, ...fields] = line.split(' ');
  const n = fields.map(Number);
  const rect = (i) => ({x: n[i], y: n[i + 1], width: n[i + 2], height: n[i + 3]});
  if (name === 'probe') PROBE = {x: n[2], y: n[3]};
  else if (name) PLACES[name] = {box: rect(4), inner: rect(8), picture: n.length > 12 ? rect(12) : null};
}

// The places of the box of that name.
function place(name) {
  if (!PLACES[name]) throw new Error('no box ' + name + ' in ' + process.env.SIMULATEUR_LAYOUT_TABLE);
  return PLACES[name];
}

// The browser a test file runs in: Debian's chromium unless SIMULATEUR_BROWSER names Debian's
// firefox-esr, which puppeteer-core drives over WebDriver BiDi.
const BROWSER = process.env.SIMULATEUR_BROWSER || 'chromium';
const FIREFOX = BROWSER === 'firefox';

// Debian's browser, headless, with a profile of its own that goes when it closes. A test's
// chromium also keeps every tab's timers at full rate and draws text without hinting, so that
// its pixels are the same on every machine; a benchmark's runs as a user's does.
// `forcedColours` shows every page in the system's own colours, as a high-contrast theme does;
// `coarse` makes Firefox's primary pointer a finger's (chromium's comes with its touch screen,
// see open()).
async function launch({forTests = true, browser = BROWSER, forcedColours = false,
  coarse = false} = {}) {
  if (browser === 'firefox') {
    const prefs = {};
    if (forcedColours) prefs['browser.display.document_color_use'] = 2;
    if (coarse) prefs['ui.primaryPointerCapabilities'] = 1;
    // puppeteer-core makes the profile, and removes it on close.
    return puppeteer.launch({browser: 'firefox', executablePath: '/usr/bin/firefox-esr',
      headless: true, extraPrefsFirefox: prefs});
  }
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'simulateur-chromium-'));
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  if (forTests) {
    args.push('--disable-background-timer-throttling', '--disable-renderer-backgrounding',
        '--font-render-hinting=none');
  }
  // Chromium's sandbox cannot start as root; elsewhere it stays on.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const started = await puppeteer.launch({
    executablePath: '/usr/bin/chromium', headless: true, userDataDir: profile, args,
  });
  // Chromium emulates the forced colours page by page.
  started.forcedColours = forcedColours;
  const close = started.close.bind(started);
  started.close = async () => {
    await close();
    fs.rmSync(profile, {recursive: true, force: true});
  };
  return started;
}

// A row that the browser under test cannot run, as node:test's skip option: touch emulation
// and a page without JavaScript are chromium's alone.
const chromiumOnly = (why) => (FIREFOX ? {skip: 'chromium only: ' + why} : {});

// Counts the timers the page has pending, timeouts and repeating ones, so that a test can see
// that none waits.
function countTimers() {
  const pending = new Set();
  const {setTimeout: once, setInterval: repeat, clearTimeout, clearInterval} = window;
  window.setTimeout = function (f, ms, ...rest) {
    const id = once.call(window, (...a) => { pending.delete(id); f(...a); }, ms, ...rest);
    pending.add(id);
    return id;
  };
  window.setInterval = function (...a) {
    const id = repeat.apply(window, a);
    pending.add(id);
    return id;
  };
  // Either clears either kind.
  window.clearTimeout = function (id) { pending.delete(id); clearTimeout.call(window, id); };
  window.clearInterval = function (id) { pending.delete(id); clearInterval.call(window, id); };
  window.__pendingTimers = () => pending.size;
}

// Opens the page in a viewport of that size; resolves once its first complete frame is drawn.
// A phone's (`mobile`) has a touch screen and lays the page out as a phone's browser does;
// `touch` gives a desktop's viewport a touch screen. `before` lists functions run in the page
// before any of its own scripts.
async function open(browser, {width = 800, height = 600, url = URL, deviceScaleFactor = 1,
  mobile = false, touch = false, before = []} = {}) {
  const page = await browser.newPage();
  const requests = [];
  // The pictures and faces come from data: addresses inside the page, which reach no network.
  page.on('request', (r) => { if (!r.url().startsWith('data:')) requests.push(r.url()); });
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  await page.setViewport(mobile ?
    {width, height, deviceScaleFactor, isMobile: true, hasTouch: true} :
    {width, height, deviceScaleFactor, hasTouch: touch});
  if (browser.forcedColours) {
    // puppeteer-core's own emulateMediaFeatures does not know this feature.
    const session = await page.createCDPSession();
    await session.send('Emulation.setEmulatedMedia',
        {features: [{name: 'forced-colors', value: 'active'}]});
  }
  await page.evaluateOnNewDocument(countTimers);
  for (const f of before) await page.evaluateOnNewDocument(f);
  await page.goto(url, {waitUntil: 'load'});
  await page.waitForFunction(() => document.documentElement.dataset.ready, {timeout: 10000});
  return {page, requests, errors};
}

async function until(check, what, ms = 10000) {
  const deadline = Date.now() + ms;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > deadline) throw new Error('timed out waiting for ' + what);
    await new Promise((r) => setTimeout(r, 20));
  }
}

// The rectangle of an element in the viewport's CSS pixels.
function box(page, id) {
  return page.evaluate((id) => {
    const r = document.getElementById(id).getBoundingClientRect();
    return {x: r.x, y: r.y, width: r.width, height: r.height};
  }, id);
}

// A real click of the mouse at a point of an element (its middle unless told).
async function click(page, id, at = {}) {
  const r = await box(page, id);
  const x = r.x + (at.x !== undefined ? at.x : r.width / 2);
  const y = r.y + (at.y !== undefined ? at.y : r.height / 2);
  await page.mouse.click(x, y);
}

// The picture box that the browser finds on top at a point of the form, in form pixels; by
// default at the point of the main area that the presentation reads.
function seenAt(page, x = PROBE.x, y = PROBE.y) {
  return page.evaluate((x, y, width) => {
    const form = document.getElementById('Simulateur').getBoundingClientRect();
    const k = form.width / width;
    const el = document.elementFromPoint(form.x + x * k, form.y + y * k);
    const box = el && el.closest('.picture');
    return box ? box.id : '';
  }, x, y, LAYOUT.width);
}

// The picture box that the browser finds on top at the middle of the box of that name.
function seenAtMiddleOf(page, name) {
  const {x, y, width, height} = place(name).box;
  return seenAt(page, x + width / 2, y + height / 2);
}

// Keeps a list of the pictures seen in the main area, one entry per change, at every frame.
async function recordSeen(page) {
  await page.evaluate((probe, width) => {
    window.__seen = [];
    const form = document.getElementById('Simulateur');
    const look = () => {
      const r = form.getBoundingClientRect();
      const k = r.width / width;
      const el = document.elementFromPoint(r.x + probe.x * k, r.y + probe.y * k);
      const box = el && el.closest('.picture');
      const id = box ? box.id : '';
      if (window.__seen[window.__seen.length - 1] !== id) window.__seen.push(id);
      window.__recording = requestAnimationFrame(look);
    };
    look();
  }, PROBE, LAYOUT.width);
}

async function seenSoFar(page) {
  return page.evaluate(() => window.__seen.slice());
}

// True when `cycle` appears twice in a row in `seen`.
function showsCycle(seen, cycle) {
  const twice = cycle.concat(cycle).join(',');
  return (',' + seen.join(',') + ',').includes(',' + twice + ',');
}

// A screenshot of a rectangle of the form (form pixels, at the page's scale) as RGB bytes.
async function pixels(page, x, y, width, height) {
  const form = await box(page, 'Simulateur');
  const k = form.width / LAYOUT.width;
  const png = await page.screenshot({
    clip: {x: form.x + x * k, y: form.y + y * k, width: width * k, height: height * k},
    type: 'png',
  });
  return {width: width * k, height: height * k, data: rgb(png)};
}

// Raw RGB bytes of an image file or buffer, decoded by ImageMagick.
function rgb(image) {
  const input = Buffer.isBuffer(image) ? '-' : image;
  return execFileSync('convert', [input + '[0]', '-depth', '8', 'rgb:-'],
      Buffer.isBuffer(image) ? {input: image, maxBuffer: 1 << 26} : {maxBuffer: 1 << 26});
}

// The GIF of a picture box as {width, height, data}.
function gif(name) {
  const file = path.join(PICTURES, name + '.gif');
  const [w, h] = execFileSync('identify', ['-format', '%w %h', file]).toString().split(' ');
  return {width: Number(w), height: Number(h), data: rgb(file)};
}

// The first pixel where `shot` (at scale k) differs from `picture` over a region of the
// picture, or null; `skip(x, y)` leaves picture pixels out of the comparison.
function firstDifference(shot, picture, region, k = 1, skip = () => false) {
  for (let y = 0; y < region.height; ++y) {
    for (let x = 0; x < region.width; ++x) {
      if (skip(x, y)) continue;
      const p = ((region.y + y) * picture.width + region.x + x) * 3;
      for (let dy = 0; dy < k; ++dy) {
        for (let dx = 0; dx < k; ++dx) {
          const s = ((y * k + dy) * shot.width + x * k + dx) * 3;
          for (let i = 0; i < 3; ++i) {
            if (shot.data[s + i] !== picture.data[p + i]) {
              return {x, y, dx, dy, shot: [...shot.data.subarray(s, s + 3)],
                picture: [...picture.data.subarray(p, p + 3)]};
            }
          }
        }
      }
    }
  }
  return null;
}

// The control of the stored form with that name.
function control(name) {
  return LAYOUT.controls.find((c) => c.name === name);
}

// The box of that name against its GIF: the part of its picture that the box shows, from its
// inner corner.
async function mainAreaMatches(page, name, k = 1) {
  const {x, y, width, height} = place(name).picture;
  const shot = await pixels(page, x, y, width, height);
  return firstDifference(shot, gif(name), {x: 0, y: 0, width, height}, k);
}

module.exports = {
  launch, open, until, box, click, seenAt, seenAtMiddleOf, recordSeen, seenSoFar, showsCycle,
  pixels, gif, firstDifference, rgb, control, place, mainAreaMatches, chromiumOnly, LAYOUT, FORM,
  PROBE, MENU_BAR, URL, PAGE,
  BROWSER,
  FIREFOX,
};
