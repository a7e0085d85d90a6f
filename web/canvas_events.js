// The canvas's input stays with the program's window: Emscripten drops every event handler on a canvas when a GL
// context of that canvas is deleted (the loading text's renderer goes, a device is made again), which would leave
// SDL's window without the canvas's mouse, wheel and touch events for the rest of the run. SDL's window adds and
// removes its own handlers itself.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var removeAll = JSEvents.removeAllHandlersOnTarget;
  JSEvents.removeAllHandlersOnTarget = function (target) {
    if (target !== Module.canvas)
      removeAll.apply(this, arguments);
  };
});
