// Saves in the browser (a --pre-js of the game): the save folder lives in IndexedDB (IDBFS). Before main
// runs, this tab claims the saves (one tab at a time writes them: navigator.locks, held for the tab's
// life) and loads the folder. The game copies the folder back after its commits, paced and one copy at
// a time (src/engine/prefs/WebStorage.cpp); a hidden or closed page copies what waits at once.
// A second tab finds the saves claimed: it loads them, plays, and neither writes nor copies anything.
(function () {
  const folder = '/saves';
  const claimName = 'cradlewick-saves';
  const storage = {
    folder: folder,
    heldElsewhere: false,
    // Figures for the page and the browser test.
    copies: 0,
    failedCopies: 0,
    lastCopyMs: 0,
    longestCopyMs: 0,
    largestLogBytes: 0,  // of the store's log as a copy starts
    copy: function () {
      if (storage.heldElsewhere) return Module['_cradlewick_storage_copied'](1);
      storage.largestLogBytes = Math.max(storage.largestLogBytes, logBytes(folder));
      const start = performance.now();
      FS.syncfs(false, function (error) {
        const took = performance.now() - start;
        storage.lastCopyMs = took;
        storage.longestCopyMs = Math.max(storage.longestCopyMs, took);
        if (error) {
          if (storage.failedCopies++ === 0) err('cradlewick: could not keep the saves in this browser: ' + error);
        } else {
          storage.copies++;
        }
        Module['_cradlewick_storage_copied'](error ? 0 : 1);
      });
    },
  };
  Module['cradlewickStorage'] = storage;

  function logBytes(path) {
    let bytes = 0;
    for (const name of FS.readdir(path)) {
      if (name === '.' || name === '..') continue;
      const stat = FS.stat(path + '/' + name);
      if (FS.isDir(stat.mode)) bytes = Math.max(bytes, logBytes(path + '/' + name));
      else if (name.endsWith('-wal')) bytes = Math.max(bytes, stat.size);
    }
    return bytes;
  }

  // Held until the tab goes: the callback's promise never settles.
  function claim(done) {
    if (!navigator.locks) return done(false);  // no way to tell tabs apart: each one saves
    navigator.locks.request(claimName, { ifAvailable: true }, function (lock) {
      done(lock === null);
      if (lock !== null) return new Promise(function () {});
    }).catch(function () { done(false); });
  }

  Module['preRun'] = [].concat(Module['preRun'] || []);
  Module['preRun'].push(function () {
    FS.mkdir(folder);
    FS.mount(IDBFS, {}, folder);
    addRunDependency('cradlewick-saves');
    claim(function (heldElsewhere) {
      storage.heldElsewhere = heldElsewhere;
      FS.syncfs(true, function (error) {
        if (error) err('cradlewick: could not read the saves kept in this browser: ' + error);
        removeRunDependency('cradlewick-saves');
      });
    });
  });

  function hidden() {
    if (runtimeInitialized && !storage.heldElsewhere) Module['_cradlewick_storage_hidden']();
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') hidden();
  });
  window.addEventListener('pagehide', hidden);
})();
