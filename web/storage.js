// The page's side of the program's files, run before the program starts: the player's folder /eggcatch lives
// in the browser's IndexedDB (read in first, each file written back after its save), the media files come preloaded in
// /media, and a key script given to the page waits in /tmp for --replay.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.EGGCATCH_MEDIA = '/media/';
  // The program hands the page its turn in its own waits; SDL's extra yield after every frame would be one more
  // sleep through Asyncify on a path that is not built to sleep.
  ENV.SDL_EMSCRIPTEN_ASYNCIFY = '0';
  FS.mkdir('/eggcatch');
  FS.mount(IDBFS, {}, '/eggcatch');
  addRunDependency('eggcatch-storage');
  FS.syncfs(true, function (error) {
    if (error)
      console.warn('eggcatch: the saved settings and scores could not be read: ' + error);
    removeRunDependency('eggcatch-storage');
  });
  if (Module.eggcatchReplay !== undefined)
    FS.writeFile('/tmp/replay.txt', Module.eggcatchReplay);
});

// Each save hands on the one file it wrote, in the order of the saves: a write-back of the whole folder would put
// this tab's older copies of the files another tab saved meanwhile over theirs. Module.eggcatchKept counts the
// files handed on; eggcatchStored is the last of them, done once it has reached IndexedDB.
var eggcatchStored = Promise.resolve();
function eggcatchKeepSavedFile(path) {
  eggcatchStored = eggcatchStored.then(function () {
    return new Promise(function (done) {
      function failed(error) {
        console.warn('eggcatch: ' + path + ' could not be written to the browser\'s storage: ' + error);
        done();
      }
      IDBFS.getDB('/eggcatch', function (error, db) {
        if (error)
          return failed(error);
        IDBFS.loadLocalEntry(path, function (error, entry) {
          if (error)
            return failed(error);
          var transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
          transaction.oncomplete = function () {
            Module.eggcatchKept = (Module.eggcatchKept || 0) + 1;
            done();
          };
          transaction.onabort = function () { failed(transaction.error); };
          IDBFS.storeRemoteEntry(transaction.objectStore(IDBFS.DB_STORE_NAME), path, entry, function () {});
        });
      });
    });
  });
}

// The high-score tables' lock across the tabs of one profile (Web Locks): a save reads its table, adds its
// entries and writes it while holding it. The table's copy in IndexedDB is read in first, since another tab may
// have saved it after this one started; the lock goes once this tab's own save has reached IndexedDB. A browser
// without Web Locks still reads the stored copy in.
var eggcatchTablesRelease = null;
function eggcatchReadStoredFile(path, done) {
  IDBFS.getDB('/eggcatch', function (error, db) {
    if (error)
      return done();
    var store = db.transaction([IDBFS.DB_STORE_NAME], 'readonly').objectStore(IDBFS.DB_STORE_NAME);
    IDBFS.loadRemoteEntry(store, path, function (error, entry) {
      if (error || !entry)
        return done();
      IDBFS.storeLocalEntry(path, entry, function () { done(); });
    });
  });
}
function eggcatchLockTables(path, done) {
  if (!navigator.locks)
    return eggcatchReadStoredFile(path, function () { done(true); });
  navigator.locks.request('eggcatch-tables', function () {
    return new Promise(function (release) {
      eggcatchTablesRelease = release;
      eggcatchReadStoredFile(path, function () { done(true); });
    });
  }).catch(function (error) {
    console.warn('eggcatch: the tables\' lock was refused: ' + error);
    done(false);
  });
}
function eggcatchUnlockTables() {
  var release = eggcatchTablesRelease;
  eggcatchTablesRelease = null;
  if (release)
    eggcatchStored.then(release);
}

// The game's state as the program wrote it after its last tick (--state-out), or null before the first.
Module.eggcatchState = function () {
  try {
    return JSON.parse(FS.readFile('/tmp/state.json', { encoding: 'utf8' }));
  } catch (e) {
    return null;
  }
};
