// The program's end reaches the page: main returns only after many sleeps through Asyncify, long after
// Emscripten's start-up took main's first return (at its first sleep) for one that keeps the program running,
// so the page waits for Asyncify to finish and then ends the program as a return from main does; the page's
// onExit then says so instead of leaving a still picture.
Module.postRun = Module.postRun || [];
Module.postRun.push(function () {
  Asyncify.whenDone().then(function (code) {
    try {
      exit(code);
    } catch (e) {
      // Ending the program unwinds the caller by throwing; nothing waits here for that.
      if (!(e instanceof ExitStatus))
        throw e;
    }
  });
});
