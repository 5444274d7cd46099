// The sprites of the page (emcc --pre-js, after page_options.js and the build's sprite list).
//
// They are not in the preloaded skyguard.data: each is a lossless WebP file in sprites/ of the
// site, fetched after the game has started and decoded by the browser (createImageBitmap and a
// canvas) into straight RGBA, which the game copies into its sprite table on its first look-up
// (src/platform/sprite_assets_web.cpp). What the game asks for and has not got goes first;
// then the rest, in the build's order, behind the start screen. While a frame waited for a
// sprite the page holds the game's frames (browser_page_web.cpp), and after a moment says so.
//
// The compressed files are kept (about 5 MiB); decoded pixels only until the game takes them
// and, for those it has not asked for yet, up to kDecodedAhead bytes. A headless run (the test
// page) needs everything before its first frame: it waits for every sprite and keeps them.
var skyguardSprites = (function () {
  var kFetchesAtOnce = 4, kDecodesAtOnce = 2, kDecodedAhead = 24 << 20;
  var order = typeof skyguardSpriteOrder !== 'undefined' ? skyguardSpriteOrder : [];
  var known = {};
  order.forEach(function (name) { known[name] = true; });
  var state = {
    files: {},        // name -> Blob, once fetched
    decoded: {},      // name -> { width, height, rgba }
    decodedBytes: 0,
    wanted: {},       // names the game looked up and has not got
    broken: {},       // names whose file could not be fetched or decoded: not asked for again
    fetching: 0, decoding: 0, decodingNames: {}, fetchingNames: {},
    fetchQueue: order.slice(), decodeQueue: [],
    fetched: 0, failed: 0, taken: 0,
    readMs: 0, longestReadMs: 0, copyMs: 0,  // the page's own time turning bitmaps into RGBA, and into the game
    keepDecoded: false, started: false, allFetched: [], allDecoded: null,
  };

  // Every file has come, or failed (a failed one counts as fetched for the offline copy, which
  // then fails to keep it and says so).
  function fetchedAll() { return state.fetched + state.failed >= order.length; }

  function removeFrom(queue, name) {
    var at = queue.indexOf(name);
    if (at >= 0) queue.splice(at, 1);
  }

  function fetchNext() {
    while (state.fetching < kFetchesAtOnce && state.fetchQueue.length) {
      var name = state.fetchQueue.shift();
      if (state.files[name] || state.fetchingNames[name]) continue;
      fetchOne(name);
    }
  }

  function fetchOne(name) {
    state.fetching++;
    state.fetchingNames[name] = true;
    fetch('sprites/' + encodeURIComponent(name) + '.webp').then(function (r) {
      if (!r.ok) throw new Error('HTTP ' + r.status);
      return r.blob();
    }).then(function (blob) {
      state.files[name] = blob;
      state.fetched++;
      if (state.wanted[name]) state.decodeQueue.unshift(name);
      else state.decodeQueue.push(name);
    }, function (e) {
      // A sprite that cannot come is drawn as nothing rather than holding the game for ever.
      console.error("skyguard: sprite '" + name + "' could not be fetched (" + e + ')');
      state.failed++;
      state.broken[name] = true;
      delete state.wanted[name];
    }).then(function () {
      state.fetching--;
      delete state.fetchingNames[name];
      if (fetchedAll()) state.allFetched.splice(0).forEach(function (resolve) { resolve(); });
      pump();
      checkAllDecoded();
    });
  }

  // Decodes a wanted picture at once; one not asked for only while the decoded pixels waiting
  // for the game stay under kDecodedAhead (or always, when they are all kept).
  function decodeNext() {
    var i = 0;
    while (state.decoding < kDecodesAtOnce && i < state.decodeQueue.length) {
      var name = state.decodeQueue[i];
      var ahead = state.keepDecoded || state.decodedBytes < kDecodedAhead;
      if (!state.wanted[name] && !ahead) { i++; continue; }
      state.decodeQueue.splice(i, 1);
      if (state.decoded[name] || state.decodingNames[name]) continue;
      decodeOne(name);
    }
  }

  function canvasFor(width, height) {
    if (typeof OffscreenCanvas !== 'undefined') return new OffscreenCanvas(width, height);
    var c = document.createElement('canvas');
    c.width = width; c.height = height;
    return c;
  }

  function decodeOne(name) {
    state.decoding++;
    state.decodingNames[name] = true;
    createImageBitmap(state.files[name], { premultiplyAlpha: 'none', colorSpaceConversion: 'none' }).then(function (bitmap) {
      var t0 = performance.now();
      var g = canvasFor(bitmap.width, bitmap.height).getContext('2d', { willReadFrequently: true });
      g.drawImage(bitmap, 0, 0);
      var rgba = g.getImageData(0, 0, bitmap.width, bitmap.height).data;
      var ms = performance.now() - t0;
      state.readMs += ms;
      state.longestReadMs = Math.max(state.longestReadMs, ms);
      state.decoded[name] = { width: bitmap.width, height: bitmap.height, rgba: rgba };
      state.decodedBytes += rgba.length;
      if (bitmap.close) bitmap.close();
    }, function (e) {
      console.error("skyguard: sprite '" + name + "' could not be decoded (" + e + ')');
      state.failed++;
      state.broken[name] = true;
      delete state.wanted[name];
    }).then(function () {
      state.decoding--;
      delete state.decodingNames[name];
      pump();
      checkAllDecoded();
    });
  }

  // Nothing left to fetch or decode: the headless page's wait ends.
  function checkAllDecoded() {
    if (!state.allDecoded || !fetchedAll() || state.decoding > 0 || state.decodeQueue.length > 0) return;
    var done = state.allDecoded;
    state.allDecoded = null;
    done();
  }

  function pump() {
    if (!state.started) return;
    fetchNext();
    decodeNext();
  }

  // The game looked `name` up and has no pixels for it: it goes to the front of its queue.
  // The first look-up starts the loading: until then the page's own files have the network.
  function want(name) {
    if (!known[name] || state.wanted[name] || state.broken[name]) return;
    state.wanted[name] = true;
    if (state.decoded[name] || state.decodingNames[name] || state.fetchingNames[name]) {
      // on its way
    } else if (state.files[name]) {
      removeFrom(state.decodeQueue, name);
      state.decodeQueue.unshift(name);  // fetched and not decoded yet, or decoded and taken before
    } else {
      removeFrom(state.fetchQueue, name);
      state.fetchQueue.unshift(name);
    }
    state.started = true;
    pump();
  }

  // The decoded size of `name` as width * 65536 + height, or 0 (then it is wanted).
  function size(name) {
    var d = state.decoded[name];
    if (!d) { want(name); return 0; }
    return d.width * 65536 + d.height;
  }

  // Copies the decoded RGBA of `name` to the game's memory at `address` (size() bytes).
  function copy(name, address) {
    var d = state.decoded[name];
    var t0 = performance.now();
    HEAPU8.set(d.rgba, address);
    state.copyMs += performance.now() - t0;
    state.taken++;
    delete state.wanted[name];
    if (!state.keepDecoded) {
      delete state.decoded[name];
      state.decodedBytes -= d.rgba.length;
      pump();
    }
  }

  function start() {
    if (state.started) return;
    state.started = true;
    pump();
  }

  // The pictures the game looked up that are not decoded yet: while there are any, the page
  // holds the game's frames (browser_page_web.cpp calls Module.skyguardSpritesHold).
  function missing() {
    var n = 0;
    for (var name in state.wanted) if (!state.decoded[name]) n++;
    return n;
  }

  return {
    state: state, start: start, size: size, copy: copy, want: want, missing: missing,
    fetchedAll: fetchedAll,
    // Resolves once every file is fetched (the offline copy waits for it: shell.html).
    whenFetched: function () {
      return new Promise(function (resolve) {
        if (fetchedAll()) resolve();
        else state.allFetched.push(resolve);
      });
    },
    // Every file fetched and decoded, and kept (the headless test page's start).
    fetchAndKeepAll: function (done) {
      state.keepDecoded = true;
      state.allDecoded = done;
      start();
      checkAllDecoded();
    },
  };
})();
Module['skyguardSprites'] = skyguardSprites;

// Called before each of the page's frames: true holds the game. A hold longer than a moment
// shows the loading screen (shell.html), with how many of the pictures it waits for are in.
var skyguardHold = { since: null, needed: 0, count: 0, longest: 0 };
Module['skyguardHold'] = skyguardHold;
Module['skyguardSpritesHold'] = function () {
  var missing = skyguardSprites.missing();
  var now = performance.now();
  if (missing === 0) {
    if (skyguardHold.since !== null) {
      skyguardHold.longest = Math.max(skyguardHold.longest, now - skyguardHold.since);
      skyguardHold.since = null;
      if (typeof skyguardLoadingProgress === 'function') skyguardLoadingProgress(null);
    }
    return false;
  }
  if (skyguardHold.since === null) {
    skyguardHold.since = now;
    skyguardHold.needed = missing;
    skyguardHold.count++;
  }
  skyguardHold.needed = Math.max(skyguardHold.needed, missing);
  if (now - skyguardHold.since > 250 && typeof skyguardLoadingProgress === 'function')
    skyguardLoadingProgress(1 - missing / skyguardHold.needed);
  return true;
};

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  if (!skyguardPage.headless) return;  // the game's first look-ups start the loading
  addRunDependency('skyguard-sprites');
  skyguardSprites.fetchAndKeepAll(function () { removeRunDependency('skyguard-sprites'); });
});
