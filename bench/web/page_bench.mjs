// Browser build figures in headless Chromium with phone emulation (390x844 CSS px, DPR 3):
// page load to the first drawn frame (fresh profile, cold cache), and mid-match frame times
// with a finger resting on the joystick: the browser's frame interval (requestAnimationFrame)
// and the game's own tick. Usage: node page_bench.mjs SITE_DIR [SECONDS]
import { PHONE, launch, openPage, serve, sleep, tapControl, tempDir, waitForLog } from
  '../../tests/web/page_driver.mjs';
import fs from 'node:fs';

const [site, seconds = '10'] = process.argv.slice(2);
const pct = (v, p) => { const s = [...v].sort((a, b) => a - b); return s[Math.min(s.length - 1, Math.floor(p * s.length))]; };
const server = await serve(site);
const profile = tempDir('hf-web-bench-');
const browser = await launch(profile);
try {
  const loads = [];
  for (let run = 0; run < 3; run++) {
    const ctx = await browser.createBrowserContext();  // no cache, no storage
    const page = await openPage(ctx, PHONE);
    await page.goto(server.url, { waitUntil: 'load' });
    await page.waitForFunction(() => typeof Module !== 'undefined' && Module.hfFirstFrameAt, { timeout: 60000 });
    loads.push(await page.evaluate(() => Module.hfFirstFrameAt));
    if (run < 2) { await ctx.close(); continue; }

    await waitForLog(page, 'UiManager: OpenWindow MainMenuWindow');
    await sleep(1000);
    await tapControl(page, 'ContinueButton');
    await waitForLog(page, 'UiManager: OpenWindow StartWindow', { seconds: 30 });
    await sleep(3500);
    const measure = page.evaluate((ms) => new Promise((resolve) => {
      const frames = [];
      let last = 0, over = false;
      const start = performance.now();
      Module.hfTickMs = [];
      // Only frames of play count: sampling stops when the result window opens.
      const warn = console.warn;
      console.warn = function (text) {
        if (String(text).includes('OpenWindow ResultWindow')) over = true;
        return warn.apply(this, arguments);
      };
      const step = (t) => {
        if (last) frames.push(t - last);
        last = t;
        if (t - start < ms && !over) requestAnimationFrame(step);
        else resolve({ frames, ticks: Module.hfTickMs.slice(0, frames.length), over });
      };
      requestAnimationFrame(step);
    }), Number(seconds) * 1000);
    // A finger resting on the joystick: running around gets the player caught early, and the
    // sample is about the frame of a match in play, not the player's route.
    await page.touchscreen.touchStart(PHONE.width / 2, PHONE.height * 0.7);
    const { frames, ticks, over } = await measure;
    await page.touchscreen.touchEnd();
    console.log(`page_frame_interval_ms median ${pct(frames, 0.5).toFixed(1)} p99 ${pct(frames, 0.99).toFixed(1)} ` +
      `(${frames.length} frames${over ? ', cut short: the match ended' : ''})`);
    console.log(`page_tick_ms median ${pct(ticks, 0.5).toFixed(1)} p99 ${pct(ticks, 0.99).toFixed(1)}`);
    await ctx.close();
  }
  console.log(`page_load_to_first_frame_ms ${loads.map((v) => v.toFixed(0)).join(' ')} (cold, fresh profile each)`);
  let total = 0;
  for (const f of ['hotfuse.js', 'hotfuse.wasm', 'hotfuse.data']) total += fs.statSync(`${site}/${f}`).size;
  console.log(`download_raw_bytes ${total}`);
} finally {
  await browser.close();
  server.stop();
  fs.rmSync(profile, { recursive: true, force: true });
}
