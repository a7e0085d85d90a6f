// The page-side functions the program calls (saves kept, the tables' lock, file problems said, a console button's buzz, the wait for the next event),
// with the parts of Emscripten's runtime the page needs kept in: the audio context resumed on the first key, click
// or touch (SDL's Web Audio output relies on it) and the environment the page fills before the program starts.
mergeInto(LibraryManager.library, {
  eggcatch_keep_saved_file__deps: ['$autoResumeAudioContext', '$dynCall', '$ENV', '$IDBFS'],
  eggcatch_keep_saved_file: function (path) {
    eggcatchKeepSavedFile(UTF8ToString(path));
  },
  // The high-score tables' lock (platform/stdio/tables_lock_web.cpp): the program waits until it is held and
  // the table's stored copy read in; 1 when held.
  eggcatch_lock_tables: function (path) {
    var name = UTF8ToString(path);
    return Asyncify.handleSleep(function (wakeUp) {
      eggcatchLockTables(name, function (held) { wakeUp(held ? 1 : 0); });
    });
  },
  eggcatch_unlock_tables: function () {
    eggcatchUnlockTables();
  },
  // A problem with the player's files, said on the page's status line while the game goes on.
  eggcatch_show_file_notice: function (text) {
    var line = document.getElementById('status');
    if (line)
      line.textContent = UTF8ToString(text);
  },
  // The program's wait for its next event (platform/win32/sdl/event_wait_web.cpp): a sleep that the first event
  // the page hands SDL ends at once. The wake is run once the event's handler has returned, as a sleeping
  // program may only go on from the page's own code.
  eggcatch_sleep_until_woken__deps: ['$callUserCallback'],
  eggcatch_sleep_until_woken: function (milliseconds) {
    Asyncify.handleSleep(function (wakeUp) {
      {{{ runtimeKeepalivePush() }}}
      var timer;
      function wake() {
        if (Module.eggcatchWake !== wake)
          return;
        Module.eggcatchWake = null;
        clearTimeout(timer);
        {{{ runtimeKeepalivePop() }}}
        callUserCallback(wakeUp);
      }
      Module.eggcatchWake = wake;
      timer = setTimeout(wake, milliseconds);
    });
  },
  eggcatch_wake: function () {
    if (Module.eggcatchWake)
      queueMicrotask(Module.eggcatchWake);
  },
  // The page tells a touch screen (web/page_layout.js), for whose fingers the modal boxes are laid out.
  eggcatch_touch_screen: function () {
    return typeof eggcatchTouchScreen !== 'undefined' && eggcatchTouchScreen ? 1 : 0;
  },
  // The page decides whether the phone buzzes (its player may have switched it off).
  eggcatch_vibrate: function (milliseconds) {
    if (typeof eggcatchVibrate === 'function')
      eggcatchVibrate(milliseconds);
  }
});
