// The page's side of the program's files, run before the program starts: the player's folder /eggcatch lives
// in the browser's IndexedDB (read in first, written back after each save), the media files come preloaded in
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

// Saves come in bursts (the six tables at once) while a write-back takes a while, so one runs at a time and a
// save during it asks for one more afterwards. Module.eggcatchKept counts the finished write-backs.
var eggcatchWriteBack = { running: false, again: false };
function eggcatchKeepSavedFiles() {
  if (eggcatchWriteBack.running) {
    eggcatchWriteBack.again = true;
    return;
  }
  eggcatchWriteBack.running = true;
  FS.syncfs(false, function (error) {
    if (error)
      console.warn('eggcatch: a save could not be written to the browser\'s storage: ' + error);
    eggcatchWriteBack.running = false;
    Module.eggcatchKept = (Module.eggcatchKept || 0) + 1;
    if (eggcatchWriteBack.again) {
      eggcatchWriteBack.again = false;
      eggcatchKeepSavedFiles();
    }
  });
}

// The game's state as the program wrote it after its last tick (--state-out), or null before the first.
Module.eggcatchState = function () {
  try {
    return JSON.parse(FS.readFile('/tmp/state.json', { encoding: 'utf8' }));
  } catch (e) {
    return null;
  }
};
