// The page kept for offline play: the service worker keeps this build; when a newer one has been fetched whole,
// the page says so and the player chooses when to switch (a reload would end a running game).
(function () {
  if (!('serviceWorker' in navigator))
    return;
  var notice = document.getElementById('update');
  var switching = false;
  function offer(worker) {
    notice.classList.add('ready');
    document.getElementById('update-now').onclick = function () {
      switching = true;
      worker.postMessage('eggcatch-update');
    };
  }
  navigator.serviceWorker.addEventListener('controllerchange', function () {
    if (switching)
      location.reload();
  });
  function register() {
    navigator.serviceWorker.register('eggcatch-sw.js').then(function (registration) {
      // A first visit has nothing to replace; only a build waiting behind a controlling one is news.
      if (registration.waiting && navigator.serviceWorker.controller)
        offer(registration.waiting);
      registration.addEventListener('updatefound', function () {
        var worker = registration.installing;
        worker.addEventListener('statechange', function () {
          if (worker.state === 'installed' && navigator.serviceWorker.controller)
            offer(worker);
        });
      });
    }, function (error) {
      console.warn('eggcatch: the game cannot be kept for offline play: ' + error);
    });
  }
  // Only once the page has all its files: the worker then keeps the copies the browser has just fetched instead
  // of fetching them a second time (web/progress.js.in tells when).
  if (typeof eggcatchProgress !== 'function' || eggcatchProgress().state === 'running') {
    register();
  } else {
    window.addEventListener('eggcatch-progress', function started(event) {
      if (event.detail.state !== 'running')
        return;
      window.removeEventListener('eggcatch-progress', started);
      register();
    });
  }
})();
