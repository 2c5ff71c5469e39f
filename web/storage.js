// carchase in the browser: the data folder (the save record, the settings, the log) is a folder in
// memory whose files are kept in IndexedDB. It is read back before main() runs, so the game
// restores the player's record as on the desktop; after the game writes a file
// (engine::BrowserStorage) the changed files go back to IndexedDB a moment later, in one
// transaction: restoring the record alone writes it many times in a row.
//
// The database keeps the layout the page used before (one entry per path with its timestamp,
// mode and contents), so a player's earlier progress still loads.
//
// What can go wrong, and what the player is told (through the page's notice, web/shell.html):
// - no IndexedDB (private modes, some embedded browsers), or it will not open or read: the game
//   plays on the folder in memory and the page says once that progress will not be kept;
// - a write that fails (the storage is full, the database was closed under us): retried with a
//   growing pause, the database opened again if it was closed; after a few failures in a row the
//   page says so once. Only a write IndexedDB confirmed counts as stored.
// - the page is hidden or closed: whatever is pending goes out at once, in that same event (the
//   browser lets a transaction begun there finish even as the page goes).
(function () {
  var root = '/persistent';
  var dbName = '/persistent';
  var storeName = 'FILE_DATA';
  var dbVersion = 21;
  var openTimeoutMs = 5000;  // some embedded browsers never answer an open: play without
  var delayMs = 300;         // a burst of writes goes back together
  var retryMs = [1000, 2000, 4000, 8000, 15000];
  var tellAfter = 3;         // failed writes in a row before the player hears of it

  var db = null;
  var stored = {};   // path -> version of the file IndexedDB confirmed holding
  var sending = {};  // path -> version on its way in a transaction not yet complete
  var timer = null;
  var failuresInARow = 0;
  var toldFailure = false;
  var reopening = false;

  // What the page and its test can read: where the progress goes and how the writes went.
  var state = Module.carchaseStorage = {
    mode: 'starting',  // 'indexeddb', or 'memory' when nothing can be kept
    writes: 0,         // transactions IndexedDB confirmed
    failures: 0,       // writes that failed (each retry counts)
    lastError: ''
  };

  function notice(text) {
    if (Module.carchaseNotice) Module.carchaseNotice(text);
  }
  function describe(err) {
    if (!err) return 'unknown error';
    if (err.name === 'QuotaExceededError') return 'the browser\'s storage is full';
    return (err.name ? err.name + ': ' : '') + (err.message || String(err));
  }

  function playInMemory(why) {
    state.mode = 'memory';
    state.lastError = why;
    console.warn('carchase : progress will not be kept in this browser (' + why + ')');
    notice('Progress will not be kept in this browser');
  }

  // The version of a file as this folder holds it: the game replaces a file by renaming a fresh
  // one over it, so the node number tells two writes within one millisecond apart.
  function versionOf(stat) {
    return stat.mtime.getTime() + ':' + stat.size + ':' + stat.ino;
  }

  function openDatabase(done) {
    var finished = false;
    function finish(err, result) {
      if (finished) {
        if (result) result.close();
        return;
      }
      finished = true;
      clearTimeout(timeout);
      done(err, result);
    }
    var factory = null;
    try {
      factory = window.indexedDB || null;
    } catch (e) {
      return done(e);  // some browsers throw on merely reading it where storage is denied
    }
    if (!factory) return done(new Error('this browser has no IndexedDB'));
    var request;
    try {
      request = factory.open(dbName, dbVersion);
    } catch (e) {
      return done(e);
    }
    var timeout = setTimeout(function () { finish(new Error('IndexedDB did not answer')); }, openTimeoutMs);
    request.onupgradeneeded = function () {
      var upgrading = request.result;
      var files = upgrading.objectStoreNames.contains(storeName)
                      ? request.transaction.objectStore(storeName)
                      : upgrading.createObjectStore(storeName);
      if (!files.indexNames.contains('timestamp')) files.createIndex('timestamp', 'timestamp', {unique: false});
    };
    request.onsuccess = function () {
      var opened = request.result;
      // Another page upgrading the database, or the browser closing it: open again when needed.
      opened.onversionchange = function () {
        opened.close();
        if (db === opened) db = null;
      };
      opened.onclose = function () {
        if (db === opened) db = null;
      };
      finish(null, opened);
    };
    request.onerror = function (e) {
      e.preventDefault();
      finish(request.error || new Error('IndexedDB would not open'));
    };
  }

  function makeFolders(path) {
    var parts = path.split('/').filter(Boolean);
    var at = '';
    for (var i = 0; i < parts.length; ++i) {
      at += '/' + parts[i];
      try {
        FS.mkdir(at);
      } catch (e) {
        // already there
      }
    }
  }

  // Every entry of the database, in path order (folders before their files); done(err, entries).
  function readEntries(done) {
    var entries = [];
    var tx;
    try {
      tx = db.transaction(storeName, 'readonly');
      tx.objectStore(storeName).openCursor().onsuccess = function (e) {
        var cursor = e.target.result;
        if (!cursor) return;
        entries.push([String(cursor.key), cursor.value]);
        cursor.continue();
      };
    } catch (e) {
      return done(e);
    }
    tx.onerror = function (e) { e.preventDefault(); };
    tx.onabort = function () { done(tx.error || new Error('the read was cut short')); };
    tx.oncomplete = function () {
      entries.sort(function (a, b) { return a[0] < b[0] ? -1 : 1; });
      done(null, entries);
    };
  }

  // The entries read into the folder in memory.
  function restore(entries) {
    entries.forEach(function (entry) {
      var path = entry[0], value = entry[1] || {};
      if (path.indexOf(root + '/') !== 0) return;
      if (value.contents === undefined) {
        makeFolders(path);
      } else {
        makeFolders(path.substring(0, path.lastIndexOf('/')));
        FS.writeFile(path, new Uint8Array(value.contents));
        var when = value.timestamp instanceof Date ? value.timestamp.getTime() : Date.now();
        FS.utime(path, when, when);
        stored[path] = versionOf(FS.stat(path));
      }
    });
  }

  // The folder as it stands: path -> {stat, folder}.
  function localFiles() {
    var out = {};
    var pending = [root];
    while (pending.length) {
      var folder = pending.pop();
      FS.readdir(folder).forEach(function (name) {
        if (name === '.' || name === '..') return;
        var path = folder + '/' + name;
        var stat = FS.stat(path);
        if (FS.isDir(stat.mode)) {
          out[path] = {stat: stat, folder: true};
          pending.push(path);
        } else if (FS.isFile(stat.mode)) {
          out[path] = {stat: stat, folder: false};
        }
      });
    }
    return out;
  }

  function scheduleRetry() {
    if (timer !== null) return;
    var wait = retryMs[Math.min(failuresInARow - 1, retryMs.length - 1)];
    timer = setTimeout(writeBack, wait);
  }

  function failed(err, paths) {
    paths.forEach(function (p) { delete sending[p]; });
    ++failuresInARow;
    ++state.failures;
    state.lastError = describe(err);
    if (failuresInARow === 1) console.warn('carchase : the saved game could not be stored (' + state.lastError + '); trying again');
    if (failuresInARow >= tellAfter && !toldFailure) {
      toldFailure = true;
      console.error('carchase : the saved game could not be stored: ' + state.lastError);
      notice('Progress could not be saved in this browser: ' + state.lastError);
    }
    if (err && err.name === 'InvalidStateError') db = null;  // closed under us: open it again
    scheduleRetry();
  }

  // Sends whatever changed since IndexedDB last confirmed it, in one transaction begun here and
  // now (so a page that is closing still gets it out).
  function writeBack() {
    clearTimeout(timer);
    timer = null;
    if (state.mode !== 'indexeddb') return;
    if (!db) {
      if (reopening) return;
      reopening = true;
      openDatabase(function (err, opened) {
        reopening = false;
        if (err) return failed(err, []);
        // What the database held may be gone with the old connection (site data cleared): the
        // whole folder goes out again.
        db = opened;
        stored = {};
        sending = {};
        writeBack();
      });
      return;
    }
    var local;
    try {
      local = localFiles();
    } catch (e) {
      return failed(e, []);
    }
    var puts = [], removals = [];
    Object.keys(local).forEach(function (path) {
      var entry = local[path];
      var version = entry.folder ? 'folder' : versionOf(entry.stat);
      var known = sending[path] !== undefined ? sending[path] : stored[path];
      if (known !== version) puts.push([path, version, entry]);
    });
    Object.keys(stored).forEach(function (path) {
      if (!local[path] && sending[path] !== null) removals.push(path);
    });
    if (!puts.length && !removals.length) return;
    var paths = puts.map(function (p) { return p[0]; }).concat(removals);
    var tx;
    try {
      tx = db.transaction(storeName, 'readwrite');
      var files = tx.objectStore(storeName);
      puts.forEach(function (p) {
        var entry = p[2];
        var value = {timestamp: entry.stat.mtime, mode: entry.stat.mode};
        if (!entry.folder) value.contents = FS.readFile(p[0]);
        files.put(value, p[0]);
        sending[p[0]] = p[1];
      });
      removals.forEach(function (path) {
        files.delete(path);
        sending[path] = null;
      });
    } catch (e) {
      if (tx) {
        try { tx.abort(); } catch (ignored) { /* already over */ }
      }
      return failed(e, paths);
    }
    tx.onerror = function (e) { e.preventDefault(); };  // reported once, by onabort
    tx.onabort = function () { failed(tx.error, paths); };
    tx.oncomplete = function () {
      puts.forEach(function (p) {
        if (sending[p[0]] === p[1]) delete sending[p[0]];
        stored[p[0]] = p[1];
      });
      removals.forEach(function (path) {
        if (sending[path] === null) delete sending[path];
        delete stored[path];
      });
      ++state.writes;
      Module.carchaseStoredWrites = state.writes;
      if (failuresInARow > 0) console.log('carchase : the saved game is stored again');
      failuresInARow = 0;
      toldFailure = false;
    };
    if (tx.commit) tx.commit();  // no more requests: let it go at once
  }

  Module.carchaseStorageChanged = function () {
    if (state.mode !== 'indexeddb') return;
    if (timer === null) timer = setTimeout(writeBack, delayMs);
  };

  // A phone may close a tab in the background without warning: send what is pending now.
  function now() {
    if (state.mode === 'indexeddb') writeBack();
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') now();
  });
  window.addEventListener('pagehide', now);

  // The database is opened and read as soon as this script runs, while the program is still
  // coming; the folder is filled from it just before main() (the game reads its record at once).
  var reading = {done: false, err: null, entries: null, then: null};
  function readDone(err, entries) {
    reading.done = true;
    reading.err = err;
    reading.entries = entries;
    if (reading.then) reading.then();
  }
  openDatabase(function (err, opened) {
    if (err) return readDone({opening: err});
    db = opened;
    readEntries(readDone);
  });

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    ENV.XDG_DATA_HOME = root;  // the game's data folder becomes /persistent/carchase
    FS.mkdir(root);
    function start() {
      var err = reading.err;
      if (err && err.opening) {
        playInMemory(describe(err.opening));
        return;
      }
      try {
        if (!err) restore(reading.entries);
      } catch (e) {
        err = e;
      }
      if (err) {
        // What IndexedDB holds stays as it is: writing this fresh folder over it would lose it.
        if (db) db.close();
        db = null;
        stored = {};
        playInMemory('the saved game could not be read back: ' + describe(err));
        return;
      }
      state.mode = 'indexeddb';
      if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
    }
    if (reading.done) {
      start();
      return;
    }
    addRunDependency('carchase-storage');
    reading.then = function () {
      start();
      removeRunDependency('carchase-storage');
    };
  });
})();
