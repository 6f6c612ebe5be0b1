// The page side of the game's sound, linked with --pre-js into the page build. Browsers let sound start only
// in answer to a gesture, and a touch counts from its end (touchstart does not): every touch, click or key
// resumes the sound device's audio context until it runs. Before that the game plays silent.
(function () {
  'use strict';
  if (typeof window === 'undefined') return;
  var gestures = ['touchend', 'pointerup', 'mousedown', 'keydown'];
  function stopListening() {
    gestures.forEach(function (type) {
      window.removeEventListener(type, resume, true);
    });
  }
  function resume() {
    var context = Module.SDL2 && Module.SDL2.audioContext;
    // A touch before the sound device opened: the next one resumes it.
    if (!context) return;
    if (context.state === 'running') stopListening();
    else context.resume().then(function () {
      if (context.state === 'running') stopListening();
    }, function () {});
  }
  gestures.forEach(function (type) {
    window.addEventListener(type, resume, true);
  });
})();
