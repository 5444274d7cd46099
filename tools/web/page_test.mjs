// The browser build in headless Chromium at a phone's size (390 x 844 CSS pixels at 3x, touch),
// with a phone's autoplay policy (sound only after the page's first gesture) and popups blocked:
//   node tools/web/page_test.mjs SITE OUT_DIR [NATIVE_BINARY]
// SITE is the folder tools/build-web.sh wrote; it is served here on 127.0.0.1 (site_server.mjs,
// which also serves /test.html: the page with its address switches on). Loads in one
// persistent browser profile (one IndexedDB, one service worker), after a first visit in a
// browser of its own:
//  0. the first visit waits for the start screen's pictures under the loading screen, sends at
//     most 5 MiB before the start screen, and fetches the other sprites behind it;
//  1. the test page's address runs the scripted walk (page_test_script.txt: the start screen,
//     the pet shop, a run flown and given up, back to the menu) headless with a seed, and
//     prints the dump; with NATIVE_BINARY the desktop build runs the same walk and the two
//     dumps must agree on everything but the content folder and the lines that time things;
//  2. a one-frame headless load reads the money the first load saved;
//  3. the page a player gets, opened with test switches in its address, ignores them: it runs
//     the game, and the saves keep their money;
//  4. that page shows the start screen with its sound held until the first touch, which starts
//     it; a tap on Play opens the main menu, whose Rate button opens the game's https page in a
//     new tab, and a tap on its Play starts a run (screenshots in OUT_DIR); the browser's Back
//     pauses the run and Back again resumes it, on the same page; a hidden tab
//     silences the sound and pauses the run (web_hidden_tab.png shows the pause panel),
//     showing it brings the sound back; the canvas follows the page when it gets shorter and
//     when the phone turns, and a phone turned sideways shows the hint over a paused run;
//  4b. a run given up there is kept as a replay, which the page saves as a file (the desktop
//     build plays it to the same end), opens back from a file picker and watches;
//  5. a save damaged in IndexedDB is moved aside on the next load, which starts afresh;
//  6. the page is installable (Chromium's own check), its worker keeps every file and sprite,
//     and with the server gone it starts from the service worker's copy and plays;
//  7. a new build served makes a new worker, which keeps only the new build's files;
//  8. tools/web/serve.py (the README's server) sends the gzip copies.
// Chromium is `chromium` on PATH, or $CHROMIUM.
import { chromium } from 'playwright-core';
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { serveSite } from './site_server.mjs';

const [siteArg, outDir, native] = process.argv.slice(2);
if (!siteArg || !outDir) {
  console.error('usage: node page_test.mjs SITE OUT_DIR [NATIVE_BINARY]');
  process.exit(2);
}
const site = path.resolve(siteArg);
fs.mkdirSync(outDir, { recursive: true });
const here = path.dirname(fileURLToPath(import.meta.url));
const script = fs.readFileSync(path.join(here, 'page_test_script.txt'), 'utf8');
const walk = { seed: '7', seconds: '28', sets: ['Tutorial=3'] };

let passed = 0, failed = 0;
function check(ok, what, detail = '') {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${!ok && detail ? ': ' + detail : ''}`);
}

let server = await serveSite(site);
const base = server.base;
const testPage = base + 'test.html';

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      const p = path.join(dir, name);
      if (fs.existsSync(p)) return p;
    }
  }
  throw new Error('no chromium on PATH (set CHROMIUM)');
}
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'skyguard-page-test-'));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: findChromium(),
  // This machine's network is closed: no background connections to time out on. A phone's
  // browser holds sound until a gesture and blocks popups a page opens on its own.
  args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic',
    // A phone's policy. (Chromium's user-gesture-required holds Web Audio only in cross-origin
    // frames: with it the page's own AudioContext runs at once.)
    '--autoplay-policy=document-user-activation-required'],
  ignoreDefaultArgs: ['--disable-popup-blocking'],
  viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
});
// The closed network has no other site: pages elsewhere are answered here, and noted.
const elsewhere = [];
await context.route(url => !url.href.startsWith('http://127.0.0.1'), route => {
  elsewhere.push(route.request().url());
  route.fulfill({ status: 200, contentType: 'text/html', body: '<title>elsewhere</title>' });
});

// The test page by default; `url` the page a player gets (base).
async function open(query, url = testPage) {
  const page = await context.newPage();
  const lines = [];
  page.on('console', m => lines.push(m.text()));
  page.on('pageerror', e => lines.push('pageerror: ' + e.message));
  await page.goto(url + (query ? '?' + query.toString() : ''));
  return { page, lines };
}
const headlessMoney = async () => {
  const r = await headlessDump(new URLSearchParams({ dump: '1', frames: '1' }), false);
  return r.dump ? { money: r.dump.progress.MyMoney, diamonds: r.dump.progress.MyDiamond } : {};
};
async function headlessDump(query, commits) {
  const { page, lines } = await open(query);
  await page.waitForFunction(() => window.skyguardDump !== undefined || window.skyguardExitStatus !== undefined, null, { timeout: 180000 });
  // Every commit has reached IndexedDB before the page closes.
  await page.waitForFunction(copies => Module.skyguardSavesSettled() && Module.skyguardSaves.copies >= copies, commits ? 1 : 0,
    { timeout: 30000 });
  const result = await page.evaluate(() => ({ dump: window.skyguardDump, status: window.skyguardExitStatus, saves: Module.skyguardSaves }));
  await page.close();
  return { ...result, lines };
}
const timed = /^(Audio: |Sprites: |Start-up: )/;
// Lines that name this machine's own folders (the analytics log sits beside the saves).
const placed = /^Enabling data collection\. Events go to /;
function comparable(dump) {
  const copy = JSON.parse(JSON.stringify(dump));
  delete copy.contentRoot;
  copy.log = copy.log.filter(l => !timed.test(l) && !placed.test(l));
  return copy;
}

// 0. A first visit, in a browser of its own (nothing cached): the page's own files and the
//    start screen's pictures are what comes before the start screen, at most 5 MiB; the other
//    sprites come behind it. Every sprite answer is held back 1.5 s at first: the first frame
//    waits for its pictures under the loading screen instead of playing on without them.
async function firstVisit() {
  const browser = await chromium.launch({ executablePath: findChromium(), args: ['--disable-background-networking', '--no-first-run'] });
  try {
    // No offline copy here: this visit is about the page's own fetches.
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
      serviceWorkers: 'block' });
    let slow = true;
    const spriteFetches = [];
    await context.route(/\/sprites\/[^/]+\.webp$/, async route => {
      spriteFetches.push(new URL(route.request().url()).pathname);
      if (slow) await new Promise(r => setTimeout(r, 1500));
      await route.continue();
    });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', e => errors.push(e.message));
    server.resetCounts();
    await page.goto(base);
    await page.waitForFunction(() => window.skyguardFirstFrameMs !== undefined, null, { timeout: 120000 });
    const held = await page.evaluate(() => ({ frames: window.skyguardFrameTimes.length, missing: Module.skyguardSprites.missing(),
      loading: !document.getElementById('loading').hidden }));
    await page.waitForTimeout(800);
    const stillHeld = await page.evaluate(() => ({ frames: window.skyguardFrameTimes.length, missing: Module.skyguardSprites.missing() }));
    check(held.missing > 0 && stillHeld.missing > 0 && stillHeld.frames === held.frames && held.frames <= 1 && held.loading,
      'the first frame waits for its pictures under the loading screen', `${JSON.stringify(held)} then ${JSON.stringify(stillHeld)}`);
    slow = false;
    await page.waitForFunction(() => window.skyguardStartScreenMs !== undefined, null, { timeout: 120000 });
    const sent = server.bytesSent;
    const atStart = await page.evaluate(() => ({ taken: Module.skyguardSprites.state.taken, fetched: Module.skyguardSprites.state.fetched,
      all: skyguardSpriteOrder.length, loading: !document.getElementById('loading').hidden }));
    console.log(`     ${(sent / 1048576).toFixed(2)} MiB sent before the start screen, ${atStart.fetched} of ${atStart.all} sprite files`);
    check(sent <= 5 * 1048576 && atStart.taken > 0 && !atStart.loading, 'the start screen comes with at most 5 MiB sent, its pictures in',
      `${sent} bytes; ${JSON.stringify(atStart)}`);
    check(!server.requests.some(r => r.endsWith('.png') && r.startsWith('sprites')) && fs.statSync(path.join(site, 'skyguard.data')).size < 2 << 20,
      'the sprites are not in the preloaded data', `${fs.statSync(path.join(site, 'skyguard.data')).size} bytes of data`);
    await page.waitForFunction(() => Module.skyguardSprites.fetchedAll(), null, { timeout: 120000 });
    const after = await page.evaluate(() => ({ fetched: Module.skyguardSprites.state.fetched, failed: Module.skyguardSprites.state.failed,
      all: skyguardSpriteOrder.length }));
    check(after.fetched === after.all && after.failed === 0 && atStart.fetched < after.all && new Set(spriteFetches).size === spriteFetches.length,
      'the other sprites come behind the start screen, each once', `${JSON.stringify(after)}, ${spriteFetches.length} fetches`);
    check(errors.length === 0, 'and no script errors', errors.join(' | '));
  } finally {
    await browser.close();
  }
}

let oldCache = null;
try {
  await firstVisit();

  // 1. The scripted walk.
  const q1 = new URLSearchParams({ dump: '1', seed: walk.seed, seconds: walk.seconds, script });
  walk.sets.forEach(s => q1.append('set', s));
  const first = await headlessDump(q1, true);
  check(first.status === 0 && first.dump, 'the scripted walk runs to its end', `exit status ${first.status}; ${first.lines.slice(-5).join(' | ')}`);
  const dump = first.dump || { progress: {}, log: [] };
  check(first.lines.some(l => l.startsWith('skyguard-dump {')), 'the dump is printed to the console');
  check(dump.scene === 'Menu', 'the walk ends on the menu', `scene ${dump.scene}`);
  check(dump.log.includes('Send event GamePlay'), 'a run was started');
  const money = dump.progress.MyMoney;
  check(money > 700, 'the run earned coins (700 to start)', `MyMoney ${money}`);
  if (native) {
    const nativeDir = fs.mkdtempSync(path.join(outDir, 'native-'));
    fs.writeFileSync(path.join(nativeDir, 'script.txt'), script);
    execFileSync(native, ['--headless', '--quiet', '--data-dir', path.join(nativeDir, 'data'), '--seed', walk.seed,
      '--seconds', walk.seconds, '--script', path.join(nativeDir, 'script.txt'), '--dump', path.join(nativeDir, 'dump.json'),
      ...walk.sets.flatMap(s => ['--set', s])]);
    const nativeDump = JSON.parse(fs.readFileSync(path.join(nativeDir, 'dump.json'), 'utf8'));
    const a = JSON.stringify(comparable(nativeDump)), b = JSON.stringify(comparable(dump));
    let at = 0;
    while (at < a.length && a[at] === b[at]) at++;
    check(a === b, 'the browser and the desktop build end the walk in the same state',
      `first difference at ${at}: desktop "${a.slice(at, at + 80)}" browser "${b.slice(at, at + 80)}"`);
    fs.rmSync(nativeDir, { recursive: true, force: true });
  }

  // 2. The saves outlive the page.
  const second = await headlessDump(new URLSearchParams({ dump: '1', frames: '1' }), false);
  check(second.dump && second.dump.progress.MyMoney === money, 'a new load of the page has the saved money',
    `saved ${money}, read ${second.dump && second.dump.progress.MyMoney}`);

  // 3. A link with test switches: the page a player gets runs the game as it is and
  //    writes nothing the link says.
  {
    const before = await headlessMoney();
    const q = new URLSearchParams({ dump: '1', frames: '1', scene: 'GamePlay', autopilot: '1' });
    ['MyMoney=0', 'MyDiamond=999999', 'Tutorial=0'].forEach(v => q.append('set', v));
    const { page } = await open(q, base);
    await page.waitForFunction(() => window.skyguardFirstFrameMs !== undefined, null, { timeout: 60000 });
    const args = await page.evaluate(() => window.skyguardArguments);
    check(JSON.stringify(args) === JSON.stringify(['--data-dir', '/save']), 'the page a player gets reads nothing from its address',
      JSON.stringify(args));
    await page.waitForTimeout(1500);
    await page.waitForFunction(() => Module.skyguardSavesSettled(), null, { timeout: 30000 });
    await page.close();
    const after = await headlessMoney();
    check(before.money === money && after.money === before.money && after.diamonds === before.diamonds,
      'and ?set= changes none of the saves', `before ${JSON.stringify(before)}, after ${JSON.stringify(after)}`);
  }

  // 4. The page as a player sees it. Until the first touch it is only read through a DevTools
  //    session of its own: Playwright's evaluate counts as a user gesture, which would let the
  //    sound start.
  const { page, lines } = await open(null, base);
  for (let i = 0; i < 600 && !lines.some(l => l.startsWith('Start-up: first frame rendered')); i++) await page.waitForTimeout(100);
  await page.waitForTimeout(1500);
  {
    const cdp = await context.newCDPSession(page);
    const { result } = await cdp.send('Runtime.evaluate', { returnByValue: true, expression:
      '[Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none", navigator.userActivation.hasBeenActive]' });
    await cdp.detach();
    const [state, activated] = result.value || [];
    check(state === 'suspended' && activated === false, 'no sound before the first touch', `${state}, page activated ${activated}`);
  }
  await page.screenshot({ path: path.join(outDir, 'web_start_screen.png') });
  const sound = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
  // The start screen's Play button opens the main menu; its Play button, at nearly the same
  // place, starts a run. A slow machine draws few frames a second: tap until the run starts.
  const before = lines.length;
  await page.touchscreen.tap(195, 844 * 0.71);
  await page.waitForTimeout(500);
  check(await sound() === 'running', 'the first touch starts the sound', await sound());
  const size = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { w: c.width, h: c.height, scrollW: document.documentElement.scrollWidth, scrollH: document.documentElement.scrollHeight };
  });
  check(size.w === 1170 && size.h === 2532, 'the game draws every device pixel of the screen', JSON.stringify(size));
  check(size.scrollW <= 390 && size.scrollH <= 844, 'the page does not scroll', JSON.stringify(size));
  await page.waitForTimeout(3000);
  await page.screenshot({ path: path.join(outDir, 'web_main_menu.png') });
  // The main menu's Rate button (canvas 540, 1790 of 1080 x 1920, the frame letterboxed).
  {
    const scale = 390 / 1080, top = (844 - 1920 * scale) / 2;
    const popup = context.waitForEvent('page', { timeout: 15000 }).catch(() => null);
    const framesBefore = await page.evaluate(() => window.skyguardFrameTimes.length);
    await page.touchscreen.tap(540 * scale, top + 1790 * scale);
    const tab = await popup;
    if (tab) await tab.waitForLoadState().catch(() => {});
    const url = tab ? tab.url() : '';
    check(/^https:\/\//.test(url) && lines.slice(before).some(l => l.startsWith('Open URL https://') && l.endsWith(' in a new tab')),
      'Rate opens the game\'s https page in a new tab', `${url}; ${lines.slice(before).filter(l => l.includes('URL')).join(' | ')}`);
    check(tab && await tab.evaluate(() => window.opener === null), 'and that tab has no hold on the game\'s page');
    if (tab) await tab.close();
    await page.bringToFront();
    await page.waitForTimeout(2000);
    const drawn = await page.evaluate(n => window.skyguardFrameTimes.length - n, framesBefore);
    console.log(`     the page drew ${drawn} frames in the 2 s after the tab opened`);
    check(drawn > 10, 'the game keeps drawing after it', `${drawn} frames`);
  }
  const started = () => lines.slice(before).includes('Send event GamePlay');
  for (let i = 0; i < 40 && !started(); i++) {
    await page.touchscreen.tap(195, 844 * 0.71);
    await page.waitForTimeout(1000);
  }
  check(started(), 'taps on Play start a run', lines.slice(before).join(' | '));
  await page.waitForTimeout(1500);
  await page.screenshot({ path: path.join(outDir, 'web_run.png') });
  // Another tab shown, then this one again: the page's visibility turns hidden and back.
  const visibility = hidden => page.evaluate(h => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  const timeScale = () => page.evaluate(() => window.skyguardTimeScale);
  check(await sound() === 'running' && await timeScale() === 1, 'the run goes on, with sound', `${await sound()}, time scale ${await timeScale()}`);
  // The phone's back gesture (the browser's Back): one step back in the game, never off the page.
  {
    await page.evaluate(() => { window.skyguardSamePage = true; });
    const back = async () => {
      await page.goBack({ waitUntil: 'commit', timeout: 5000 }).catch(() => null);
      await page.waitForTimeout(1000);
      return page.evaluate(() => ({ same: window.skyguardSamePage === true, url: location.href, timeScale: window.skyguardTimeScale,
        delivered: skyguardBack.delivered, held: skyguardBack.held }));
    };
    const paused = await back();
    check(paused.same && paused.url === base && paused.timeScale === 0 && paused.delivered === 1 && paused.held,
      'Back pauses the run and stays on the page', JSON.stringify(paused));
    const resumed = await back();
    check(resumed.same && resumed.url === base && resumed.timeScale === 1 && resumed.delivered === 2,
      'and Back again closes the pause panel', JSON.stringify(resumed));
  }
  await visibility(true);
  await page.waitForTimeout(1000);
  check(await sound() === 'suspended', 'a hidden tab silences it', await sound());
  check(await timeScale() === 0, 'and pauses the run', `time scale ${await timeScale()}`);
  await page.screenshot({ path: path.join(outDir, 'web_hidden_tab.png') });  // the run's pause panel
  await visibility(false);
  await page.waitForTimeout(500);
  check(await sound() === 'running', 'showing the tab again brings it back', await sound());
  // Resumed (the pause panel's RESUME, about canvas 540, 780), then the phone turned sideways.
  await page.touchscreen.tap(195, (844 - 1920 * 390 / 1080) / 2 + 780 * 390 / 1080);
  await page.waitForTimeout(800);
  const resumed = await timeScale();
  // The phone's address bar folding away, then the phone turned: the canvas follows the page.
  const canvasSize = () => page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  await page.setViewportSize({ width: 390, height: 700 });
  await page.waitForTimeout(1000);
  const shorter = await canvasSize();
  await page.setViewportSize({ width: 844, height: 390 });
  await page.waitForTimeout(1000);
  const turned = await canvasSize();
  check(shorter.join() === '1170,2100' && turned.join() === '2532,1170', 'the canvas follows the page\'s size',
    `${shorter} then ${turned}`);
  const hint = () => page.evaluate(() => !document.getElementById('turn-phone').hidden);
  check(resumed === 1 && await hint() && await timeScale() === 0, 'turned sideways, the hint covers a paused run',
    `time scale ${resumed} before, ${await timeScale()} turned; hint ${await hint()}`);
  await page.screenshot({ path: path.join(outDir, 'phone_landscape.png') });
  await page.setViewportSize({ width: 390, height: 844 });
  await page.waitForTimeout(800);
  check(!await hint() && await timeScale() === 0, 'upright again, the hint goes and the run waits for its resume',
    `hint ${await hint()}, time scale ${await timeScale()}`);
  // The run resumed at 19.5:9 and at 16:9 (docs/phone_*.png).
  await page.touchscreen.tap(195, (844 - 1920 * 390 / 1080) / 2 + 780 * 390 / 1080);
  await page.waitForTimeout(2500);
  await page.screenshot({ path: path.join(outDir, 'phone_390x844.png') });
  await page.setViewportSize({ width: 360, height: 640 });
  await page.waitForTimeout(1500);
  await page.screenshot({ path: path.join(outDir, 'phone_360x640.png') });
  const frames = await page.evaluate(() => window.skyguardFrameTimes.length);
  check(frames > 30, 'the browser keeps calling frames', `${frames} frames`);
  check(!lines.some(l => l.startsWith('pageerror')), 'no script errors', lines.filter(l => l.startsWith('pageerror')).join(' | '));
  const storage = await page.evaluate(() => ({ persisted: Module.skyguardStorage.persisted, asked: Module.skyguardStorage.asked }));
  const noteShown = await page.evaluate(() => window.skyguardStorageNoteShown === true);
  check(storage.asked && (storage.persisted === true) !== noteShown, 'persistent storage was asked for at the first save, and a refusal is said',
    `${JSON.stringify(storage)}, note shown ${noteShown}`);
  // A copy to IndexedDB that fails is tried again by itself, not only at the game's next commit.
  const retry = await page.evaluate(async () => {
    const saves = Module.skyguardSaves, fs = Module.FS, real = fs.syncfs;
    const settled = () => new Promise(done => {
      const t = setInterval(() => { if (Module.skyguardSavesSettled()) { clearInterval(t); done(); } }, 20);
    });
    await settled();
    const before = { copies: saves.copies, failures: saves.failures };
    fs.syncfs = function (populate, done) {
      if (populate !== false) return real.apply(fs, arguments);
      fs.syncfs = real;
      setTimeout(() => done(new Error('a copy the test refused')), 0);
    };
    Module.skyguardPersistSaves();
    await new Promise(done => setTimeout(done, 50));
    await settled();
    return { failed: saves.failures - before.failures, copied: saves.copies - before.copies };
  });
  check(retry.failed === 1 && retry.copied >= 1, 'a failed copy to IndexedDB is made again by itself', JSON.stringify(retry));
  await page.close();

  // 4b. Replays in the page: a run given up is kept beside the saves; skyguardDownloadReplay
  //     saves the best one as a file, which the desktop build plays to the same end;
  //     skyguardOpenReplay reads it back from a file picker and the page starts again into
  //     watching it; leaving the replay starts the page again into the game.
  {
    const { page, lines } = await open(null, base);
    await page.waitForFunction(() => window.skyguardStartScreenMs !== undefined, null, { timeout: 120000 });
    await page.waitForTimeout(1000);
    const from = lines.length;
    const seen = pattern => lines.slice(from).find(l => pattern.test(l));
    const waitForLine = async (pattern, ms) => {
      for (let t = 0; t < ms && !seen(pattern); t += 250) await page.waitForTimeout(250);
      return seen(pattern);
    };
    for (let i = 0; i < 40 && !seen(/^Send event GamePlay$/); i++) {
      await page.touchscreen.tap(195, 844 * 0.71);
      await page.waitForTimeout(1000);
    }
    await page.waitForTimeout(3000);
    // Paused by Escape, then the pause panel's GIVE UP (about canvas 540, 1160 of 1080 x 1920).
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => window.skyguardTimeScale === 0, null, { timeout: 15000 }).catch(() => null);
    const scale = 390 / 1080, top = (844 - 1920 * scale) / 2;
    await page.touchscreen.tap(195, top + 1160 * scale);
    const keptLine = await waitForLine(/^Replay: run kept as \/save\/replays\/run-\d+\.replay \(\d+ frames, score -?\d+\)$/, 30000);
    check(!!keptLine, 'a run given up in the page is kept as a replay', lines.slice(from).slice(-6).join(' | '));
    const keptFrames = keptLine ? Number(/\((\d+) frames/.exec(keptLine)[1]) : -1;

    const saved = path.join(outDir, 'downloaded.replay');
    const download = await Promise.all([page.waitForEvent('download', { timeout: 15000 }), page.evaluate(() => skyguardDownloadReplay())])
      .then(([d]) => d, e => { console.log(`     no download: ${e.message}`); return null; });
    if (download) await download.saveAs(saved);
    const best = Buffer.from(await page.evaluate(() => { try { return Array.from(Module.FS.readFile('/save/replays/best.replay')); } catch (e) { return []; } }));
    check(download && download.suggestedFilename() === 'best.replay' && best.length > 0 && fs.readFileSync(saved).equals(best),
      'skyguardDownloadReplay saves the best replay as a file, byte for byte', `${download && download.suggestedFilename()}, ${best.length} bytes in the page`);
    if (native && download) {
      let same = true, said = '';
      try {
        execFileSync(native, ['--headless', '--quiet', '--verify-replay', saved], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
      } catch (e) {
        same = false;
        said = `exit ${e.status}: ${e.stdout}${e.stderr}`.trim();
      }
      check(same, 'the desktop build plays the downloaded replay to the same end', said);
    }

    // Opened back through the page's file picker: the page starts again into watching it.
    const chooser = download ? await Promise.all([page.waitForEvent('filechooser', { timeout: 15000 }), page.evaluate(() => { skyguardOpenReplay(); })])
      .then(([c]) => c, e => { console.log(`     no file picker: ${e.message}`); return null; }) : null;
    let watched = null;
    if (chooser) {
      const restarted = page.waitForEvent('load', { timeout: 60000 });
      await chooser.setFiles(saved);
      await restarted;
      await page.waitForFunction(() => window.skyguardFirstFrameMs !== undefined, null, { timeout: 120000 });
      const opened = await page.evaluate(() => ({ args: window.skyguardArguments,
        bytes: Array.from(Module.FS.readFile('/save/replays/opened.replay')) }));
      check(opened.args.join(' ') === '--data-dir /save --replay /save/replays/opened.replay' && Buffer.from(opened.bytes).equals(best),
        'skyguardOpenReplay keeps the picked file and starts the page again into watching it', opened.args.join(' '));
      await page.waitForTimeout(3000);
      check(await page.evaluate(() => document.getElementById('loading').hidden), 'the replay is shown, not the loading screen');
      await page.screenshot({ path: path.join(outDir, 'web_watch_replay.png') });
      // Escape leaves the replay: it says how far it got, and the page starts again into the game.
      const left = page.waitForEvent('load', { timeout: 60000 }).catch(() => null);
      await page.keyboard.press('Escape');
      watched = await waitForLine(/^Replay: watched \d+ of \d+ frames, score -?\d+$/, 15000);
      await left;
      await page.waitForFunction(() => window.skyguardFirstFrameMs !== undefined, null, { timeout: 120000 }).catch(() => null);
      const m = watched ? /watched (\d+) of (\d+) frames/.exec(watched) : null;
      check(m && Number(m[1]) > 0 && Number(m[2]) === keptFrames, 'watching plays the replay\'s frames', `${watched}; kept ${keptFrames} frames`);
      const after = await page.evaluate(() => window.skyguardArguments).catch(() => null);
      check(after && after.join(' ') === '--data-dir /save', 'leaving the replay starts the page again into the game', JSON.stringify(after));
    }
    check(!lines.some(l => l.startsWith('pageerror') || l.startsWith('error: ')), 'and no errors on the way',
      lines.filter(l => l.startsWith('pageerror') || l.startsWith('error: ')).join(' | '));
    await page.close();
  }

  // 5. A damaged save is kept aside and the game starts afresh, as on the desktop.
  {
    const { page } = await open(new URLSearchParams({ dump: '1', frames: '1' }));
    await page.waitForFunction(() => window.skyguardDump !== undefined, null, { timeout: 60000 });
    await page.evaluate(() => {
      for (const f of Module.FS.readdir('/save')) if (f.startsWith('progress.db')) Module.FS.unlink('/save/' + f);
      Module.FS.writeFile('/save/progress.db', 'this is not a database, it only has its name');
      Module.skyguardPersistSaves();
    });
    await page.waitForFunction(() => Module.skyguardSavesSettled(), null, { timeout: 30000 });
    await page.close();
  }
  const fourth = await headlessDump(new URLSearchParams({ dump: '1', frames: '1' }), false);
  const log = fourth.dump ? fourth.dump.log : [];
  check(log.some(l => l.startsWith('The saved progress file was damaged; it was moved to /save/')),
    'a damaged save is moved aside', log.slice(0, 12).join(' | '));
  check(fourth.dump && fourth.dump.progress.MyMoney === 700, 'and a fresh game starts', `MyMoney ${fourth.dump && fourth.dump.progress.MyMoney}`);

  // 6. Installable, and offline after one online visit.
  {
    const { page } = await open(null, base);
    await page.waitForFunction(() => window.skyguardFirstFrameMs !== undefined, null, { timeout: 60000 });
    const worker = await page.evaluate(async () => {
      const reg = await navigator.serviceWorker.ready;
      const names = await caches.keys();
      const kept = names.length ? (await (await caches.open(names[0])).keys()).map(r => new URL(r.url).pathname) : [];
      return { active: !!reg.active, names, kept };
    });
    const sprites = fs.readdirSync(path.join(site, 'sprites')).map(f => '/sprites/' + f);
    check(worker.active && worker.names.length === 1 && ['/', '/skyguard.wasm', '/skyguard.data', '/skyguard.js'].every(f => worker.kept.includes(f)),
      'the service worker keeps the build\'s files', JSON.stringify(worker));
    check(sprites.length > 100 && sprites.every(f => worker.kept.includes(f)), 'and every sprite file',
      sprites.filter(f => !worker.kept.includes(f)).slice(0, 5).join(', '));
    const cdp = await context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    check(installabilityErrors.length === 0, 'Chromium finds the page installable', JSON.stringify(installabilityErrors));
    const manifest = await cdp.send('Page.getAppManifest');
    check(manifest.errors.length === 0 && /"maskable"/.test(manifest.data || ''), 'its manifest reads without errors, with maskable icons',
      JSON.stringify(manifest.errors));
    await cdp.detach();
    await page.close();
    oldCache = worker.names[0];
  }
  // The server gone is the network gone for this address. (Playwright's offline switch would
  // also reach the service worker and outlast its switching back.)
  await server.stop();
  {
    const { page, lines } = await open(null, base);
    await page.waitForFunction(() => window.skyguardFirstFrameMs !== undefined, null, { timeout: 60000 });
    await page.waitForTimeout(1000);
    const before = lines.length;
    for (let i = 0; i < 40 && !lines.slice(before).includes('Send event GamePlay'); i++) {
      await page.touchscreen.tap(195, 844 * 0.71);
      await page.waitForTimeout(1000);
    }
    check(lines.slice(before).includes('Send event GamePlay'), 'with no server and no network the page starts and a run begins',
      lines.slice(-5).join(' | '));
    await page.waitForTimeout(1500);
    const offline = await page.evaluate(() => ({ start: window.skyguardStartScreenMs !== undefined, missing: Module.skyguardSprites.missing(),
      failed: Module.skyguardSprites.state.failed, taken: Module.skyguardSprites.state.taken }));
    check(offline.start && offline.missing === 0 && offline.failed === 0 && offline.taken > 20, 'with its sprites from the offline copy',
      JSON.stringify(offline));
    await page.screenshot({ path: path.join(outDir, 'web_offline_run.png') });
    await page.close();
  }

  // 7. A new build on the same address: its worker replaces the old one's files.
  {
    const next = fs.mkdtempSync(path.join(os.tmpdir(), 'skyguard-next-build-'));
    fs.cpSync(site, next, { recursive: true });
    for (const f of ['index.html.gz', 'service-worker.js.gz']) fs.rmSync(path.join(next, f), { force: true });
    fs.appendFileSync(path.join(next, 'index.html'), '<!-- the next build -->\n');
    const sw = fs.readFileSync(path.join(next, 'service-worker.js'), 'utf8');
    fs.writeFileSync(path.join(next, 'service-worker.js'), sw.replace(/const VERSION = '([^']*)'/, "const VERSION = '$1-next'"));
    server = await serveSite(next, { port: server.port });
    // Polls the registration from a page until the new build's worker is the only one and its
    // cache the only cache, for at most `ms`; the workers' states on the way are kept for the report.
    const takeOver = (page, ms, update) => page.evaluate(async ({ ms, update }) => {
      const reg = await navigator.serviceWorker.getRegistration();
      if (update) await reg.update();
      const t0 = performance.now();
      const states = [];
      const state = async () => {
        const names = await caches.keys();
        return { names, active: reg.active && reg.active.state, installing: reg.installing && reg.installing.state,
          waiting: reg.waiting && reg.waiting.state, controlled: !!navigator.serviceWorker.controller };
      };
      while (performance.now() - t0 < ms) {
        const now = await state();
        const seen = JSON.stringify({ ...now, names: now.names.map(n => n.endsWith('-next') ? 'next' : 'old') });
        if (!states.length || states[states.length - 1].state !== seen) states.push({ s: +((performance.now() - t0) / 1000).toFixed(1), state: seen });
        if (now.names.length === 1 && now.names[0].endsWith('-next') && now.active === 'activated' && !now.installing && !now.waiting) {
          const text = await (await (await caches.open(now.names[0])).match('./')).text();
          return { ...now, next: text.includes('the next build'), seconds: (performance.now() - t0) / 1000, states };
        }
        await new Promise(r => setTimeout(r, 200));
      }
      return { ...(await state()), states };
    }, { ms, update });
    // The new worker fetches every file of the new build (the sprites too) before it takes over.
    // It asks to skip waiting, but Chromium hands over from a worker that still has work only
    // once that worker is idle (at the latest after five minutes). If it still waits after two
    // minutes the page is closed and opened again, as a player's next visit: the report then
    // tells whether the old worker's hold outlives its page.
    let { page, lines } = await open(null, base);
    await page.waitForFunction(() => window.skyguardFirstFrameMs !== undefined, null, { timeout: 60000 });
    let updated = await takeOver(page, 120000, true);
    let how = 'while the page stayed open';
    if (updated.seconds === undefined && updated.waiting === 'installed') {
      console.log(`     the new worker waited with the page open: ${JSON.stringify(updated.states)}`);
      await page.close();
      ({ page, lines } = await open(null, base));
      await page.waitForFunction(() => window.skyguardFirstFrameMs !== undefined, null, { timeout: 60000 });
      updated = await takeOver(page, 60000, false);
      how = 'on the next visit';
    }
    const told = lines.some(l => l.startsWith('skyguard: a new build waits; it is told to take over'));
    if (updated.seconds !== undefined) {
      console.log(`     the new worker took over ${how}, ${updated.seconds.toFixed(1)} s after it was looked for` +
        (told ? ', the page having told it to once it had its files' : ''));
    }
    check(updated.next === true && !updated.names.includes(oldCache), 'a new build\'s worker keeps the new files and drops the old cache',
      JSON.stringify(updated));
    await page.close();
    fs.rmSync(next, { recursive: true, force: true });
  }

  // 8. The README's server sends the gzip copies.
  {
    const py = spawn('python3', [path.join(here, 'serve.py'), site, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
    const port = await new Promise((resolve, reject) => {
      py.stdout.on('data', d => { const m = /127\.0\.0\.1:(\d+)/.exec(String(d)); if (m) resolve(Number(m[1])); });
      py.on('exit', code => reject(new Error(`serve.py exited with ${code}`)));
    });
    const get = (name, encoding) => new Promise((resolve, reject) => {
      http.get({ host: '127.0.0.1', port, path: '/' + name, headers: encoding ? { 'Accept-Encoding': encoding } : {} }, res => {
        const parts = [];
        res.on('data', c => parts.push(c));
        res.on('end', () => resolve({ headers: res.headers, body: Buffer.concat(parts) }));
      }).on('error', reject);
    });
    try {
      const wasm = fs.readFileSync(path.join(site, 'skyguard.wasm'));
      const packed = await get('skyguard.wasm', 'gzip, deflate');
      const plain = await get('skyguard.wasm', '');
      check(packed.headers['content-encoding'] === 'gzip' && packed.headers['content-type'] === 'application/wasm' &&
        zlib.gunzipSync(packed.body).equals(wasm) && packed.body.length < wasm.length * 0.6,
        'serve.py sends the wasm gzipped to a browser that takes it', JSON.stringify(packed.headers));
      check(!plain.headers['content-encoding'] && plain.body.equals(wasm), 'and plain to one that does not', JSON.stringify(plain.headers));
      const page = await get('?set=MyMoney=0', 'gzip');
      check(zlib.gunzipSync(page.body).toString().includes('manifest.webmanifest'), 'its page at / is the game\'s');
    } finally {
      py.kill();
    }
  }
} catch (e) {
  check(false, 'the test ran', e.stack || String(e));
} finally {
  await context.close();
  await server.stop();
  fs.rmSync(profile, { recursive: true, force: true });
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
