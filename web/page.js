// Runs in the page before the game starts: the saves on IndexedDB, the
// query's level and seed as flags. (Audio: SDL resumes it on the first
// click, touch or key, as browsers require; see DEFAULT_LIBRARY_FUNCS_TO_INCLUDE.)

// The saves folder is an IndexedDB-backed file system, read in before main
// runs (the run dependency holds main back without blocking the page).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/saves');
  FS.mount(IDBFS, {}, '/saves');
  addRunDependency('glacey-saves');
  FS.syncfs(true, function (err) {
    if (err) console.error('glacey: cannot read the saves from IndexedDB: ' + err);
    removeRunDependency('glacey-saves');
  });
});

// The settings store calls this after each atomic replace (and after moving
// a damaged file aside). One sync runs at a time; a request meanwhile runs
// one more afterwards, so the last state always reaches IndexedDB.
(function () {
  var syncing = false, again = false;
  Module['savesSynced'] = 0;
  // True when every save asked for so far is in IndexedDB.
  Module['savesIdle'] = function () { return !syncing && !again; };
  Module['persistFiles'] = function () {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error('glacey: cannot write the saves to IndexedDB: ' + err);
      else Module['savesSynced']++;
      if (again) { again = false; Module['persistFiles'](); }
    });
  };
})();

// ?level=N&seed=S are the desktop's --level and --seed; nothing else is passed on.
Module['arguments'] = [];
(function () {
  var query = new URLSearchParams(window.location.search);
  ['level', 'seed'].forEach(function (key) {
    if (query.has(key)) Module['arguments'].push('--' + key, query.get(key));
  });
})();
