// The page-side functions the program calls, with the parts of Emscripten's runtime the page needs kept in:
// the audio context resumed on the first key or click (SDL's Web Audio output relies on it) and the
// environment the page fills before the program starts.
mergeInto(LibraryManager.library, {
  eggcatch_keep_saved_files__deps: ['$autoResumeAudioContext', '$dynCall', '$ENV', '$IDBFS'],
  eggcatch_keep_saved_files: function () {
    eggcatchKeepSavedFiles();
  }
});
