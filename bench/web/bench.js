// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the page build/web/index.html in Debian's chromium and firefox-esr, headless,
// and Firefox headful on the X display that DISPLAY names as well, each against baseline pages
// measured in the same run: the first contentful paint, by the browser's own paint timing,
// against a static page of the three load-view pictures; the CPU of every browser process while
// stepping every 100 ms, beside (b) a page that swaps one <img> through the same four step
// pictures' PNG bytes and (d) the page's own elements frozen, with no module and no script of
// ours, one <img> of the form swapped through the same four, in alternated rounds; the main
// thread's CPU against the frozen elements stepped as the page steps them, by a bare timer; the
// CPU with the chronogram open beside the form against the page closed in the same wide window;
// the step times' error; the page's size, plain and compressed. BENCH_BROWSERS limits the browsers
// (chromium,firefox,firefox-xvfb). Prints `name: value` lines with the goal beside each ratio.
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const {pathToFileURL} = require('node:url');
const puppeteer = require('puppeteer-core');

// The page, its pictures and its stored form, as the page's tests are given them.
const h = require('../../tests/web/harness.js');
const pagePath = h.PAGE, pictures = process.env.SIMULATEUR_PICTURES;
const RUNS = Number(process.env.BENCH_RUNS || 15);
const CPU_SECONDS = Number(process.env.BENCH_CPU_SECONDS || 10);
const CPU_PAIRS = Number(process.env.BENCH_CPU_PAIRS || 5);

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const gifUri = (name) =>
  'data:image/gif;base64,' + fs.readFileSync(path.join(pictures, name + '.gif')).toString('base64');

// What a baseline runs at its first complete frame: it is ready for the user at once.
const MARK =
    '{ const d = document.documentElement.dataset; d.frame = d.ready = performance.now(); }';

// The baselines, written next to each other in a fresh folder.
const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'simulateur-bench-'));
function baselineStatic() {
  const boxes = ['pagechoix', 'Picture9', 'Picture18'].map((name) => {
    const c = h.control(name);
    return `<img src="${gifUri(name)}" style="position:absolute;left:${c.left}px;` +
        `top:${c.top + h.MENU_BAR}px;width:auto">`;
  }).join('\n');
  const file = path.join(dir, 'static.html');
  fs.writeFileSync(file, `<!DOCTYPE html><html lang="fr"><meta charset="utf-8">
<body style="margin:0">${boxes}<script>
Promise.all([...document.images].map((i) => i.decode())).then(() =>
  requestAnimationFrame(() => { ${MARK} }));
</script></body></html>`);
  return file;
}
// The step pictures of a unipolar full-step run, the one that the CPU is measured on, as the
// page carries them.
const CYCLE = ['Picture3', 'Picture5', 'Picture7', 'Picture1'];
function baselineSwap(uris) {
  const file = path.join(dir, 'swap.html');
  fs.writeFileSync(file, `<!DOCTYPE html><html lang="fr"><meta charset="utf-8">
<body style="margin:0"><img id="p" src="${uris[0]}"><script>
const uris = ${JSON.stringify(uris)};
let i = 0;
window.start = () => setInterval(() => { document.getElementById('p').src = uris[++i % 4]; }, 100);
${MARK}
</script></body></html>`);
  return file;
}

// CPU seconds so far of the browser and all its processes, and of the main thread of each of its
// content processes, where the page's script, style and layout run: each thread's time on a
// CPU as the scheduler counts it, in nanoseconds, not the clock ticks of /proc/PID/stat, whose
// hundredths of a second would blur a few per cent of one core.
function cpuOf(root) {
  const parent = new Map(), total = new Map(), main = new Map();
  const onCpu = (pid, tid) =>
    Number(fs.readFileSync(`/proc/${pid}/task/${tid}/schedstat`, 'utf8').split(' ')[0]) / 1e9;
  for (const pid of fs.readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      parent.set(Number(pid), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch { /* gone meanwhile */ }
  }
  const inTree = (pid) => {
    for (let p = pid; p > 1; p = parent.get(p)) if (p === root) return true;
    return false;
  };
  for (const pid of [...parent.keys()].filter(inTree)) {
    try {
      let sum = 0;
      for (const tid of fs.readdirSync(`/proc/${pid}/task`)) {
        try { sum += onCpu(pid, tid); } catch { /* a thread gone meanwhile */ }
      }
      total.set(pid, sum);
      const args = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      if (args.includes('--type=renderer') || args.includes('-isForBrowser')) {
        main.set(pid, onCpu(pid, pid));
      }
    } catch { /* gone meanwhile */ }
  }
  return {tree: total, main};
}

// The browsers measured: chromium and Firefox headless, and Firefox headful on the X display
// that DISPLAY names, which draws as a user's does rather than as its headless mode draws.
const BROWSERS = (process.env.BENCH_BROWSERS ||
    (process.env.DISPLAY ? 'chromium,firefox,firefox-xvfb' : 'chromium,firefox')).split(',');
let BROWSER = 'chromium';
const launch = () => (BROWSER === 'firefox-xvfb' ?
  puppeteer.launch({browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: false}) :
  h.launch({forTests: false, browser: BROWSER}));

// A new tab on the file, once it is ready for the user. Each page marks the moment of its first
// complete frame as `data-frame`, and the moment it is ready as `data-ready`.
async function openPage(browser, file, {hash = '', width = 800, height = 600} = {}) {
  const page = await browser.newPage();
  await page.setViewport({width, height});
  await page.goto(pathToFileURL(file).href + hash);
  await page.waitForFunction(() => document.documentElement.dataset.ready, {timeout: 10000});
  return page;
}

// The first contentful paint as the browser itself times it, when the frame is shown, and the
// page's own mark of that frame, which comes before it, both from the navigation's start.
async function firstPaint(browser, file) {
  const page = await openPage(browser, file);
  const paint = await page.waitForFunction(() => performance.getEntriesByType('paint')
      .find((e) => e.name === 'first-contentful-paint')?.startTime, {timeout: 10000});
  const times = {paint: await paint.jsonValue(),
    mark: await page.evaluate(() => Number(document.documentElement.dataset.frame))};
  await page.close();
  return times;
}

// The page's own elements at a moment, frozen: no policy, no module, no script of its own but
// the faces and, in each copy, one of `scripts`. They tell what the browser alone costs for the
// form as the page builds it, below which no work of the page's can go.
async function frozenCopies(prepare, scripts) {
  const browser = await launch();
  try {
    const page = await openPage(browser, pagePath);
    await prepare(page);
    const html = await page.evaluate((faces) => {
      const root = document.documentElement.cloneNode(true);
      root.querySelectorAll('script, meta[http-equiv]').forEach((e) => e.remove());
      delete root.dataset.ready;
      delete root.dataset.frame;
      const head = root.querySelector('head');
      const script = document.createElement('script');
      script.textContent = `for (const face of ${JSON.stringify(faces)}) {
        const text = atob(face.data), bytes = new Uint8Array(text.length);
        for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
        document.fonts.add(new FontFace('SimSans', bytes, {weight: face.weight, style: face.style}));
      }`;
      head.appendChild(script);
      return '<!DOCTYPE html>' + root.outerHTML;
    }, await page.evaluate(() => FACES));
    const files = {};
    for (const [name, script] of Object.entries(scripts)) {
      files[name] = path.join(dir, name + '.html');
      fs.writeFileSync(files[name],
          html.replace('</body>', () => '<script>' + script + '</script></body>'));
    }
    return files;
  } finally {
    await browser.close();
  }
}

// A unipolar full-step run frozen, held, in two copies. In `boxes`, `start` then shows the
// next step every 100 ms by hiding one box and showing another, as the page does. In `form`
// (d), the base picture alone is left shown, and `start` swaps its <img> through the same four
// PNGs as (b): the form's markup with nothing else changing.
const frozenRun = (uris) => frozenCopies(async (page) => {
  await startRun(page);
  await new Promise((r) => setTimeout(r, 1500));
  await page.keyboard.press('Escape');
  await new Promise((r) => setTimeout(r, 200));
}, {boxes: `${MARK}
const cycle = ${JSON.stringify(CYCLE)}.map((id) => document.getElementById(id));
window.start = () => setInterval(() => {
  const shown = cycle.find((e) => !e.hidden && !e.hasAttribute('aria-hidden')) || cycle[0];
  const next = cycle[(cycle.indexOf(shown) + 1) % cycle.length];
  // Hidden as the page hides a box: transparent and inert.
  if (shown !== cycle[3]) shown.hidden = shown.inert = true;
  else shown.setAttribute('aria-hidden', 'true');
  next.hidden = next.inert = false;
  next.removeAttribute('aria-hidden');
}, 100);`,
form: `${MARK}
const cycle = ${JSON.stringify(CYCLE)}.map((id) => document.getElementById(id));
const base = cycle[3], uris = ${JSON.stringify(uris)};
for (const e of cycle.slice(0, 3)) {
  e.hidden = e.inert = true;
  e.setAttribute('aria-hidden', 'true');
}
base.hidden = base.inert = false;
base.removeAttribute('aria-hidden');
let i = 0;
window.start = () => setInterval(() => { base.firstChild.src = uris[++i % 4]; }, 100);`});

async function cpuWhile(file, begin, view = {}) {
  const browser = await launch();
  try {
    const page = await openPage(browser, file, view);
    await begin(page);
    await new Promise((r) => setTimeout(r, 1500));  // past the first step's 1 s
    const pid = browser.process().pid;
    const c0 = cpuOf(pid), t0 = Date.now();
    await new Promise((r) => setTimeout(r, CPU_SECONDS * 1000));
    const c1 = cpuOf(pid), seconds = (Date.now() - t0) / 1000;
    // Each process's work meanwhile, one started meanwhile counted whole; the page's content
    // process is the one whose main thread worked the most.
    const since = (now, then) => [...now].map(([p, t]) => t - (then.get(p) ?? 0));
    const main = Math.max(...since(c1.main, c0.main));
    const tree = since(c1.tree, c0.tree).reduce((a, b) => a + b, 0);
    return {main: main / seconds, tree: tree / seconds};
  } finally {
    await browser.close();
  }
}

async function startRun(page) {
  await h.click(page, 'alim');
  await h.click(page, 'Unipolaire');
  await h.click(page, 'Command1');
}

async function stepTimes(file) {
  const browser = await launch();
  try {
    const page = await openPage(browser, file);
    await page.evaluate(() => {
      window.__changes = [];
      new MutationObserver(() => window.__changes.push(performance.now()))
          .observe(document.getElementById('Simulateur'),
              {attributes: true, subtree: true, attributeFilter: ['hidden']});
    });
    await startRun(page);
    await new Promise((r) => setTimeout(r, 1200 + 100 * 60));
    const times = await page.evaluate(() => window.__changes);
    // One mutation batch per step; the click and the poller's first tick come before the first
    // step, which comes 1 s after the click.
    const steps = times.filter((t, i) => i === 0 || t - times[i - 1] > 50);
    const all = steps.slice(1).map((t, i) => t - steps[i]);
    const gaps = all.slice(all.findIndex((g) => g > 500) + 1).map((g) => Math.abs(g - 100));
    return {median: median(gaps), max: Math.max(...gaps), count: gaps.length};
  } finally {
    await browser.close();
  }
}

// The median of xs, and their spread, as text.
const spread = (xs, digits = 2) => `${median(xs).toFixed(digits)} (spread ` +
    `${Math.min(...xs).toFixed(digits)}–${Math.max(...xs).toFixed(digits)})`;

async function measure() {
  const staticPage = baselineStatic();
  let browser = await launch();
  const pairs = [];
  let uris;
  try {
    for (let i = 0; i < RUNS; ++i) {
      const base = await firstPaint(browser, staticPage);
      pairs.push({base, ours: await firstPaint(browser, pagePath)});
    }
    const page = await openPage(browser, pagePath);
    uris = await page.evaluate((names) => names.map((n) => PICTURES[n]), CYCLE);
  } finally {
    await browser.close();
  }
  const of = (key, which) => median(pairs.map((p) => p[which][key]));
  console.log(`${BROWSER} first contentful paint: ${of('paint', 'ours').toFixed(1)} ms, static page ` +
      `${of('paint', 'base').toFixed(1)} ms, ratio ${(of('paint', 'ours') / of('paint', 'base')).toFixed(2)} ` +
      `(goal <= 1.10), each pair's ratio ` +
      `${spread(pairs.map((p) => p.ours.paint / p.base.paint))} over ${RUNS} pairs; ` +
      `the page's own mark of that frame ${of('mark', 'ours').toFixed(1)} ms`);

  // The same page's CPU varies by a fifth from one browser to the next, so the pages are
  // measured in rounds, one of each after the other, in the opposite order every other round,
  // and each round's ratios are told by their median and spread.
  const swap = baselineSwap(uris), frozen = await frozenRun(uris);
  const started = (page) => page.evaluate(() => window.start());
  // The page with its chronogram open from its address, in a window wide enough to show it
  // beside the form, against the page closed in the same window: each step also enters the
  // chronogram's table.
  const wide = {width: 1800, height: 600};
  const pages = [['b', swap, started], ['d', frozen.form, started], ['ours', pagePath, startRun],
    ['f', frozen.boxes, started], ['cw', pagePath, startRun, wide],
    ['cc', pagePath, startRun, {...wide, hash: '#chronogramme'}]];
  const rounds = [];
  for (let i = 0; i < CPU_PAIRS; ++i) {
    const round = {};
    for (const [key, file, begin, view] of i % 2 ? [...pages].reverse() : pages) {
      round[key] = await cpuWhile(file, begin, view);
    }
    rounds.push(round);
  }
  const ratios = (key, of, to) => spread(rounds.map((r) => r[of][key] / r[to][key]));
  const percent = (key, of) => (median(rounds.map((r) => r[of][key])) * 100).toFixed(2) + ' %';
  const cheap = BROWSER === 'chromium' ? '1.0' : '1.15';
  console.log(`${BROWSER} cpu stepping at 100 ms, all browser processes, ${CPU_PAIRS} alternated ` +
      `rounds: the page ${percent('tree', 'ours')}, (b) one <img> swapped through the same four ` +
      `PNGs ${percent('tree', 'b')}, (d) the form's frozen markup with one <img> swapped ` +
      `${percent('tree', 'd')}`);
  console.log(`${BROWSER} cpu, the page / (b): ${ratios('tree', 'ours', 'b')} (goal <= ${cheap})`);
  console.log(`${BROWSER} cpu, the page / (d): ${ratios('tree', 'ours', 'd')} (goal <= 1.0)`);
  console.log(`${BROWSER} cpu, (d) / (b), what the form's markup costs before any script: ` +
      `${ratios('tree', 'd', 'b')}`);
  console.log(`${BROWSER} cpu stepping at 100 ms, main thread: ${percent('main', 'ours')}, the ` +
      `frozen copy stepped box by box ${percent('main', 'f')}, ratio ${ratios('main', 'ours', 'f')} ` +
      `(goal <= 1.1); against (b) ${ratios('main', 'ours', 'b')}`);

  console.log(`${BROWSER} cpu stepping at 100 ms in 1800 x 600, chronogram open, main thread: ` +
      `${percent('main', 'cc')}, closed ${percent('main', 'cw')}, ratio ` +
      `${ratios('main', 'cc', 'cw')}; all browser processes ${percent('tree', 'cc')}, ` +
      `closed ${percent('tree', 'cw')}, ratio ${ratios('tree', 'cc', 'cw')} over ` +
      `${CPU_PAIRS} rounds (goal <= 1.3)`);

  const st = await stepTimes(pagePath);
  console.log(`${BROWSER} step time error: median ${st.median.toFixed(2)} ms, max ${st.max.toFixed(2)} ms ` +
      `over ${st.count} steps (goal: median <= 1)`);
}

(async () => {
  const bytes = fs.readFileSync(pagePath);
  console.log(`page size: ${bytes.length} bytes (goal <= 300000)`);
  console.log(`page size gzip -9: ${zlib.gzipSync(bytes, {level: 9}).length} bytes`);
  console.log(`page size brotli: ${zlib.brotliCompressSync(bytes).length} bytes`);
  for (const name of BROWSERS) {
    BROWSER = name;
    await measure();
  }
  fs.rmSync(dir, {recursive: true, force: true});
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
