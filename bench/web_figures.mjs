// Figures of the browser build (tools/build-web.sh), against the desktop build on this machine:
//   node bench/web_figures.mjs SITE NATIVE_BINARY
// (run from anywhere; playwright-core from tools/web/node_modules, chromium on PATH or $CHROMIUM)
//  - download: every file of the page, as served plain and gzip -9 (what a static server with
//    compression sends; the sprites folder as one line); the first load at slow 4G: what
//    arrived before the start screen was complete, the time to it, and to every sprite;
//  - first frame: headless Chromium at 390 x 844 at 3x, from the navigation to the first frame
//    on the canvas, a fresh profile each load (median of 5); the game's own start-up line too;
//  - busy wave: the autopilot flying level 3 headless (its busiest waves of those a jump reaches: up to 27 enemy shots at once) (`?autopilot=1&level=3&seconds=S&set=Tutorial=3`), the
//    same run as `skyguard --headless --autopilot --level 3 --seconds S` on the desktop: the
//    time of a 70 s run minus a 10 s run over the 3600 frames between, so start-up cancels out;
//  - drawn frames: the page itself on level 3 for 20 s with WebGL, the time each frame takes
//    to update and draw (median and 95th percentile; the GPU's own time is not in it), and the
//    size the wasm heap has grown to by then.
import { createRequire } from 'node:module';
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { serveSite } from '../tools/web/site_server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, '..', 'tools', 'web', 'package.json'));
const { chromium } = require('playwright-core');
const [siteArg, native] = process.argv.slice(2);
if (!siteArg || !native) { console.error('usage: node bench/web_figures.mjs SITE NATIVE_BINARY'); process.exit(2); }
const site = path.resolve(siteArg);

const kib = n => `${(n / 1024).toFixed(0)} KiB`;
let plain = 0, packed = 0;
for (const f of fs.readdirSync(site).filter(f => !f.endsWith(".gz")).sort()) {
  const folder = fs.statSync(path.join(site, f)).isDirectory();
  // WebP files are compressed already: sent as they are.
  const files = folder ? fs.readdirSync(path.join(site, f)).map(g => path.join(site, f, g)) : [path.join(site, f)];
  let size = 0, gz = 0;
  for (const file of files) {
    const bytes = fs.readFileSync(file);
    size += bytes.length;
    gz += file.endsWith('.webp') ? bytes.length : zlib.gzipSync(bytes, { level: 9 }).length;
  }
  plain += size; packed += gz;
  console.log(`download  ${(folder ? f + '/' : f).padEnd(16)} ${kib(size).padStart(10)} plain ${kib(gz).padStart(10)} gzip`);
}
console.log(`download  ${'all'.padEnd(16)} ${kib(plain).padStart(10)} plain ${kib(packed).padStart(10)} gzip`);

// The test page (site_server.mjs) takes the address switches the autopilot runs need; the
// page a player gets is timed as it is.
const server = await serveSite(site);
const base = server.base;
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM ||
    (process.env.PATH || '').split(':').map(d => path.join(d, 'chromium')).find(p => fs.existsSync(p)),
  args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'],
});
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const median = xs => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const quantile = (xs, q) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(xs.length * q))];

async function load(query, until, network) {
  // The first load's figure is the page's own: the offline copy the worker makes after it is not in it.
  const context = await browser.newContext(network ? { ...phone, serviceWorkers: 'block' } : phone);
  const page = await context.newPage();
  const lines = [];
  page.on('console', m => lines.push(m.text()));
  if (network) {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', { offline: false, ...network });
  }
  await page.goto(query ? base + 'test.html?' + query : base);
  await page.waitForFunction(until, null, { timeout: 600000 });
  return { context, page, lines };
}

// The first load as a phone on Lighthouse's slow 4G gets it (150 ms round trip, 1.6 Mbit/s
// down, 750 kbit/s up): the bytes that had arrived when the start screen was complete (the
// browser's own transfer sizes: gzip where the browser takes it, headers included) and the
// time from the navigation to that frame; then how long the other sprites take behind it.
{
  const slow4g = { latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };
  const { context, page } = await load('', () => window.skyguardStartScreenMs !== undefined, slow4g);
  const atStart = await page.evaluate(() => {
    const until = window.skyguardStartScreenMs;
    const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
    const arrived = entries.filter(e => e.responseEnd <= until);
    return { ms: until, first: window.skyguardFirstFrameMs, bytes: arrived.reduce((n, e) => n + e.transferSize, 0),
      files: arrived.length, sprites: arrived.filter(e => /\/sprites\//.test(e.name)).length };
  });
  console.log(`first load  ${(atStart.bytes / 1048576).toFixed(2)} MiB arrived before the start screen (${atStart.files} files, ` +
    `${atStart.sprites} of them sprites); first frame after ${(atStart.first / 1000).toFixed(1)} s, the start screen with its ` +
    `pictures after ${(atStart.ms / 1000).toFixed(1)} s at slow 4G`);
  await page.waitForFunction(() => Module.skyguardSprites.fetchedAll(), null, { timeout: 600000 });
  const rest = await page.evaluate(() => ({ ms: performance.now(), holds: Module.skyguardHold.count }));
  console.log(`first load  every sprite in after ${(rest.ms / 1000).toFixed(1)} s at slow 4G (the page waited for pictures ${rest.holds} times)`);
  await context.close();
}

const firsts = [], gameFirsts = [];
for (let i = 0; i < 5; i++) {
  const { context, page, lines } = await load('', () => window.skyguardFirstFrameMs !== undefined);
  firsts.push(await page.evaluate(() => window.skyguardFirstFrameMs));
  const line = lines.find(l => l.startsWith('Start-up: first frame rendered after'));
  if (line) gameFirsts.push(Number(line.match(/after (\d+) ms/)[1]));
  await context.close();
}
console.log(`first frame  browser: ${median(firsts).toFixed(0)} ms from the navigation (median of ${firsts.length}: ${firsts.map(x => x.toFixed(0)).join(', ')}); ` +
  `the game's start-up line: ${median(gameFirsts)} ms`);
const nativeFirsts = [];
for (let i = 0; i < 5; i++) {
  const run = spawnSync(native, ['--headless', '--frames', '1', '--data-dir', fs.mkdtempSync('/tmp/skyguard-figures-')], { encoding: 'utf8' });
  const out = run.stdout + run.stderr;
  const m = out.match(/first frame rendered after (\d+) ms/);
  if (m) nativeFirsts.push(Number(m[1]));
}
console.log(`first frame  desktop (headless, the same start-up line): ${median(nativeFirsts)} ms (median of ${nativeFirsts.length})`);

async function browserRunMs(seconds) {
  const { context, page } = await load(`autopilot=1&level=3&seconds=${seconds}&seed=3&set=Tutorial=3`, () => window.skyguardMainEndMs !== undefined);
  const ms = await page.evaluate(() => window.skyguardMainEndMs - window.skyguardMainStartMs);
  await context.close();
  return ms;
}
function nativeRunMs(seconds) {
  const t0 = process.hrtime.bigint();
  execFileSync(native, ['--headless', '--quiet', '--autopilot', '--level', '3', '--seconds', String(seconds), '--seed', '3', '--set', 'Tutorial=3',
    '--data-dir', fs.mkdtempSync('/tmp/skyguard-figures-')]);
  return Number(process.hrtime.bigint() - t0) / 1e6;
}
const frames = (70 - 10) * 60;
const webWave = ((await browserRunMs(70)) - (await browserRunMs(10))) / frames;
const nativeWave = (nativeRunMs(70) - nativeRunMs(10)) / frames;
console.log(`busy wave  headless frame (update only): browser ${webWave.toFixed(3)} ms, desktop ${nativeWave.toFixed(3)} ms (x${(webWave / nativeWave).toFixed(1)})`);

{
  const { context, page } = await load('level=3&set=Tutorial=3', () => window.skyguardFirstFrameMs !== undefined);
  await page.waitForTimeout(20000);
  const times = await page.evaluate(() => window.skyguardFrameTimes.slice());
  const heap = await page.evaluate(() => (Module.HEAP8 ? Module.HEAP8.length : -1));
  console.log(`drawn frames  browser, level 3, WebGL, ${times.length} frames in 20 s: median ${median(times).toFixed(2)} ms, ` +
    `95th percentile ${quantile(times, 0.95).toFixed(2)} ms, longest ${Math.max(...times).toFixed(2)} ms (frame ${times.indexOf(Math.max(...times))}), ` +
    `longest after the first second ${Math.max(...times.slice(60)).toFixed(2)} ms; the page's memory (wasm heap) ${(heap / 1048576).toFixed(0)} MiB`);
  await context.close();
}
await browser.close();
await server.stop();
