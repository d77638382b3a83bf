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
    removeRunDependency("busgame-lock");
  };
  if (navigator.locks && navigator.locks.request) {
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
        if (lastError === null) busgame.say("Progress cannot be stored: the browser refused (is its storage full?).");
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
