// Drives the browser build in headless Chromium through puppeteer-core: serves the page, opens
// it with phone emulation, follows the game's log in the console, finds controls by name and
// taps or drags on them with touch events.
import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const cache = process.env.HF_WEB_CACHE || path.join(os.homedir(), '.cache', 'hotfuse-web');
const require = createRequire(path.join(cache, 'node', 'package.json'));
const puppeteer = require('puppeteer-core');

export const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
export const SMALL_PHONE = { width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
export const TABLET = { width: 768, height: 1024, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const MOBILE_AGENT =
  'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/130.0 Mobile Safari/537.36';

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The static server on a free port; resolves with its address and a stop function.
export function serve(siteDir) {
  const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '..', '..');
  const server = spawn('python3', [path.join(root, 'scripts/web/serve.py'), siteDir, '--port', '0'], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  return new Promise((resolve, reject) => {
    server.on('error', reject);
    server.stdout.once('data', (d) => resolve({ url: String(d).trim(), stop: () => server.kill() }));
  });
}

export async function launch(profileDir) {
  return puppeteer.launch({
    executablePath: process.env.HF_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profileDir,
    args: ['--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--no-sandbox',
      '--disable-dev-shm-usage', '--no-first-run', '--disable-background-timer-throttling',
      '--disable-renderer-backgrounding'],
    protocolTimeout: 300000,
  });
}

// A page with phone emulation whose console lines are kept for waitForLog.
export async function openPage(browser, viewport, url) {
  const page = await browser.newPage();
  await page.setUserAgent(MOBILE_AGENT);
  await page.setViewport(viewport);
  page.log = [];
  page.on('console', (m) => {
    page.log.push(m.text());
    if (process.env.HF_WEB_VERBOSE) console.log('  page:', m.text());
  });
  page.on('pageerror', (e) => page.log.push('pageerror: ' + e.message));
  if (url) await page.goto(url, { waitUntil: 'load' });
  return page;
}

export async function waitForLog(page, pattern, { count = 1, seconds = 60 } = {}) {
  const re = typeof pattern === 'string' ? new RegExp(pattern.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')) : pattern;
  for (let i = 0; i < seconds * 10; i++) {
    if (page.log.filter((l) => re.test(l)).length >= count) return;
    const crash = page.log.find((l) => /pageerror|Aborted\(|RuntimeError/.test(l));
    if (crash) throw new Error(`page failed while waiting for ${pattern}: ${crash}`);
    await sleep(100);
  }
  throw new Error(`no "${pattern}" (x${count}) after ${seconds} s; last lines:\n${page.log.slice(-15).join('\n')}`);
}

// The on-screen rectangle of an active control, in CSS pixels, or null.
export async function findControl(page, name) {
  return page.evaluate((n) => {
    const out = _malloc(16);
    const found = ccall('hf_probe_rect', 'number', ['string', 'number'], [n, out]);
    const r = found ? Array.from(HEAPF32.subarray(out >> 2, (out >> 2) + 4)) : null;
    _free(out);
    return r && { x: r[0], y: r[1], width: r[2], height: r[3] };
  }, name);
}

export async function tapControl(page, name, { seconds = 10 } = {}) {
  for (let i = 0; i < seconds * 10; i++) {
    const r = await findControl(page, name);
    if (r && r.width > 0) {
      await page.touchscreen.tap(r.x + r.width / 2, r.y + r.height / 2);
      await sleep(300);
      return r;
    }
    await sleep(100);
  }
  throw new Error(`no control named ${name} on screen`);
}

// Holds a finger down and steers in slow circles until `done()` holds or the time runs out.
export async function runInCircles(page, viewport, done, { seconds = 240 } = {}) {
  const cx = viewport.width / 2, cy = viewport.height * 0.7, radius = viewport.width * 0.17;
  await page.touchscreen.touchStart(cx, cy);
  const end = Date.now() + seconds * 1000;
  let step = 0;
  try {
    while (Date.now() < end) {
      const a = (step++ * 7 * Math.PI) / 180;
      await page.touchscreen.touchMove(cx + radius * Math.cos(a), cy + radius * Math.sin(a));
      if (await done(step)) return true;
      await sleep(100);
    }
    return false;
  } finally {
    await page.touchscreen.touchEnd();
  }
}

// The player record as the page's storage holds it (IndexedDB behind the synced data folder).
export async function storedPrefs(page) {
  const text = await page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/data');
    open.onerror = () => reject(new Error('cannot open the storage'));
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) return resolve(null);
      const get = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').get('/data/prefs.json');
      get.onsuccess = () => resolve(get.result ? new TextDecoder().decode(get.result.contents) : null);
      get.onerror = () => reject(new Error('cannot read the record'));
    };
  }));
  return text && JSON.parse(text);
}

// The player record ("god") inside the store, with its items as a map.
export function playerRecord(prefs) {
  if (!prefs || prefs.god === undefined) return null;
  const god = typeof prefs.god === 'string' ? JSON.parse(prefs.god) : prefs.god;
  const items = Object.fromEntries((god._items || []).map((i) => [i.Ident, i.Amount]));
  return { name: god._name, attempts: god._attemptsCount, coins: items.Coins || 0, items, raw: god };
}

// Waits for the storage sync that follows the latest save to finish.
export async function waitForStorageSync(page, since) {
  for (let i = 0; i < 100; i++) {
    const at = await page.evaluate(() => Module.hfSyncedAt || 0);
    if (at > since) return;
    await sleep(100);
  }
  throw new Error('the storage was not synced after the save');
}

export function tempDir(prefix) {
  return fs.mkdtempSync(path.join(os.tmpdir(), prefix));
}

// What a player reads or taps: the controls, the texts and the HUD's screen labels. Pictures may
// bleed past the edges on purpose, and the names over the characters follow them off the screen.
const READ_KINDS = new Set(['button', 'toggle', 'input', 'scroll', 'text', 'label']);

// The elements a player reads or taps on the last drawn frame (device pixels, from the top-left),
// and those of them whose visible part runs past the screen. Parts a mask hides (a scrolled list)
// do not count.
export async function offScreenElements(page) {
  const dump = JSON.parse(await page.evaluate(() => ccall('hf_probe_layout', 'string', [], [])));
  const [width, height] = dump.screen;
  const slack = 1;
  const read = dump.elements.filter((e) => READ_KINDS.has(e.kind));
  const off = read.filter((e) => {
    const [x, y, w, h] = e.visible || e.rect;
    if (w < 1 || h < 1) return false;
    return x < -slack || y < -slack || x + w > width + slack || y + h > height + slack;
  }).map((e) => ({ path: e.path, kind: e.kind, rect: e.rect.map(Math.round), screen: [width, height] }));
  return { read: read.length, off };
}
