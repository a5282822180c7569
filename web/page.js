// The page around the game: its command line from the address (?arg=--autoplay&arg=--seed&arg=3), the
// loading bar, the service worker. Loaded before cradlewick.js, which reads `Module`.
'use strict';

// A 3x phone would fill nine pixels for each of the page's; two look as sharp and cost less than half.
// SDL sizes the canvas by window.devicePixelRatio, which the page may replace.
(function capPixelRatio() {
  const ratio = Math.min(window.devicePixelRatio || 1, 2);
  try {
    Object.defineProperty(window, 'devicePixelRatio', { get: () => ratio, configurable: true });
  } catch (e) {
    console.warn('cradlewick: cannot cap the pixel ratio', e);
  }
})();

var Module = (function () {
  const fill = document.getElementById('loading-fill');
  const text = document.getElementById('loading-text');
  const loading = document.getElementById('loading');
  const canvas = document.getElementById('canvas');
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  canvas.addEventListener('webglcontextlost', (e) => {
    e.preventDefault();
    text.textContent = 'The graphics were lost: reload the page.';
    loading.classList.remove('done');
  });
  let dependencies = 0;
  let lastError = '';
  const show = (fraction, message) => {
    fill.style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + '%';
    if (message) text.textContent = message;
  };
  return {
    canvas,
    arguments: new URLSearchParams(location.search).getAll('arg'),
    print: (line) => console.log(line),
    printErr: (line) => {
      console.error(line);
      lastError = line;
    },
    // main has returned: 0 once the game's loop is the browser's, else a refused start (a bad command
    // line), whose last word is shown.
    quit: (status, toThrow) => {
      if (status !== 0) text.textContent = lastError || `The game did not start (status ${status}).`;
      throw toThrow;
    },
    // The file packager reports "Downloading data... (BYTES/TOTAL)"; the wasm's own download is the first half.
    setStatus: (status) => {
      const bytes = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(status || '');
      if (bytes) show(0.5 + 0.5 * (Number(bytes[1]) / Number(bytes[2])), 'Loading…');
    },
    monitorRunDependencies: (left) => {
      dependencies = Math.max(dependencies, left);
      if (dependencies) show(1 - left / (dependencies + 1));
    },
    onRuntimeInitialized: () => show(1, 'Starting…'),
    onFirstFrame: () => {
      Module.firstFrameAt = performance.now();
      show(1);
      loading.classList.add('done');
      canvas.focus();
    },
    onAbort: (what) => {
      text.textContent = 'The game stopped: ' + what;
      loading.classList.remove('done');
    },
  };
})();

// Offline after the first visit (sw.js). Not on a plain file:// page.
if ('serviceWorker' in navigator && location.protocol !== 'file:') {
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('cradlewick: no service worker', e));
  });
}
