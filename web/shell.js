// The page shell: checks for WebGL, loads the program, shows loading progress and any
// error that stops the game, keeps the folder of saved files in IndexedDB, measures the
// safe-area insets for the game, starts and pauses the sound output as browsers allow, and
// registers the service worker that keeps the site for offline play.
//
// What the program may call on Module: flushSaves(path) after each write to saveDirectory,
// safeInsets(), onGameReady(), showFatal(text), setSoundRunning(running),
// fileStillArriving(assetName).
'use strict';
(function () {
  const script = document.currentScript;
  const program = script ? script.dataset.program : '';
  const canvas = document.getElementById('canvas');
  const stage = document.getElementById('stage');
  const status = document.getElementById('status');
  const loading = document.getElementById('loading');
  const loadingFill = document.getElementById('loading-fill');
  const safeProbe = document.getElementById('safe-probe');
  const versionLine = document.getElementById('version');
  const saveDirectory = '/persist';
  let stopped = false;

  // --- messages -----------------------------------------------------------------------
  function showStatus(text) {
    if (stopped) return;
    status.textContent = text;
    status.hidden = !text;
  }

  function showProgress(fraction) {
    if (stopped) return;
    loading.hidden = fraction === null;
    if (fraction === null) return;
    const percent = Math.round(Math.max(0, Math.min(1, fraction)) * 100);
    loadingFill.style.width = percent + '%';
    loading.setAttribute('aria-valuenow', String(percent));
  }

  // The game cannot go on: the message stays, whatever comes after.
  function stop(message) {
    if (stopped) return;
    showProgress(null);
    showStatus(message);
    status.classList.add('fatal');
    stopped = true;
    window.seatShuffle.stopped = message;
  }

  const fileFailure = 'A file of the game could not be loaded. Check the connection and reload the page.';
  function looksLikeFileFailure(text) {
    return /NetworkError|failed to fetch|fetching of the wasm failed|Not Found|status \d{3}|: \d{3}\b/i.test(text);
  }

  // --- offline play ---------------------------------------------------------------------
  // The service worker (sw.js) keeps this build's files for offline play and for the home
  // screen app. It is registered once the menu is up, so that the files it stores never
  // slow the first start; a page it did not serve stays with the network until reloaded.
  // A page it served asks the server whether a new build is out (its worker then installs
  // beside this one, see takeOverForNewBuild); offline that check simply fails.
  function registerWorker() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js', { scope: './', updateViaCache: 'none' })
      .then((registration) => {
        if (navigator.serviceWorker.controller) registration.update().catch(() => {});
      })
      .catch((error) => console.warn('shell: offline play is not available: ' + error));
  }

  // A new build's worker waits, with all of its files stored, while a page of the old
  // build is open. A page that has not started its program yet asks it to take over and
  // then reloads, to run the new build whole; true when it reloads. With other pages of the
  // old build open the worker stays waiting and this page runs the old build.
  function takeOverForNewBuild() {
    if (!('serviceWorker' in navigator) || !navigator.serviceWorker.controller) return Promise.resolve(false);
    return navigator.serviceWorker.getRegistration().then((registration) => {
      const waiting = registration && registration.waiting;
      if (!waiting) return false;
      return new Promise((resolve) => {
        const channel = new MessageChannel();
        const giveUp = setTimeout(() => resolve(false), 3000);
        channel.port1.onmessage = (event) => {
          if (event.data !== 'taking-over') {
            clearTimeout(giveUp);
            resolve(false);
            return;
          }
          waiting.addEventListener('statechange', () => {
            if (waiting.state !== 'activated') return;
            clearTimeout(giveUp);
            location.reload();
            resolve(true);
          });
        };
        waiting.postMessage('take-over', [channel.port2]);
      });
    }).catch(() => false);
  }

  // --- saved files ----------------------------------------------------------------------
  // Saved files live in IndexedDB; without it (some private modes) they last for the visit.
  let syncing = false;
  let syncAgain = false;
  const saves = { synced: 0, failed: 0, inFlight: false };

  // The database of the saved files was opened by the page's first script, while the
  // program downloaded and compiled (an open takes tens of milliseconds of waiting that the
  // start would otherwise spend after them). It is handed to the runtime's IndexedDB file
  // system only when it is the one that file system would open (version and store); else
  // that opens its own, as without it.
  const early = window.seatShuffleEarly || {};
  const savesOpening = Promise.resolve(early.saves || null).catch(() => null);

  function mountSaves() {
    if (typeof IDBFS === 'undefined') {
      console.warn('shell: no IndexedDB file system linked; saved files are not kept');
      return;
    }
    FS.mkdir(saveDirectory);
    FS.mount(IDBFS, {}, saveDirectory);
    addRunDependency('shell-saves');
    savesOpening.then((db) => {
      if (db) {
        const fits = IDBFS.DB_VERSION === db.version && db.name === saveDirectory &&
          db.objectStoreNames.contains(IDBFS.DB_STORE_NAME) && !IDBFS.dbs[saveDirectory];
        if (fits) IDBFS.dbs[saveDirectory] = db;
        else db.close();
      }
      FS.syncfs(true, (error) => {
        if (error) console.warn('shell: saved files could not be read: ' + error);
        removeRunDependency('shell-saves');
      });
    });
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().catch(() => {});
    }
  }

  // Writes one saved file (and the folders above it) to IndexedDB at once, in the task
  // that wrote it: a reload or a closed tab right after the write cannot come between.
  // False when the database is not open yet.
  function writeThroughNow(path) {
    const db = IDBFS.dbs[saveDirectory];
    if (!db || typeof path !== 'string' || !path.startsWith(saveDirectory + '/')) return false;
    const paths = [];
    for (let at = path; at.length > saveDirectory.length; at = at.slice(0, at.lastIndexOf('/'))) {
      paths.unshift(at);
    }
    let transaction;
    try {
      transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
    } catch (error) {
      return false;
    }
    const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
    for (const each of paths) {
      IDBFS.loadLocalEntry(each, (error, entry) => {
        if (!error) IDBFS.storeRemoteEntry(store, each, entry, () => {});
      });
    }
    transaction.onerror = (event) => {
      event.preventDefault();
      console.warn('shell: ' + path + ' could not be written: ' + transaction.error);
    };
    // Hand the writes to the browser now rather than when this task ends.
    if (transaction.commit) transaction.commit();
    return true;
  }

  // After a write to the saved-files folder: the file named (if any) goes to IndexedDB at
  // once, then the whole folder is brought in line (renames, removed files). One full pass
  // at a time; a write made meanwhile is written by one more pass.
  function flushSaves(path) {
    if (typeof IDBFS === 'undefined') return;
    if (path) writeThroughNow(path);
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    saves.inFlight = true;
    FS.syncfs(false, (error) => {
      syncing = false;
      if (error) {
        ++saves.failed;
        console.warn('shell: saved files could not be written: ' + error);
      } else {
        ++saves.synced;
      }
      if (syncAgain) {
        syncAgain = false;
        flushSaves('');
      } else {
        saves.inFlight = false;
      }
    });
  }

  // --- files that come after the menu -------------------------------------------------
  // The music and what only a level uses stay out of the data package, so that the menu
  // is up sooner: the page fetches them once the menu is interactive and writes them where
  // the game reads them. Until then a load of one waits (Module.fileStillArriving); a file
  // that cannot be fetched fails as a missing file does, and the game goes on without it.
  // Each music file may play as soon as it is here. The level's files count as one set: a
  // load of any of them waits until the whole set is here (a level reads some of its files
  // at once, without waiting), and while the game waits the page says it is loading and
  // holds the player's input back.
  const lateFiles = {};  // asset name -> 'waiting', 'arriving', 'here' or 'failed'
  const levelFiles = {};
  const names = (text) => (text || '').split(/\s+/).filter((name) => name);
  for (const name of names(script && script.dataset.lateFiles)) lateFiles[name] = 'waiting';
  for (const name of names(script && script.dataset.levelFiles)) levelFiles[name] = 'waiting';
  const pending = (state) => state === 'waiting' || state === 'arriving';
  let levelWaitShown = false;

  function levelSetArriving() {
    return Object.values(levelFiles).some(pending);
  }

  function showLevelWait(waiting) {
    if (waiting === levelWaitShown) return;
    levelWaitShown = waiting;
    stage.classList.toggle('waiting', waiting);
    showStatus(waiting ? 'Loading…' : '');
  }

  // The menu music asked for during the start waits for the menu, so as not to slow it
  // down; a level's file asked for so early (nothing does) is fetched at once, with its set,
  // so that the start can never wait on a set that only comes after it.
  function fileStillArriving(name) {
    if (name in levelFiles) {
      if (levelFiles[name] === 'waiting') fetchLevelFiles();
      const arriving = levelSetArriving();
      showLevelWait(arriving);
      return arriving;
    }
    return pending(lateFiles[name]);
  }

  // Fetches each file of the table, retrying a failed fetch twice, and writes it into the
  // file system; then calls done().
  function fetchInto(table, done) {
    const fetchOne = (name, triesLeft) => fetch(name)
      .then((response) => {
        if (!response.ok) throw new Error('status ' + response.status);
        return response.arrayBuffer();
      })
      .then((bytes) => {
        const path = '/' + name;
        FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
        FS.writeFile(path, new Uint8Array(bytes));
        table[name] = 'here';
      })
      .catch((error) => {
        if (triesLeft > 0) {
          return new Promise((resolve) => setTimeout(resolve, 500)).then(() => fetchOne(name, triesLeft - 1));
        }
        console.warn('shell: ' + name + ' could not be loaded: ' + error);
        table[name] = 'failed';
      });
    const fetches = [];
    for (const name of Object.keys(table)) {
      if (table[name] !== 'waiting') continue;
      table[name] = 'arriving';
      fetches.push(fetchOne(name, 2));
    }
    Promise.all(fetches).then(done);
  }

  function fetchMusic() {
    fetchInto(lateFiles, () => {});
  }
  // The level's files come packed in one file (scripts/web/pack-files.py): a 4-byte
  // little-endian length N, N bytes of a JSON list of [asset name, size], then the files'
  // bytes in that order. A file the pack lacks fails as a missing one.
  const levelPack = (script && script.dataset.levelPack) || '';
  function unpackLevelFiles(bytes) {
    const view = new DataView(bytes);
    const indexLength = view.getUint32(0, true);
    const index = JSON.parse(new TextDecoder().decode(new Uint8Array(bytes, 4, indexLength)));
    let offset = 4 + indexLength;
    for (const [name, size] of index) {
      if (offset + size > bytes.byteLength) throw new Error('the pack ends inside ' + name);
      if (name in levelFiles) {
        const path = '/' + name;
        FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
        FS.writeFile(path, new Uint8Array(bytes, offset, size));
        levelFiles[name] = 'here';
      }
      offset += size;
    }
  }
  function fetchLevelFiles() {
    if (!levelPack) {
      fetchInto(levelFiles, () => showLevelWait(levelSetArriving()));
      return;
    }
    if (!Object.values(levelFiles).includes('waiting')) return;
    for (const name of Object.keys(levelFiles)) levelFiles[name] = 'arriving';
    const fetchPack = (triesLeft) => fetch(levelPack)
      .then((response) => {
        if (!response.ok) throw new Error('status ' + response.status);
        return response.arrayBuffer();
      })
      .then(unpackLevelFiles)
      .catch((error) => {
        if (triesLeft > 0) {
          return new Promise((resolve) => setTimeout(resolve, 500)).then(() => fetchPack(triesLeft - 1));
        }
        console.warn('shell: ' + levelPack + ' could not be loaded: ' + error);
      });
    fetchPack(2).then(() => {
      for (const name of Object.keys(levelFiles)) {
        if (levelFiles[name] !== 'here') levelFiles[name] = 'failed';
      }
      showLevelWait(false);
    });
  }
  function fetchLateFiles() {
    fetchMusic();
    fetchLevelFiles();
  }

  // --- safe area ------------------------------------------------------------------------
  // env(safe-area-inset-*) as the probe's padding, turned into how far the notch and the
  // home bar reach into the canvas, in canvas pixels. Measured again only when the
  // viewport or the canvas changes size (the game asks every frame).
  let insets = { top: 0, right: 0, bottom: 0, left: 0 };
  let insetsKey = '';
  function measureInsets() {
    const key = [window.innerWidth, window.innerHeight, canvas.width, canvas.height].join(' ');
    if (key === insetsKey) return insets;
    const box = canvas.getBoundingClientRect();
    if (!(box.width > 0 && box.height > 0)) return insets;
    const style = getComputedStyle(safeProbe);
    const px = (value) => parseFloat(value) || 0;
    const safe = {
      top: px(style.paddingTop),
      right: window.innerWidth - px(style.paddingRight),
      bottom: window.innerHeight - px(style.paddingBottom),
      left: px(style.paddingLeft),
    };
    const scaleX = (canvas.width || box.width) / box.width;
    const scaleY = (canvas.height || box.height) / box.height;
    insets = {
      top: Math.max(0, safe.top - box.top) * scaleY,
      right: Math.max(0, box.right - safe.right) * scaleX,
      bottom: Math.max(0, box.bottom - safe.bottom) * scaleY,
      left: Math.max(0, safe.left - box.left) * scaleX,
    };
    insetsKey = key;
    return insets;
  }

  // --- sound ----------------------------------------------------------------------------
  // Browsers start sound only from a gesture. SDL resumes its audio context on the first
  // touchstart or mousedown, but a touchstart does not count as a gesture everywhere; a
  // touchend, pointerup or keydown does.
  let soundUnlocked = false;
  let soundWanted = document.visibilityState !== 'hidden';
  function audioContext() {
    return Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext : null;
  }
  function applySound() {
    const context = audioContext();
    if (!context) return;
    if (soundWanted && soundUnlocked && context.state === 'suspended') {
      context.resume().catch(() => {});
    } else if (!soundWanted && context.state === 'running') {
      context.suspend().catch(() => {});
    }
  }
  function unlockSound() {
    soundUnlocked = true;
    applySound();
  }
  for (const type of ['pointerup', 'touchend', 'mousedown', 'keydown']) {
    document.addEventListener(type, unlockSound, { capture: true, passive: true });
  }

  // The game opens its sound output (and with it SDL's audio context, which SDL resumes
  // on the first input) once the menu is up: opening one takes tens to hundreds of
  // milliseconds of this thread, which the page's start needs for itself.

  // --- page events ----------------------------------------------------------------------
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  canvas.addEventListener('webglcontextlost', (event) => {
    event.preventDefault();
    stop('The graphics stopped. Reload the page to go on.');
  });
  // Two-finger zoom and double-tap zoom of some mobile browsers ignore touch-action.
  document.addEventListener('gesturestart', (event) => event.preventDefault());
  document.addEventListener('dblclick', (event) => event.preventDefault());

  window.addEventListener('error', (event) => {
    const text = String((event && (event.message || (event.error && event.error.message))) || '');
    stop(looksLikeFileFailure(text) ? fileFailure : 'Something went wrong. Reload the page to try again.');
  });
  window.addEventListener('unhandledrejection', (event) => {
    const text = String((event && event.reason && (event.reason.message || event.reason)) || '');
    stop(looksLikeFileFailure(text) ? fileFailure : 'Something went wrong. Reload the page to try again.');
  });

  // --- what the page exposes -------------------------------------------------------------
  // For the player nothing; for the page's tests and speed script, what happened when.
  window.seatShuffle = {
    ready: false, readyAtMs: null, stopped: null, saves: saves, lateFiles: lateFiles, levelFiles: levelFiles,
  };

  window.Module = {
    canvas: canvas,
    saveDirectory: saveDirectory,
    flushSaves: flushSaves,
    safeInsets: measureInsets,
    onGameReady: () => {
      showProgress(null);
      showStatus('');
      window.seatShuffle.ready = true;
      window.seatShuffle.readyAtMs = performance.now();
      performance.mark('seatshuffle:ready');
      if (versionLine) versionLine.hidden = true;
      fetchLateFiles();
      registerWorker();
    },
    fileStillArriving: fileStillArriving,
    showFatal: (text) => stop(text),
    setSoundRunning: (running) => {
      soundWanted = running;
      applySound();
    },
    preRun: [mountSaves],
    // Marks for the speed script: the runtime is up (code compiled, files unpacked).
    onRuntimeInitialized: () => {
      performance.mark('seatshuffle:runtime');
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    // Emscripten reports the data download as "Downloading data... (done/total)" and an
    // empty text once running.
    setStatus: (text) => {
      // The runtime's last word ('') may come after the game is already up.
      if (window.seatShuffle.ready) return;
      const progress = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (progress) {
        showProgress(Number(progress[1]) / Math.max(1, Number(progress[2])));
        showStatus('Loading…');
      } else if (text) {
        showStatus(text.replace('...', '…'));
      } else {
        showStatus('Starting…');
      }
    },
    onAbort: (what) => {
      const text = String(what || '');
      stop(looksLikeFileFailure(text) ? fileFailure : 'The game stopped: ' + text);
    },
  };

  // --- the program's code ---------------------------------------------------------------
  // The page's first script started compiling the code (off this thread) as it downloaded;
  // the loader then only instantiates it (Module.instantiateWasm). A server that sends the
  // code with another type than application/wasm gets it compiled from its bytes, as the
  // loader would do.
  function compileFromBytes(url) {
    return fetch(url, { credentials: 'same-origin' }).then((response) => {
      if (!response.ok) throw new Error('status ' + response.status + ' for ' + url);
      return response.arrayBuffer();
    }).then((bytes) => WebAssembly.compile(bytes));
  }
  function takeOverCompile() {
    if (!early.code || typeof WebAssembly !== 'object') return;
    window.Module.instantiateWasm = (imports, receiveInstance) => {
      const wasmFile = program.replace(/\.js$/, '.wasm');
      early.code
        .catch((error) => {
          const text = String((error && error.message) || error);
          if (/^status \d{3}\b/.test(text) || !(error instanceof TypeError)) throw error;
          console.warn('shell: the code could not be compiled as it arrived (' + text + '); compiling it whole');
          return compileFromBytes(wasmFile);
        })
        .then((module) => WebAssembly.instantiate(module, imports).then((instance) => receiveInstance(instance, module)))
        .catch((error) => {
          const text = String((error && error.message) || error);
          console.warn('shell: the program could not be started: ' + text);
          stop(looksLikeFileFailure(text) ? fileFailure : 'The game stopped: ' + text);
        });
      return {};
    };
  }

  // --- start ------------------------------------------------------------------------------
  // A browser without WebGL at all is told so before anything downloads. Making a context
  // to check (tens of milliseconds of this thread) is left to the game: when it can not
  // make its own, it says so through showFatal.
  function hasWebGL() {
    return !!window.WebGLRenderingContext;
  }

  if (!hasWebGL()) {
    stop('This browser cannot show the game: WebGL is not available. Try another browser, or turn on ' +
         'hardware acceleration in its settings.');
    return;
  }
  if (!program) {
    stop('The page names no program to run.');
    return;
  }
  showProgress(0);
  takeOverCompile();
  takeOverForNewBuild().then((reloading) => {
    if (reloading) return;
    const loader = document.createElement('script');
    loader.src = program;
    loader.async = true;
    loader.onerror = () => stop(fileFailure);
    document.body.appendChild(loader);
  });
})();
