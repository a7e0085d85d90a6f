// Sound from the first gesture: a browser lets a page's audio context run only after a user activation, which a
// finger brings as it lifts (touchend, pointerup), a click or a key brings, but a touchstart or a cancelled
// pointerdown does not. Every such gesture anywhere on the page (the picture, the page's controls, a box drawn on
// the canvas) asks SDL's audio context to resume until it runs, as a refused or interrupted one may run at the
// next; the page says in words when sound is waiting for a tap or cannot start. The game's rules and replays keep
// their own sound clock, whatever the context does.
(function () {
  var soundLine = document.getElementById('sound');
  function audioContext() {
    return Module.SDL2 && Module.SDL2.audioContext;
  }
  function say(text) {
    soundLine.textContent = text;
    soundLine.hidden = !text;
  }
  function tell() {
    var context = audioContext();
    if (!context)
      return;
    if (context.state === 'running')
      say('');
    else if (context.state === 'closed')
      say('The sound has stopped and cannot start again in this page.');
    else
      say('Sound starts with your first tap, click or key.');
  }
  // A resume that neither runs nor fails within a few seconds (a browser without a sound device keeps its
  // context waiting) is told as such; the next gesture asks once more.
  var waiting = null;
  function tryToStart() {
    var context = audioContext();
    if (!context || context.state === 'running' || context.state === 'closed')
      return;
    context.resume().then(tell, function (error) {
      say('The browser did not let the sound start (' + error.message + '); tap again to try once more.');
    });
    clearTimeout(waiting);
    waiting = setTimeout(function () {
      if (context.state !== 'running')
        say('The sound could not start: the browser has found no way to play it here. Tap again to try once more.');
    }, 3000);
  }
  ['touchend', 'pointerup', 'click', 'keydown'].forEach(function (gesture) {
    window.addEventListener(gesture, tryToStart, true);
  });
  if (typeof AudioContext === 'undefined' && typeof webkitAudioContext === 'undefined') {
    say('This browser gives the page no sound.');
    return;
  }
  // SDL makes its context when the program opens its sound device, a little after the start.
  var watch = setInterval(function () {
    var context = audioContext();
    if (!context)
      return;
    clearInterval(watch);
    context.addEventListener('statechange', tell);
    tell();
  }, 250);
})();
