// The browser build in headless Chromium at a phone's size (390 x 844 CSS pixels at 3x, touch):
//   node tools/web/page_test.mjs SITE OUT_DIR [NATIVE_BINARY]
// SITE is the folder tools/build-web.sh wrote; it is served here on 127.0.0.1. Loads in one
// browser profile (one IndexedDB):
//  1. the page address runs the scripted walk (page_test_script.txt: the start screen, the
//     pet shop, a run flown and given up, back to the menu) headless with a seed, and prints
//     the dump; with NATIVE_BINARY the desktop build runs the same walk and the two dumps
//     must agree on everything but the content folder and the lines that time things;
//  2. a one-frame headless load reads the money the first load saved;
//  3. the page shows the start screen, a tap on Play opens the main menu and a tap on its Play
//     starts a run (screenshots in OUT_DIR); a hidden tab silences the sound and
//     pauses the run (web_hidden_tab.png shows the pause panel), showing it brings the sound back;
//     the canvas follows the page when it gets shorter and when the phone turns;
//  4. a save damaged in IndexedDB is moved aside on the next load, which starts afresh.
// Chromium is `chromium` on PATH, or $CHROMIUM.
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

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

// A static server for the page's files.
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
  const file = path.join(site, path.normalize(name));
  if (!file.startsWith(site + path.sep) || !fs.existsSync(file)) { res.writeHead(404); res.end(); return; }
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
  fs.createReadStream(file).pipe(res);
});
await new Promise(r => server.listen(0, '127.0.0.1', r));
const base = `http://127.0.0.1:${server.address().port}/`;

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
const browser = await chromium.launch({
  executablePath: findChromium(),
  // This machine's network is closed: no background connections to time out on.
  args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'],
});
const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });

async function open(query) {
  const page = await context.newPage();
  const lines = [];
  page.on('console', m => lines.push(m.text()));
  page.on('pageerror', e => lines.push('pageerror: ' + e.message));
  await page.goto(base + (query ? '?' + query.toString() : ''));
  return { page, lines };
}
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
function comparable(dump) {
  const copy = JSON.parse(JSON.stringify(dump));
  delete copy.contentRoot;
  copy.log = copy.log.filter(l => !timed.test(l));
  return copy;
}

try {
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

  // 3. The page as a player sees it.
  const { page, lines } = await open(null);
  await page.waitForFunction(() => window.skyguardFirstFrameMs !== undefined, null, { timeout: 60000 });
  await page.waitForTimeout(1500);
  const size = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { w: c.width, h: c.height, scrollW: document.documentElement.scrollWidth, scrollH: document.documentElement.scrollHeight };
  });
  check(size.w === 1170 && size.h === 2532, 'the game draws every device pixel of the screen', JSON.stringify(size));
  check(size.scrollW <= 390 && size.scrollH <= 844, 'the page does not scroll', JSON.stringify(size));
  await page.screenshot({ path: path.join(outDir, 'web_start_screen.png') });
  const sound = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
  // The start screen's Play button opens the main menu; its Play button, at nearly the same
  // place, starts a run. A slow machine draws few frames a second: tap until the run starts.
  const before = lines.length;
  await page.touchscreen.tap(195, 844 * 0.71);
  await page.waitForTimeout(3500);
  await page.screenshot({ path: path.join(outDir, 'web_main_menu.png') });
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
  await visibility(true);
  await page.waitForTimeout(1000);
  check(await sound() === 'suspended', 'a hidden tab silences it', await sound());
  check(await timeScale() === 0, 'and pauses the run', `time scale ${await timeScale()}`);
  await page.screenshot({ path: path.join(outDir, 'web_hidden_tab.png') });  // the run's pause panel
  await visibility(false);
  await page.waitForTimeout(500);
  check(await sound() === 'running', 'showing the tab again brings it back', await sound());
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
  const frames = await page.evaluate(() => window.skyguardFrameTimes.length);
  check(frames > 30, 'the browser keeps calling frames', `${frames} frames`);
  check(!lines.some(l => l.startsWith('pageerror')), 'no script errors', lines.filter(l => l.startsWith('pageerror')).join(' | '));
  await page.close();

  // 4. A damaged save is kept aside and the game starts afresh, as on the desktop.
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
} catch (e) {
  check(false, 'the test ran', e.stack || String(e));
} finally {
  await browser.close();
  server.close();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
