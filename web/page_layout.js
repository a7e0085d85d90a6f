// The page's layout on phones and tablets, set before the program makes its window: the canvas takes the whole
// width (upright) or height (sideways) in the picture's shape, the controls the rest of the screen, and a turn
// of the device lays it out again. The program's window follows the canvas's size (SDL reads it at each resize,
// after this has set it), and draws at the screen's pixel density. Desktops keep the canvas the program sizes.
var eggcatchTouchScreen = navigator.maxTouchPoints > 0 || matchMedia('(any-pointer: coarse)').matches;
(function () {
  // The console and its backdrop are made for a 4 : 3 picture.
  var pictureShape = 4 / 3;
  function layOut() {
    var width = window.innerWidth, height = window.innerHeight;
    var compact = eggcatchTouchScreen || Math.min(width, height) < 600;
    var sideways = width > height;
    document.body.classList.toggle('touch', eggcatchTouchScreen);
    document.body.classList.toggle('compact', compact);
    document.body.classList.toggle('sideways', compact && sideways);
    if (!compact)
      return;
    var canvasWidth = sideways ? Math.floor(height * pictureShape) : width;
    if (canvasWidth > width)
      canvasWidth = width;
    var canvasHeight = Math.floor(canvasWidth / pictureShape);
    if (canvasHeight > height) {
      canvasHeight = height;
      canvasWidth = Math.floor(height * pictureShape);
    }
    canvas.style.width = canvasWidth + 'px';
    canvas.style.height = canvasHeight + 'px';
  }
  window.addEventListener('resize', layOut);
  layOut();

  var keys = document.getElementById('keys');
  document.getElementById('keys-button').addEventListener('click', function () { keys.classList.add('open'); });
  document.getElementById('keys-close').addEventListener('click', function () { keys.classList.remove('open'); });
})();
