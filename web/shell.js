// The page shell: hands the canvas to the program, shows loading progress and fatal
// errors, and mounts the folder of saved files on IndexedDB before the program starts.
// The program calls Module.flushSaves() after each write to that folder.
'use strict';
(function () {
  const canvas = document.getElementById('canvas');
  const status = document.getElementById('status');
  const saveDirectory = '/persist';
  let stopped = false;

  function showStatus(text) {
    if (stopped) return;
    status.textContent = text;
    status.hidden = !text;
  }

  function stop(message) {
    showStatus(message);
    stopped = true;
  }

  // Saved files live in IndexedDB; without it (some private modes) they last for the visit.
  function mountSaves() {
    if (typeof IDBFS === 'undefined') {
      console.warn('shell: no IndexedDB file system linked; saved files are not kept');
      return;
    }
    FS.mkdir(saveDirectory);
    FS.mount(IDBFS, {}, saveDirectory);
    addRunDependency('shell-saves');
    FS.syncfs(true, (error) => {
      if (error) console.warn('shell: saved files could not be read: ' + error);
      removeRunDependency('shell-saves');
    });
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().catch(() => {});
    }
  }

  function flushSaves() {
    if (typeof IDBFS === 'undefined') return;
    FS.syncfs(false, (error) => {
      if (error) console.warn('shell: saved files could not be written: ' + error);
    });
  }

  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  canvas.addEventListener('webglcontextlost', (event) => {
    event.preventDefault();
    stop('The graphics stopped. Reload the page to go on.');
  });
  window.addEventListener('error', () => stop('Something went wrong. Reload the page to try again.'));

  window.Module = {
    canvas: canvas,
    saveDirectory: saveDirectory,
    flushSaves: flushSaves,
    preRun: [mountSaves],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    // Emscripten reports download progress here and an empty text once running.
    setStatus: (text) => showStatus(text ? text.replace('...', '…') : ''),
    onAbort: (what) => stop('The game stopped: ' + what),
  };
})();
