// The page side of the game's persistent data folder, linked with --pre-js into the page build: the
// folder lives in the browser's IndexedDB, loaded before main runs and stored after every save.
(function () {
  'use strict';
  // The engine's data folder is $XDG_DATA_HOME/tessera.
  var home = '/persistent';
  var folder = home + '/tessera';

  var storing = false;
  var again = false;
  function store() {
    // One copy at a time; a write that lands during a copy gets one more copy after it.
    if (storing) {
      again = true;
      return;
    }
    storing = true;
    FS.syncfs(false, function (err) {
      storing = false;
      if (err) console.warn('data folder: cannot store it in the browser: ' + err);
      if (again) {
        again = false;
        store();
      }
    });
  }
  Module.tesseraDataFolder = {
    path: folder,
    store: store,
    // True while a copy to the store is under way or queued (a page about to close can wait for it).
    storing: function () { return storing; }
  };

  Module.preRun = Module.preRun || [];
  if (typeof Module.preRun === 'function') Module.preRun = [Module.preRun];
  Module.preRun.push(function () {
    ENV.XDG_DATA_HOME = home;
    FS.mkdirTree(folder);
    FS.mount(IDBFS, {}, folder);
    // The game reads its save while it boots: main waits for the stored folder.
    addRunDependency('tessera-data-folder');
    FS.syncfs(true, function (err) {
      // A browser that refuses the store (a private window) still plays, from a fresh save.
      if (err) console.warn('data folder: cannot load it from the browser: ' + err);
      removeRunDependency('tessera-data-folder');
    });
  });
})();
