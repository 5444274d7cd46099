// Runs inside the page's module before the game starts (emcc --pre-js).
//
// The page a player gets reads nothing from its address: a link cannot steer the game or
// write its saves. A test page (tools/web/site_server.mjs serves one beside the site, never in
// it) sets `skyguardTestSwitches = true` before this runs; there the address chooses how the
// game runs. Any of dump, script, seed, seconds, frames or autopilot runs it headless as on
// the desktop (`skyguard --headless ...`): fixed 1/60 s frames as fast as they go, no window,
// and the end state printed to the console as one line "skyguard-dump {...}" (also
// window.skyguardDump):
//   ?dump=1              run headless and print the dump (the default length: 10 s)
//   &script=TEXT         timed input, the text of a script file (src/app/input_script.h)
//   &seed=N &seconds=S &frames=N &autopilot=1
// These work in both, as their command-line options do:
//   &scene=NAME &level=N &boss=NAME &screen=NAME
//   &set=KEY=VALUE       repeatable, as --set
// The saves are the same in both: /save, kept in IndexedDB.
var skyguardPage = (function () {
  var testPage = typeof skyguardTestSwitches !== 'undefined' && skyguardTestSwitches === true;
  var params = new URLSearchParams(testPage && typeof location !== 'undefined' ? location.search : '');
  var headlessKeys = ['dump', 'script', 'seed', 'seconds', 'frames', 'autopilot'];
  var headless = headlessKeys.some(function (k) { return params.has(k); });
  var args = ['--data-dir', '/save'];
  if (headless) {
    args.push('--headless', '--dump', '/tmp/dump.json');
    if (params.has('script')) args.push('--script', '/tmp/script.txt');
    if (params.has('autopilot')) args.push('--autopilot');
  }
  [['seed', '--seed'], ['seconds', '--seconds'], ['frames', '--frames'], ['scene', '--scene'],
   ['level', '--level'], ['boss', '--boss'], ['screen', '--screen']].forEach(function (p) {
    if (params.has(p[0])) args.push(p[1], params.get(p[0]));
  });
  params.getAll('set').forEach(function (s) { args.push('--set', s); });
  return { testPage: testPage, headless: headless, args: args, script: params.get('script') };
})();

// A replay the page itself asked to watch (skyguardWatchReplay in shell.html), once; only one
// kept beside the saves.
(function () {
  if (typeof sessionStorage === 'undefined') return;
  var watch = sessionStorage.getItem('skyguardWatch');
  sessionStorage.removeItem('skyguardWatch');
  if (watch && watch.indexOf('/save/replays/') === 0 && !skyguardPage.headless) skyguardPage.args.push('--replay', watch);
})();

Module['arguments'] = skyguardPage.args;
if (typeof window !== 'undefined') window.skyguardArguments = skyguardPage.args.slice();

// The save folder: IndexedDB read into memory before the game starts, written back after
// each frame that committed something (the game calls skyguardPersistSaves). A copy asked
// for while one runs becomes one more copy after it. A failed copy is tried again half a second
// later, up to three times in a row, so a passing failure does not leave IndexedDB behind until
// the game happens to commit again.
var skyguardSaves = { busy: false, again: false, retrying: false, copies: 0, failures: 0, failedInARow: 0 };
Module['skyguardSaves'] = skyguardSaves;
Module['skyguardPersistSaves'] = function () {
  if (skyguardSaves.busy) { skyguardSaves.again = true; return; }
  skyguardSaves.busy = true;
  FS.syncfs(false, function (err) {
    skyguardSaves.busy = false;
    if (err) {
      skyguardSaves.failures++;
      console.error('skyguard: saving to IndexedDB failed: ' + err);
      if (++skyguardSaves.failedInARow <= 3 && !skyguardSaves.retrying) {
        skyguardSaves.retrying = true;
        setTimeout(function () { skyguardSaves.retrying = false; Module['skyguardPersistSaves'](); }, 500);
      }
    } else {
      skyguardSaves.failedInARow = 0;
      skyguardSaves.copies++;
      if (skyguardSaves.copies === 1) skyguardAskToKeepSaves();
    }
    if (skyguardSaves.again) { skyguardSaves.again = false; Module['skyguardPersistSaves'](); }
  });
};
// A browser may clear a site's storage when space runs short, unless the site's storage is
// persistent. Asked at the first save, when there is something to lose; a refusal (the usual
// answer to a page that is not installed) is said once in the page (shell.html).
var skyguardStorage = { asked: false, persisted: null };
Module['skyguardStorage'] = skyguardStorage;
function skyguardAskToKeepSaves() {
  if (skyguardStorage.asked || skyguardPage.headless) return;
  skyguardStorage.asked = true;
  var storage = typeof navigator !== 'undefined' && navigator.storage;
  if (!storage || !storage.persist) { skyguardStorage.persisted = false; return; }
  storage.persisted().then(function (kept) { return kept || storage.persist(); }).then(function (kept) {
    skyguardStorage.persisted = kept;
    if (!kept && typeof skyguardSavesMayBeCleared === 'function') skyguardSavesMayBeCleared();
  }, function () { skyguardStorage.persisted = false; });
}
// True when nothing the game committed is still waiting to reach IndexedDB.
Module['skyguardSavesSettled'] = function () { return !skyguardSaves.busy && !skyguardSaves.again && !skyguardSaves.retrying; };

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  if (skyguardPage.script !== null) FS.writeFile('/tmp/script.txt', skyguardPage.script);
  addRunDependency('skyguard-saves');
  FS.syncfs(true, function (err) {
    if (err) console.error('skyguard: reading the saves from IndexedDB failed: ' + err);
    removeRunDependency('skyguard-saves');
  });
});

// Start-up and frame figures for the tests and benchmarks (bench/web_figures.mjs).
Module['onRuntimeInitialized'] = function () {
  if (typeof window !== 'undefined') window.skyguardMainStartMs = performance.now();
};
// The first frame drawn; the start screen is the first frame that had every picture it looked
// up (sprite_loader.js), when the loading screen goes.
Module['skyguardFirstFrame'] = function () {
  if (typeof window !== 'undefined') window.skyguardFirstFrameMs = performance.now();
};
// After each frame the page draws, the game's or a replay's (browser_page_web.cpp).
Module['skyguardFrameDrawn'] = function () {
  if (typeof window !== 'undefined' && window.skyguardStartScreenMs === undefined && skyguardSprites.missing() === 0) {
    window.skyguardStartScreenMs = performance.now();
    if (typeof skyguardStartScreenShown === 'function') skyguardStartScreenShown();
  }
};
var skyguardFrames = [];
Module['skyguardFrameTime'] = function (ms, timeScale) {
  skyguardFrames.push(ms);
  if (skyguardFrames.length > 3600) skyguardFrames.shift();
  if (typeof window !== 'undefined') window.skyguardTimeScale = timeScale;
};
if (typeof window !== 'undefined') window.skyguardFrameTimes = skyguardFrames;

Module['postRun'] = Module['postRun'] || [];
Module['postRun'].push(function () {
  if (!skyguardPage.headless) return;
  if (typeof window !== 'undefined') window.skyguardMainEndMs = performance.now();
  if (typeof window !== 'undefined' && typeof EXITSTATUS !== 'undefined') window.skyguardExitStatus = EXITSTATUS;
  var text = null;
  try { text = FS.readFile('/tmp/dump.json', { encoding: 'utf8' }); } catch (e) { console.error('skyguard: no dump was written'); }
  if (text === null) return;
  var dump = JSON.parse(text);
  console.log('skyguard-dump ' + JSON.stringify(dump));
  if (typeof window !== 'undefined') window.skyguardDump = dump;
});
