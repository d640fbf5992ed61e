// End-to-end check of the browser build on a phone (touch, 390x844 CSS px, DPR 3) in headless
// Chromium: a fresh profile, a name typed on the phone keyboard, a whole match played with touch
// drags, the reward taken, the shop visited, then a reload that must find the record in the
// browser's storage and a tab closed mid-save. Match, result and shop are also laid out at the
// small phone's and the tablet's size; a small phone and a tablet must show the whole menu.
// Audio waits for the first touch, game buttons vibrate, a browser without vibration plays on.
// Usage: node play_page.mjs SITE_DIR SHOTS_DIR
import fs from 'node:fs';
import path from 'node:path';
import {
  PHONE, SMALL_PHONE, TABLET, findControl, launch, offScreenElements, openPage, playerRecord, runInCircles, serve, sleep,
  storedPrefs, tapControl, tempDir, waitForLog, waitForStorageSync,
} from './page_driver.mjs';

const [site, shots] = process.argv.slice(2);
fs.mkdirSync(shots, { recursive: true });
// The menu's controls; the booster offers come and go, the others are always there.
const MENU_CONTROLS = ['UserNameInputField', 'SettingsButton', 'ShopButton', 'ContinueButton'];
const MENU_OFFERS = ['ShieldBoosterButton', 'SpeedupBoosterButton'];
const OPEN = (w) => `UiManager: OpenWindow ${w}`;

function check(ok, what) {
  if (!ok) throw new Error(what);
}

async function shot(page, name) {
  await page.screenshot({ path: path.join(shots, `${name}.png`) });
}

// Nothing a player reads or taps runs off the screen.
async function checkOnScreen(page, viewport, label) {
  const { read, off } = await offScreenElements(page);
  check(read > 0, `${label}: nothing laid out to check`);
  check(off.length === 0, `${label} at ${viewport.width}x${viewport.height}: off the screen: ${JSON.stringify(off)}`);
}

// The open windows at the phone's size, then re-laid out at the small phone's and the tablet's,
// then back: a shot at each size, nothing off the screen.
async function checkAtEverySize(page, label) {
  for (const [size, viewport] of [['phone', PHONE], ['small-phone', SMALL_PHONE], ['tablet', TABLET]]) {
    if (viewport !== PHONE) {
      await page.setViewport(viewport);
      await sleep(700);
    }
    await shot(page, `${size}-${label}`);
    await checkOnScreen(page, viewport, `${label} on the ${size}`);
  }
  await page.setViewport(PHONE);
  await sleep(700);
}

// The states of the page's audio contexts (OpenAL plays through Web Audio).
const audioStates = (page) => page.evaluate(() => (typeof AL === 'undefined' || !AL.contexts ? [] :
  Object.values(AL.contexts).filter((c) => c && c.audioCtx).map((c) => c.audioCtx.state)));

async function playAndSave(browser, url) {
  const page = await openPage(browser, PHONE);
  // Every vibration the game asks for, kept before the game's script runs.
  await page.evaluateOnNewDocument(() => {
    const vibrate = Navigator.prototype.vibrate;
    window.hfVibrations = [];
    Navigator.prototype.vibrate = function (pattern) {
      window.hfVibrations.push(pattern);
      return vibrate ? vibrate.call(this, pattern) : false;
    };
  });
  await page.goto(url, { waitUntil: 'load' });
  await waitForLog(page, OPEN('MainMenuWindow'), { seconds: 90 });
  await sleep(1000);
  // Before any touch the browser holds the audio back: the context is there, suspended, not closed.
  const silent = await audioStates(page);
  check(silent.length > 0 && silent.every((s) => s === 'suspended'), `audio before the first touch: ${JSON.stringify(silent)}`);
  check((await storedPrefs(page)) === null || playerRecord(await storedPrefs(page)) === null ||
    playerRecord(await storedPrefs(page)).attempts === 0, 'the fresh profile already holds a played record');

  await tapControl(page, 'UserNameInputField');
  check(await page.evaluate(() => document.activeElement && document.activeElement.id === 'hf-text'),
    'the name field did not bring up the keyboard');
  let playing = [];
  for (let i = 0; i < 20 && !(playing.length > 0 && playing.every((s) => s === 'running')); i++) {
    playing = await audioStates(page);
    await sleep(100);
  }
  check(playing.length > 0 && playing.every((s) => s === 'running'), `audio after the first touch: ${JSON.stringify(playing)}`);
  await page.keyboard.type('Zoe', { delay: 60 });
  await page.keyboard.press('Enter');
  await sleep(500);
  // The field keeps its 20-character limit whatever the phone keyboard sends.
  await tapControl(page, 'UserNameInputField');
  await page.keyboard.type('x'.repeat(30), { delay: 20 });
  await page.keyboard.press('Enter');
  await sleep(1000);
  await shot(page, 'phone-1-menu');
  const named = playerRecord(await storedPrefs(page));
  check(named && [...named.name].length === 20 && named.name.startsWith('PlayerZoe'),
    `stored name after typing past the limit: ${named && named.name}`);

  // A second finger changes nothing: with one finger resting on the arena, a tap on the shop
  // button by another does not open the shop.
  const shop = await findControl(page, 'ShopButton');
  const input = await page.createCDPSession();
  const touch = (type, points) => input.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  const rest = { x: PHONE.width / 2, y: PHONE.height * 0.45, id: 0 };
  const second = { x: shop.x + shop.width / 2, y: shop.y + shop.height / 2, id: 1 };
  await touch('touchStart', [rest]);
  await touch('touchStart', [rest, second]);
  await sleep(100);
  await touch('touchEnd', [rest]);
  await sleep(100);
  await touch('touchEnd', []);
  await sleep(1000);
  check(!page.log.some((l) => l.includes(OPEN('ShopWindow'))), 'a second finger pressed the shop button');
  await input.detach();

  const vibrations = await page.evaluate(() => window.hfVibrations.length);
  await tapControl(page, 'ContinueButton');
  const pressed = await page.evaluate((n) => window.hfVibrations.slice(n), vibrations);
  check(pressed.length > 0 && pressed.every((ms) => ms > 0), `the play button vibrated ${JSON.stringify(pressed)}`);
  await waitForLog(page, OPEN('StartWindow'), { seconds: 30 });
  await sleep(3000);
  let shotTaken = false;
  const decided = await runInCircles(page, PHONE, async (step) => {
    if (step === 15 && !shotTaken) { shotTaken = true; await checkAtEverySize(page, '2-match'); }
    return page.log.some((l) => l.includes(OPEN('ResultWindow')));
  });
  check(decided, 'the match was not decided by touch play');
  await sleep(1500);
  await checkAtEverySize(page, '3-result');

  // "Save replay" hands the GIF to the browser as a download.
  const downloads = tempDir('hf-web-downloads-');
  const cdp = await browser.target().createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads, eventsEnabled: true });
  await tapControl(page, 'SaveReplayButton');
  let gif = null;
  for (let i = 0; i < 300 && !gif; i++) {
    gif = fs.readdirSync(downloads).find((f) => f.endsWith('.gif'));
    if (!gif) await sleep(100);
  }
  check(gif, 'no GIF download after "Save replay"');
  await sleep(500);
  const head = fs.readFileSync(path.join(downloads, gif)).subarray(0, 6).toString('latin1');
  check(head === 'GIF89a' || head === 'GIF87a', `the download is not a GIF: ${head}`);
  fs.rmSync(downloads, { recursive: true, force: true });
  await shot(page, 'phone-3b-replay-saved');

  const beforeReward = Date.now();
  await tapControl(page, 'NextLevelButton');
  await waitForLog(page, OPEN('MainMenuWindow'), { count: 2, seconds: 30 });
  await sleep(1500);
  const afterMatch = playerRecord(await storedPrefs(page));
  check(afterMatch && afterMatch.attempts === 1, `attempts after one match: ${afterMatch && afterMatch.attempts}`);
  check(afterMatch.name && afterMatch.name.includes('Zoe'), `stored name: ${afterMatch.name}`);

  await tapControl(page, 'ShopButton');
  await waitForLog(page, OPEN('ShopWindow'));
  await sleep(800);
  await tapControl(page, 'BombsToggle');
  await sleep(500);
  const ownedBombs = (r) => Object.entries(r.items).filter(([k, v]) => k.startsWith('Bomb_') && v > 0).length;
  const bombsBefore = ownedBombs(afterMatch);
  await tapControl(page, 'UnlockRandomSkinButton');
  await sleep(1500);
  await checkAtEverySize(page, '4-shop');
  const syncStart = await page.evaluate(() => performance.now());
  await waitForStorageSync(page, 0);
  const saved = playerRecord(await storedPrefs(page));
  const unlocked = ownedBombs(saved) > bombsBefore;
  // The unlock costs coins; with too few nothing may change, with enough one bomb more is owned.
  check(unlocked || saved.coins === afterMatch.coins, 'coins changed without an unlock');
  console.log(`web e2e: after the match coins ${afterMatch.coins}, bombs ${bombsBefore}; after the shop coins ` +
    `${saved.coins}, bombs ${ownedBombs(saved)} (${unlocked ? 'unlocked one' : 'not affordable'}); ` +
    `${Date.now() - beforeReward} ms from result to shop; sync ${syncStart.toFixed(0)} ms`);

  // Another tab in front hides the page: the game takes its pause path, and resumes when shown.
  const other = await browser.newPage();
  await other.bringToFront();
  await sleep(500);
  await page.bringToFront();
  await sleep(500);
  await other.close();
  await waitForLog(page, 'Page: hidden, the game pauses', { seconds: 5 });
  await waitForLog(page, 'Page: shown, the game resumes', { seconds: 5 });

  // Reload: the game must start from the stored record and keep it.
  await page.reload({ waitUntil: 'load' });
  page.log.length = 0;
  await waitForLog(page, OPEN('MainMenuWindow'), { seconds: 90 });
  await sleep(1500);
  await shot(page, 'phone-5-reloaded');
  const reloaded = playerRecord(await storedPrefs(page));
  check(reloaded.name === saved.name && reloaded.coins === saved.coins && reloaded.attempts === saved.attempts,
    `record after the reload ${JSON.stringify([reloaded.name, reloaded.coins, reloaded.attempts])} differs from ` +
    `the saved ${JSON.stringify([saved.name, saved.coins, saved.attempts])}`);
  check(!page.log.some((l) => /OpenWindow (ConsentWindow|TutorialWindow)/.test(l)),
    'the reloaded page started as a first visit');
  await closeMidSave(browser, page, url, reloaded);
  return saved;
}

// The record as the storage holds it, read from another page of the site, so no game runs and
// nothing rewrites it first; a torn record fails to parse there.
async function recordAtRest(browser, url) {
  const page = await openPage(browser, PHONE, new URL('no-game-here', url).href);
  try {
    return playerRecord(await storedPrefs(page));
  } finally {
    await page.close();
  }
}

// A tab closed while a save is on its way into the storage: the record found afterwards is the
// old one or the new one, whole, and the game starts from it.
async function closeMidSave(browser, page, url, before) {
  let closed = null;
  await page.exposeFunction('hfSaveStarted', () => { closed = closed || page.close(); });
  await page.evaluate(() => {
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (value, key) {
      if (key === '/data/prefs.json') window.hfSaveStarted();
      return put.call(this, value, key);
    };
  });
  await tapControl(page, 'UserNameInputField');
  for (let i = 0; i < 3; i++) await page.keyboard.press('Backspace');
  await page.keyboard.type('Kai', { delay: 20 });
  await page.keyboard.press('Enter');
  for (let i = 0; i < 100 && !closed; i++) await sleep(50);
  check(closed, 'renaming the player started no save');
  await closed;

  const kept = await recordAtRest(browser, url);
  check(kept, 'the record is gone after a tab closed mid-save');
  const rest = (r) => JSON.stringify({ ...r.raw, _name: undefined });
  const renamed = kept.name !== before.name;
  check(!renamed || /Kai$/.test(kept.name), `the stored name is neither the old nor the new one: ${kept.name}`);
  check(rest(kept) === rest(before), `the record kept after a tab closed mid-save differs from the one before it:\n` +
    `${JSON.stringify(kept.raw)}\n${JSON.stringify(before.raw)}`);
  const again = await openPage(browser, PHONE, url);
  await waitForLog(again, OPEN('MainMenuWindow'), { seconds: 90 });
  await sleep(1000);
  const started = playerRecord(await storedPrefs(again));
  check(started && started.name === kept.name && started.coins === kept.coins && started.attempts === kept.attempts,
    `the game did not start from the record kept: ${JSON.stringify(started && [started.name, started.coins])}`);
  console.log(`web e2e: a tab closed mid-save kept the ${renamed ? 'new' : 'old'} record (${kept.name})`);
  await again.close();
}

// Every menu control inside the screen, and inside the safe area when the browser reports insets;
// nothing else on the menu off the screen either.
async function checkMenuFits(page, viewport, label, insets = {}) {
  const top = insets.top || 0, bottom = insets.bottom || 0, left = insets.left || 0, right = insets.right || 0;
  for (const name of [...MENU_CONTROLS, ...MENU_OFFERS]) {
    const r = await findControl(page, name);
    check(r || MENU_OFFERS.includes(name), `${label}: ${name} is not on the menu`);
    if (!r) continue;
    const across = r.x >= left - 0.5 && r.x + r.width <= viewport.width - right + 0.5;
    const down = r.y >= top - 0.5 && r.y + r.height <= viewport.height - bottom + 0.5;
    const where = `${JSON.stringify(r)} in ${viewport.width}x${viewport.height} with insets ${JSON.stringify(insets)}`;
    check(r.width > 0 && r.height > 0 && down && across, `${label}: ${name} is clipped: ${where}`);
  }
  await checkOnScreen(page, viewport, label);
}

async function menuFits(browser, url, viewport, label, { insets, rotate } = {}) {
  const page = await openPage(browser, viewport);
  if (insets) {
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
  }
  await page.goto(url, { waitUntil: 'load' });
  await waitForLog(page, OPEN('MainMenuWindow'), { seconds: 90 });
  await sleep(1500);
  await shot(page, `${label}-menu`);
  await checkMenuFits(page, viewport, label, insets);
  if (rotate) {  // turned on its side: the layout follows at once, without a reload
    const turned = { ...viewport, width: viewport.height, height: viewport.width };
    await page.setViewport(turned);
    await sleep(800);
    await shot(page, `${label}-turned-menu`);
    await checkMenuFits(page, turned, `${label} turned`);
  }
  await page.close();
}

// A browser that refuses its storage (private mode, quota) and has no vibration: one log line
// about the storage, no error, and the game plays on.
async function bareBrowser(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await openPage(context, SMALL_PHONE);
  await page.evaluateOnNewDocument(() => {
    const refusing = {
      open() {
        const request = {};
        setTimeout(() => {
          request.error = new DOMException('The user denied permission to access the database.', 'SecurityError');
          if (request.onerror) request.onerror.call(request, { preventDefault() {} });
        });
        return request;
      },
    };
    Object.defineProperty(window, 'indexedDB', { value: refusing, configurable: true });
    delete Navigator.prototype.vibrate;
  });
  await page.goto(url, { waitUntil: 'load' });
  await waitForLog(page, OPEN('MainMenuWindow'), { seconds: 90 });
  check(await page.evaluate(() => !('vibrate' in navigator)), 'the page still has navigator.vibrate');
  await tapControl(page, 'UserNameInputField');
  await page.keyboard.type('Ann', { delay: 40 });
  await page.keyboard.press('Enter');
  await sleep(1500);
  await tapControl(page, 'ShopButton');
  await waitForLog(page, OPEN('ShopWindow'));
  await tapControl(page, 'CloseButton');
  await sleep(500);
  // The privacy policy opens in a new tab, the game's page stays.
  await tapControl(page, 'SettingsButton');
  await waitForLog(page, OPEN('SettingsWindow'));
  await sleep(500);
  const opened = browser.waitForTarget((t) => t.type() === 'page' && /privacy/i.test(t.url()), { timeout: 10000 });
  await tapControl(page, 'PrivacyPolicyButton');
  const tab = await opened.catch(() => null);
  check(tab, 'the privacy policy did not open in a new tab');
  check(page.url().startsWith(url), 'the game page navigated away');
  check(!page.log.some((l) => /blocked a new tab/.test(l)), 'the game reported the opened tab as blocked');
  const storageLines = page.log.filter((l) => /storage/i.test(l));
  check(storageLines.length === 1 && /refused/.test(storageLines[0]),
    `a refused storage should be one log line, got: ${JSON.stringify(storageLines)}`);
  const failed = page.log.filter((l) => /pageerror|Aborted\(|RuntimeError|vibrate/i.test(l));
  check(failed.length === 0, `errors in a browser without storage and vibration: ${JSON.stringify(failed)}`);
  await context.close();
}

const server = await serve(site);
const profile = tempDir('hf-web-profile-');
let browser;
try {
  browser = await launch(profile);
  const saved = await playAndSave(browser, server.url);
  await menuFits(browser, server.url, SMALL_PHONE, 'small-phone');
  await menuFits(browser, server.url, PHONE, 'notched-phone', { insets: { top: 47, bottom: 34 } });
  await menuFits(browser, server.url, TABLET, 'tablet', { rotate: true });
  await bareBrowser(browser, server.url);
  console.log(`web e2e: ok (record ${saved.name}, coins ${saved.coins}, attempts ${saved.attempts}); shots in ${shots}`);
} finally {
  if (browser) await browser.close();
  server.stop();
  fs.rmSync(profile, { recursive: true, force: true });
}
