// The page-side functions the program calls (saves kept, a console button's buzz), with the parts of
// Emscripten's runtime the page needs kept in: the audio context resumed on the first key, click or touch (SDL's
// Web Audio output relies on it) and the environment the page fills before the program starts.
mergeInto(LibraryManager.library, {
  eggcatch_keep_saved_files__deps: ['$autoResumeAudioContext', '$dynCall', '$ENV', '$IDBFS'],
  eggcatch_keep_saved_files: function () {
    eggcatchKeepSavedFiles();
  },
  // The page decides whether the phone buzzes (its player may have switched it off).
  eggcatch_vibrate: function (milliseconds) {
    if (typeof eggcatchVibrate === 'function')
      eggcatchVibrate(milliseconds);
  }
});
