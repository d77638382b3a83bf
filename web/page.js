// The page around the game: the canvas over the whole viewport, the game's command line, the first
// tap (full screen, landscape, motion permission), tilt, the back gesture, and notes to the player.
// The game's own module (busgame.js, with pre.js inside) loads after this.
"use strict";
(function () {
  // A phone's frame stays cheap: the canvas never has more than this many pixels per CSS pixel.
  var kMaxPixelRatio = 1.5;
  var standardGravity = 9.80665;

  var ratio = Object.getOwnPropertyDescriptor(window, "devicePixelRatio") ||
              Object.getOwnPropertyDescriptor(Window.prototype, "devicePixelRatio");
  if (ratio && ratio.get && ratio.configurable !== false) {
    Object.defineProperty(window, "devicePixelRatio", {
      configurable: true,
      get: function () { return Math.min(ratio.get.call(window) || 1, kMaxPixelRatio); },
    });
  }

  // The tab's claim on the progress goes in now, while the game downloads; web/pre.js waits for
  // the answer before the game starts. Held until the tab goes.
  var lockAnswer = null;
  if (navigator.locks && navigator.locks.request) {
    lockAnswer = new Promise(function (answer) {
      navigator.locks
        .request("busgame-progress", { ifAvailable: true }, function (lock) {
          answer(!!lock);
          return lock ? new Promise(function () {}) : null;
        })
        .catch(function () { answer(true); });
    });
  }

  var touch = navigator.maxTouchPoints > 0 || "ontouchstart" in window;
  var note = document.getElementById("note");
  var noteTimer = 0;
  function say(text) {
    note.textContent = text;
    note.classList.add("shown");
    clearTimeout(noteTimer);
    noteTimer = setTimeout(function () { note.classList.remove("shown"); }, 6000);
  }

  // The game's options a link may set (for a demo or a test): nothing that names a file.
  // --verbose: the browser's console is the page's terminal, where the game's log belongs.
  var args = ["--verbose", "--data-dir", "/data/busgame",
              "--size", Math.max(1, innerWidth) + "x" + Math.max(1, innerHeight),
              "--platform", touch ? "android" : "desktop"];
  var query = new URLSearchParams(location.search);
  ["seed", "mode", "level", "vehicle"].forEach(function (name) {
    var v = query.get(name);
    if (v !== null && /^[A-Za-z0-9]{1,20}$/.test(v)) args.push("--" + name, v);
  });
  ["autopilot", "ads-log"].forEach(function (name) { if (query.has(name)) args.push("--" + name); });

  // The start-up's steps as marks on the page's timeline (web/tests/bench.mjs reads them).
  var mark = function (name) { if (performance.mark) performance.mark("busgame:" + name); };
  mark("page script ran");
  var steps = [
    [/^busgame \S+ on /, "the game's main began"],
    [/^first frame shown/, "the loading scene's first frame"],
    [/^scene 1: /, "the main menu built"],
  ];
  var log = (window.busgameLog = []);
  function line(text) {
    log.push(text);
    console.log(text);
    for (var i = 0; i < steps.length; i++) {
      if (!steps[i][0].test(text)) continue;
      mark(steps[i][1]);
      steps.splice(i, 1);
      if (/^scene 1: /.test(text))
        requestAnimationFrame(function () {
          mark("the main menu's first frame");
          console.log("page: main menu drawn at " + Math.round(performance.now()) + " ms");
        });
      break;
    }
  }

  window.Module = {
    canvas: document.getElementById("canvas"),
    arguments: args,
    print: line,
    printErr: line,
    busgame: { say: say, lockAnswer: lockAnswer },
    onRuntimeInitialized: function () {
      mark("the wasm compiled, the data unpacked");
      var starting = document.getElementById("starting");
      if (starting) starting.remove();
    },
  };

  // The safe area (a notch, rounded corners): the game keeps its HUD clear of it. The window's
  // pixels are CSS pixels, so the insets go as the browser gives them; measured again whenever the
  // viewport changes (a phone turned).
  var safeArea = document.getElementById("safe-area");
  function measureSafeArea() {
    var s = getComputedStyle(safeArea);
    var px = function (v) { return Math.max(0, parseFloat(v) || 0); };
    window.Module.busgame.safeArea = [px(s.paddingLeft), px(s.paddingBottom), px(s.paddingRight), px(s.paddingTop)];
  }
  measureSafeArea();
  window.addEventListener("resize", measureSafeArea);
  window.addEventListener("orientationchange", function () { setTimeout(measureSafeArea, 100); });

  // Tilt: gravity as the game wants it, in g along the screen's axes as the player holds it.
  function gravity(e) {
    var a = e.accelerationIncludingGravity;
    if (!a || a.x === null || a.y === null) return;
    var angle = (screen.orientation && typeof screen.orientation.angle === "number")
      ? screen.orientation.angle : (window.orientation || 0);
    var t = (angle * Math.PI) / 180, c = Math.cos(t), s = Math.sin(t);
    // The device's axes turned with the screen; the sensor reports the push against gravity.
    var x = -(a.x * c - a.y * s) / standardGravity;
    var y = -(a.x * s + a.y * c) / standardGravity;
    var z = -(a.z || 0) / standardGravity;
    window.Module.busgame.gravity = [x, y, z];
  }
  window.addEventListener("devicemotion", gravity);

  // The back gesture and the browser's back button: the game's back key, and the page stays.
  history.pushState({ busgame: true }, "");
  window.addEventListener("popstate", function () {
    window.Module.busgame.backPresses = (window.Module.busgame.backPresses | 0) + 1;
    history.pushState({ busgame: true }, "");
  });

  // The first tap may ask for what needs a gesture: full screen and landscape on a phone, and the
  // motion sensor on iOS. Audio starts on it too (SDL resumes its context on a gesture).
  var asked = false;
  function firstTap() {
    if (asked) return;
    asked = true;
    if (touch) {
      var root = document.documentElement;
      var full = root.requestFullscreen ? root.requestFullscreen({ navigationUI: "hide" }) : null;
      Promise.resolve(full)
        .then(function () { return screen.orientation && screen.orientation.lock ? screen.orientation.lock("landscape") : null; })
        .catch(function () {});
    }
    if (window.DeviceMotionEvent && typeof DeviceMotionEvent.requestPermission === "function") {
      DeviceMotionEvent.requestPermission().then(function (answer) {
        if (answer !== "granted") say("Without motion access, tilt steering cannot follow the phone.");
      }).catch(function () {});
    }
  }
  window.addEventListener("pointerup", firstTap, { capture: true });
  window.addEventListener("touchend", firstTap, { capture: true });
  window.addEventListener("contextmenu", function (e) { e.preventDefault(); });
})();
