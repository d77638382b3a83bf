// Runs inside the game's module, before its main. The content and the fonts come in the package
// (/game); the progress lives on IndexedDB, mounted at /data and read in before the game starts.
// One tab at a time keeps the progress (a lock the browser holds for it); any other tab plays on
// what was stored and writes nothing back (the game tells the player). The page (page.js) shows
// what busgame.say says.
var busgame = (Module.busgame = Module.busgame || {});
busgame.backPresses = 0;
busgame.hiddenCount = 0;
busgame.owner = true;
busgame.storage = true;
busgame.say = busgame.say || function (text) { console.log("page: " + text); };

Module.preRun = [].concat(Module.preRun || []);
Module.preRun.push(function () {
  ENV.BUSGAME_CONTENT_DIR = "/game/data";
  ENV.BUSGAME_FONT_DIR = "/game/fonts";
  if (typeof window === "undefined") return; // under node: the tests' own folders

  var cannotKeep = function (why) {
    if (!busgame.storage) return;
    busgame.storage = false;
    console.log("page: progress cannot be kept: " + why);  // the game says so on screen
  };

  // The lock first: a tab that cannot have it must not write what it reads.
  addRunDependency("busgame-lock");
  var locked = function (owner) {
    busgame.owner = owner;
    console.log("page: " + (owner ? "this tab keeps the progress" : "another tab keeps the progress"));
    if (performance.mark) performance.mark("busgame:the tab's lock answered");
    removeRunDependency("busgame-lock");
  };
  if (busgame.lockAnswer) {
    busgame.lockAnswer.then(locked);  // asked for by the page (page.js) as it began
  } else if (navigator.locks && navigator.locks.request) {
    navigator.locks
      .request("busgame-progress", { ifAvailable: true }, function (lock) {
        locked(!!lock);
        // Held until the tab goes.
        return lock ? new Promise(function () {}) : null;
      })
      .catch(function () { locked(true); });
  } else {
    locked(true); // an old browser: the last tab to save wins, and each save is whole
  }

  mendIdbfs();
  FS.mkdir("/data");
  try {
    if (typeof indexedDB === "undefined" || !indexedDB) throw new Error("IndexedDB is missing");
    FS.mount(IDBFS, {}, "/data");
  } catch (e) {
    cannotKeep(String(e && e.message ? e.message : e));
    return;
  }
  addRunDependency("busgame-storage");
  FS.syncfs(true, function (err) {
    if (err) cannotKeep(String(err && err.message ? err.message : err));
    if (performance.mark) performance.mark("busgame:the stored progress read");
    removeRunDependency("busgame-storage");
  });

  // Out to IndexedDB after each save: one transaction holds the whole folder as it stands between
  // two frames, so a tab killed while it runs leaves the stored folder as it was before.
  var syncing = false, again = false, lastError = null;
  var sync = function () {
    if (!busgame.owner || !busgame.storage) return;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) {
        if (String(err) !== lastError) console.log("page: progress could not be stored: " + err);
        // The game tells the player, once (web_platform.cpp); IndexedDB keeps what it had.
        if (busgame.storeFailure === undefined) busgame.storeFailure = String(err && err.name ? err.name : err);
        lastError = String(err);
      } else {
        if (lastError !== null) console.log("page: progress is stored again");
        lastError = null;
        busgame.syncs = (busgame.syncs | 0) + 1;
      }
      if (again) { again = false; sync(); }
    });
  };
  Module.busgameSync = sync;
  var leaving = function () {
    if (document.visibilityState === "hidden") busgame.hiddenCount++;
    sync();
  };
  document.addEventListener("visibilitychange", leaving);
  window.addEventListener("pagehide", sync);
});

// IDBFS as emscripten ships it reads its errors from `this` (nothing, in its arrow functions) and
// never hears of a transaction the browser aborts (a full disk aborts at the commit): either way a
// sync never called back, and every later one waited on it. Here each ends in one callback with the
// browser's own error; a connection the browser closes is opened afresh by the next sync.
function mendIdbfs() {
  var once = function (callback) {
    var called = false;
    return function (err, value) {
      if (called) return;
      called = true;
      callback(err, value);
    };
  };
  var refused = function (error, what) { return error || new Error(what); };
  IDBFS.getDB = function (name, callback) {
    callback = once(callback);
    if (IDBFS.dbs[name]) return callback(null, IDBFS.dbs[name]);
    var req;
    try {
      req = IDBFS.indexedDB().open(name, IDBFS.DB_VERSION);
    } catch (e) {
      return callback(e);
    }
    if (!req) return callback(new Error("IndexedDB cannot be opened"));
    req.onupgradeneeded = function (e) {
      var db = e.target.result, transaction = e.target.transaction;
      var store = db.objectStoreNames.contains(IDBFS.DB_STORE_NAME)
        ? transaction.objectStore(IDBFS.DB_STORE_NAME) : db.createObjectStore(IDBFS.DB_STORE_NAME);
      if (!store.indexNames.contains("timestamp")) store.createIndex("timestamp", "timestamp", { unique: false });
    };
    req.onsuccess = function () {
      var db = req.result;
      IDBFS.dbs[name] = db;
      db.onclose = function () { if (IDBFS.dbs[name] === db) delete IDBFS.dbs[name]; };
      db.onversionchange = function () { db.close(); if (IDBFS.dbs[name] === db) delete IDBFS.dbs[name]; };
      callback(null, db);
    };
    req.onerror = function (e) {
      if (e && e.preventDefault) e.preventDefault();
      callback(refused(req.error, "IndexedDB refused to open"));
    };
    req.onblocked = function () { callback(new Error("IndexedDB is held by an older page")); };
  };
  IDBFS.getRemoteSet = function (mount, callback) {
    callback = once(callback);
    IDBFS.getDB(mount.mountpoint, function (err, db) {
      if (err) return callback(err);
      var entries = {};
      try {
        var transaction = db.transaction([IDBFS.DB_STORE_NAME], "readonly");
        transaction.onerror = function (e) {
          if (e && e.preventDefault) e.preventDefault();
          callback(refused(transaction.error || (e && e.target && e.target.error), "IndexedDB could not be read"));
        };
        transaction.onabort = function () { callback(refused(transaction.error, "IndexedDB's reading was cut off")); };
        transaction.objectStore(IDBFS.DB_STORE_NAME).index("timestamp").openKeyCursor().onsuccess = function (e) {
          var cursor = e.target.result;
          if (!cursor) return callback(null, { type: "remote", db: db, entries: entries });
          entries[cursor.primaryKey] = { timestamp: cursor.key };
          cursor.continue();
        };
      } catch (e) {
        delete IDBFS.dbs[mount.mountpoint];  // a closed connection: the next sync opens another
        callback(e);
      }
    });
  };
  // One transaction for the whole change, so that it lands whole or not at all; done once it has
  // committed (or the browser says why not).
  IDBFS.reconcile = function (src, dst, callback) {
    callback = once(callback);
    var create = Object.keys(src.entries).filter(function (key) {
      var e2 = dst.entries[key];
      return !e2 || src.entries[key].timestamp.getTime() !== e2.timestamp.getTime();
    });
    var remove = Object.keys(dst.entries).filter(function (key) { return !src.entries[key]; });
    if (!create.length && !remove.length) return callback(null);
    var db = src.type === "remote" ? src.db : dst.db;
    var transaction, store;
    try {
      transaction = db.transaction([IDBFS.DB_STORE_NAME], "readwrite");
      store = transaction.objectStore(IDBFS.DB_STORE_NAME);
    } catch (e) {
      return callback(e);
    }
    var failed = null;
    var fail = function (err) {
      if (failed) return;
      failed = err || new Error("IndexedDB refused a change");
      try { transaction.abort(); } catch (e) {}
    };
    transaction.onerror = function (e) {
      if (e && e.preventDefault) e.preventDefault();
      fail(e && e.target && e.target.error);
    };
    // The browser's own reason (a full disk) before that of the requests it cut off.
    transaction.onabort = function () { callback(transaction.error || failed || new Error("IndexedDB's change was cut off")); };
    transaction.oncomplete = function () { callback(failed); };
    var step = function (err) { if (err) fail(err); };
    create.sort().forEach(function (path) {
      if (failed) return;
      if (dst.type === "local") {
        IDBFS.loadRemoteEntry(store, path, function (err, entry) {
          if (err) return fail(err);
          IDBFS.storeLocalEntry(path, entry, step);
        });
      } else {
        // Gone since the sync began: the change that took it asked for the next sync.
        if (!FS.analyzePath(path).exists) return;
        IDBFS.loadLocalEntry(path, function (err, entry) {
          if (err) return fail(err);
          IDBFS.storeRemoteEntry(store, path, entry, step);
        });
      }
    });
    remove.sort().reverse().forEach(function (path) {
      if (failed) return;
      if (dst.type === "local") IDBFS.removeLocalEntry(path, step);
      else IDBFS.removeRemoteEntry(store, path, step);
    });
  };
}
