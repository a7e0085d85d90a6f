// The game without a keyboard: the page's controls, a pinch on the picture and the phone's own keyboard for a
// name all become the keys the game reads, given to SDL as the browser's key events are, so the game, its
// recordings and its replays see nothing but keys. Besides: the screen kept on while a game runs, and the buzz
// of a console button going down, which the player may switch off.
(function () {
  // The browser's key codes SDL reads, by the key's name; the numpad's keys say where they lie.
  var keyCodes = { Escape: 27, Enter: 13, Space: 32, ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40,
                   F1: 112, F2: 113, F3: 114, F4: 115, NumpadAdd: 107, NumpadSubtract: 109, Backspace: 8 };
  var keyNames = { Space: ' ', NumpadAdd: '+', NumpadSubtract: '-' };
  function keyCodeOf(code) {
    if (/^Key[A-Z]$/.test(code) || /^Digit[0-9]$/.test(code))
      return code.charCodeAt(code.length - 1);
    return keyCodes[code];
  }
  function sendKey(type, code) {
    var event = new KeyboardEvent(type, { code: code, key: keyNames[code] || code.replace(/^(Key|Digit)/, ''),
                                          location: /^Numpad/.test(code) ? 3 : 0, bubbles: true,
                                          cancelable: true });
    var keyCode = keyCodeOf(code);
    Object.defineProperty(event, 'keyCode', { get: function () { return keyCode; } });
    Object.defineProperty(event, 'which', { get: function () { return keyCode; } });
    window.dispatchEvent(event);
  }

  function gameState() {
    return typeof Module === 'object' && Module.eggcatchState ? Module.eggcatchState() : null;
  }
  // Resolves once the game has run the given number of ticks more, so a key is seen however briefly it was
  // touched, and a release between two letters is seen too; a game that does not tick (a box is up) is not
  // waited for long.
  function afterTicks(count) {
    var start = gameState(), began = performance.now();
    return new Promise(function (resolve) {
      (function check() {
        var now = gameState();
        if (!start || !now || now.ticks >= start.ticks + count || performance.now() - began > 1500)
          resolve();
        else
          setTimeout(check, 10);
      })();
    });
  }
  // Key taps one after another: down for two ticks, then up for two.
  var taps = Promise.resolve();
  function tap(code) {
    taps = taps.then(function () {
      sendKey('keydown', code);
      return afterTicks(2);
    }).then(function () {
      sendKey('keyup', code);
      return afterTicks(2);
    });
  }

  // The controls hold their key while the finger stays, and at least long enough for the game to see it.
  document.querySelectorAll('#controls button[data-key]').forEach(function (button) {
    var code = button.dataset.key, seen = null;
    function release() {
      if (!seen)
        return;
      seen.then(function () {
        sendKey('keyup', code);
        button.classList.remove('held');
      });
      seen = null;
    }
    button.addEventListener('pointerdown', function (event) {
      event.preventDefault();
      if (seen)
        return;
      button.setPointerCapture(event.pointerId);
      button.classList.add('held');
      sendKey('keydown', code);
      seen = afterTicks(2);
    });
    button.addEventListener('pointerup', release);
    button.addEventListener('pointercancel', release);
  });

  // Two fingers on the picture moving apart bring the console nearer, moving together take it farther: one zoom
  // step for each clear change of their distance.
  var pinch = null;
  function spread(touches) {
    return Math.hypot(touches[0].clientX - touches[1].clientX, touches[0].clientY - touches[1].clientY);
  }
  canvas.addEventListener('touchstart', function (event) {
    if (event.touches.length === 2)
      pinch = spread(event.touches);
  }, { passive: true });
  canvas.addEventListener('touchmove', function (event) {
    if (pinch === null || event.touches.length !== 2)
      return;
    var now = spread(event.touches);
    if (now > pinch * 1.3 || now < pinch / 1.3) {
      tap(now > pinch ? 'NumpadAdd' : 'NumpadSubtract');
      pinch = now;
    }
  }, { passive: true });
  canvas.addEventListener('touchend', function (event) {
    if (event.touches.length < 2)
      pinch = null;
  }, { passive: true });

  // A name from the phone's keyboard: what the field holds is kept as the game's letters and digits, and each
  // change reaches the game as Backspaces and key taps (phone keyboards send words and corrections, not keys).
  var nameBox = document.getElementById('name-box'), nameField = document.getElementById('name');
  var typed = '';
  nameField.addEventListener('input', function (event) {
    var wanted = nameField.value.toUpperCase().replace(/[^A-Z0-9]/g, '').slice(0, 6);
    var kept = 0;
    while (kept < typed.length && kept < wanted.length && typed[kept] === wanted[kept])
      ++kept;
    for (var i = typed.length; i > kept; --i)
      tap('Backspace');
    for (var j = kept; j < wanted.length; ++j)
      tap(/[0-9]/.test(wanted[j]) ? 'Digit' + wanted[j] : 'Key' + wanted[j]);
    typed = wanted;
    if (!event.isComposing && nameField.value !== wanted)
      nameField.value = wanted;
  });
  // The field's own key events stay in the field: the game hears its letters through the taps above only.
  ['keydown', 'keyup', 'keypress'].forEach(function (type) {
    nameField.addEventListener(type, function (event) { event.stopPropagation(); });
  });
  // A phone opens its keyboard for a field focused during a tap, not for one focused from a timer: while a name
  // is asked for, the lift of any finger on the page (a control, the picture) focuses the field within its own
  // gesture.
  ['pointerup', 'touchend'].forEach(function (gesture) {
    window.addEventListener(gesture, function () {
      if (askingName && document.activeElement !== nameField)
        nameField.focus();
    }, true);
  });
  // Done, or the phone keyboard's own Enter, ends the name.
  function nameDone(event) {
    event.preventDefault();
    if (!askingName)
      return;
    tap('Enter');
    nameField.blur();
  }
  nameBox.addEventListener('submit', nameDone);
  document.getElementById('name-done').addEventListener('click', nameDone);

  // Following the game: the name field while a name is asked for, the screen kept on while a game runs.
  var NameEntry = 6, Play = 2, wakeLock = null, askingName = false;
  setInterval(function () {
    var state = gameState();
    var naming = !!state && state.gameState === NameEntry && eggcatchTouchScreen;
    if (naming !== askingName) {
      askingName = naming;
      nameBox.classList.toggle('open', naming);
      typed = '';
      nameField.value = '';
      if (naming)
        nameField.focus();
      else
        nameField.blur();
    }
    var playing = !!state && state.gameState === Play && document.visibilityState === 'visible';
    if (playing && !wakeLock && navigator.wakeLock) {
      wakeLock = 'asked';
      navigator.wakeLock.request('screen').then(function (lock) {
        wakeLock = lock;
        lock.addEventListener('release', function () { wakeLock = null; });
      }, function () { wakeLock = null; });
    } else if (!playing && wakeLock && wakeLock !== 'asked') {
      wakeLock.release();
    }
  }, 100);

  var vibrate = document.getElementById('vibrate');
  vibrate.checked = localStorage.getItem('eggcatch-vibrate') !== 'off';
  vibrate.addEventListener('change', function () {
    localStorage.setItem('eggcatch-vibrate', vibrate.checked ? 'on' : 'off');
  });
  window.eggcatchVibrate = function (milliseconds) {
    if (vibrate.checked && navigator.vibrate)
      navigator.vibrate(milliseconds);
  };
})();
