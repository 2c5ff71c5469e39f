// carchase in the browser: the data folder (the save record, the settings, the log) lives in
// IndexedDB. It is mounted and read back before main() runs, so the game restores the player's
// record as on the desktop; after the game writes a file (engine::BrowserStorage) the folder is
// written back a moment later, once: restoring the record alone writes it many times in a row.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var root = '/persistent';
  ENV.XDG_DATA_HOME = root; // the game's data folder becomes /persistent/carchase
  FS.mkdir(root);
  FS.mount(IDBFS, {}, root);
  addRunDependency('carchase-storage');
  FS.syncfs(true, function (err) {
    if (err) console.error('carchase : the saved game could not be read back: ' + err);
    removeRunDependency('carchase-storage');
  });
});

(function () {
  var delayMs = 300;
  var timer = null;
  var writing = false;
  var again = false;
  function writeBack() {
    timer = null;
    if (writing) { again = true; return; }
    writing = true;
    FS.syncfs(false, function (err) {
      writing = false;
      if (err) console.error('carchase : the saved game could not be stored: ' + err);
      Module.carchaseStoredWrites = (Module.carchaseStoredWrites || 0) + 1;
      if (again) { again = false; Module.carchaseStorageChanged(); }
    });
  }
  Module.carchaseStorageChanged = function () {
    if (timer === null) timer = setTimeout(writeBack, delayMs);
  };
  // A phone may close a tab in the background without warning: write back what is pending.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && timer !== null) { clearTimeout(timer); writeBack(); }
  });
})();
