// The web build played in headless Chromium (Debian's, driven by playwright-core): each scenario
// ends in a picture checked by its pixels and in lines of the game's log. Run by
// scripts/test-web.sh; prints one line per scenario and "N passed, N failed".
//   node web/tests/scenarios.mjs [SITE_FOLDER] [NAME...]   (default build/web/site)
import fs from "node:fs";
import os from "node:os";
import { spawnSync } from "node:child_process";
import path from "node:path";
import { chromium } from "playwright-core";
import { serve } from "./serve.mjs";
import { decodePng, near, shareNear } from "./png.mjs";

const folder = path.resolve(process.argv[2] || "build/web/site");
const only = process.argv.slice(3);
const shots = path.resolve(folder, "..", "scenario-pictures");
fs.mkdirSync(shots, { recursive: true });

const green = [51, 189, 89];     // the go buttons
const yellow = [255, 209, 51];   // titles
const cardBlue = [28, 51, 84];   // the loading card
// Where things are on a 960x540 page (the UI's 1280x720 layout at three quarters).
const at = {
  menuPlay: [250, 250], menuPlayGreen: [130, 250],
  modeCareer: [291, 240], modePlay: [480, 471],
  level1: [97, 177], levelStart: [483, 468],
  adClose: [918, 40],
  vehiclePlay: [832, 471], vehiclePlayGreen: [760, 471],
  objectiveOk: [480, 370], objectiveOkGreen: [420, 370],
  tilt: [232, 292], buttons: [480, 292],
  gas: [880, 450], right: [220, 455], pause: [910, 48],
};

const server = await serve(folder);
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({
  executablePath: "/usr/bin/chromium",
  headless: true,
  args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--headless=new",
         "--autoplay-policy=no-user-gesture-required"],
});

function sleep(ms) { return new Promise((r) => setTimeout(r, ms)); }

async function newContext() {
  return browser.newContext({ viewport: { width: 960, height: 540 }, hasTouch: true, isMobile: false });
}

// A tab of the game: its log, waits on it, taps and pictures.
async function open(context, query = "") {
  const page = await context.newPage();
  const log = [];
  const started = Date.now();
  page.on("console", (m) => log.push({ t: Date.now() - started, text: m.text() }));
  page.on("pageerror", (e) => log.push({ t: Date.now() - started, text: "page error: " + e.message }));
  await page.goto(base + (query ? "?" + query : ""));
  const tab = {
    page, log,
    async waitFor(pattern, ms = 20000, from = 0) {
      const end = Date.now() + ms;
      for (;;) {
        const hit = log.slice(from).find((l) => pattern.test(l.text));
        if (hit) return hit;
        const error = log.find((l) => l.text.startsWith("page error"));
        if (error) throw new Error(error.text);
        if (Date.now() > end) throw new Error(`no log line ${pattern} within ${ms} ms; the last: ` +
                                              log.slice(-5).map((l) => l.text).join(" | "));
        await sleep(50);
      }
    },
    has(pattern) { return log.some((l) => pattern.test(l.text)); },
    async tap(xy) { await page.touchscreen.tap(xy[0], xy[1]); },
    async picture(name) {
      const png = await page.screenshot();
      fs.writeFileSync(path.join(shots, name + ".png"), png);
      return decodePng(png);
    },
    async stored() {
      return page.evaluate(() => {
        try { return new TextDecoder().decode(Module.FS.readFile("/data/busgame/settings.txt")); } catch (e) { return ""; }
      });
    },
    // Two fingers at once, as the DevTools protocol gives them: each [x, y] held until `ms` ends.
    async hold(points, ms) {
      const cdp = await context.newCDPSession(page);
      const touchPoints = points.map(([x, y], id) => ({ x, y, id }));
      await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints });
      const end = Date.now() + ms;
      while (Date.now() < end) {
        await sleep(100);
        await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints });
      }
      await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    },
  };
  return tab;
}

// The progress as the browser keeps it (IndexedDB, the store the game's folder is synced to):
// files given are put there, as the game's own sync would; none given, what is there is read.
// Reached from a page of the game's address that does not run the game.
async function keptInBrowser(context, files = null) {
  const page = await context.newPage();
  await page.goto(base + "page.js");
  const found = await page.evaluate((files) => new Promise((resolve, reject) => {
    const open = indexedDB.open("/data", 21);
    open.onupgradeneeded = () => open.result.createObjectStore("FILE_DATA").createIndex("timestamp", "timestamp", { unique: false });
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const t = db.transaction(["FILE_DATA"], "readwrite");
      const store = t.objectStore("FILE_DATA");
      const found = {};
      if (files) {
        const now = new Date();
        store.put({ timestamp: now, mode: 0o40755 }, "/data/busgame");
        for (const [name, text] of Object.entries(files))
          store.put({ timestamp: now, mode: 0o100644, contents: new TextEncoder().encode(text) }, "/data/busgame/" + name);
      } else {
        store.openCursor().onsuccess = (e) => {
          const c = e.target.result;
          if (!c) return;
          if (c.value.contents) found[c.key.replace("/data/busgame/", "")] = new TextDecoder().decode(c.value.contents);
          c.continue();
        };
      }
      t.oncomplete = () => { db.close(); resolve(found); };
      t.onerror = () => reject(t.error);
    };
  }), files);
  await page.close();
  return found;
}

// A switch for a test's init script, kept in the address's local storage.
async function setFlag(context, name, value) {
  const page = await context.newPage();
  await page.goto(base + "page.js");
  await page.evaluate(([n, v]) => localStorage.setItem(n, v), [name, value]);
  await page.close();
}

const settings = (lines) => `busgame-settings 1\n${lines.map((l) => l + "\n").join("")}end ${lines.length}\n`;
const count = (tab, pattern) => tab.log.filter((l) => pattern.test(l.text)).length;

function expect(condition, what) { if (!condition) throw new Error(what); }
function expectColour(picture, xy, rgb, what) {
  expect(near(picture, xy[0], xy[1], rgb), `${what}: ${picture.at(xy[0], xy[1])} at ${xy}, wanted about ${rgb}`);
}

// The play scene of career level 1, opened straight from the link, its objective confirmed and a
// control mode chosen.
async function intoLevel(context, mode, query = "mode=career&level=1&seed=3") {
  const tab = await open(context, query);
  await tab.waitFor(/scene 5: /, 30000);
  await sleep(3500);  // the objective is typed in
  await tab.tap(at.objectiveOk);
  await sleep(800);
  await tab.tap(mode);
  await tab.waitFor(/control mode|steering|starttime|cutscene|hand/i, 5000).catch(() => {});
  return tab;
}

const scenarios = {
  async "page loads: the loading scene, then the main menu"() {
    const context = await newContext();
    const tab = await open(context, "seed=1");
    const first = await tab.waitFor(/first frame shown (\d+) ms/);
    const loading = await tab.picture("loading");
    expectColour(loading, [480, 100], cardBlue, "the loading card");
    const words = shareNear(loading, [370, 250, 590, 292], [255, 255, 255]);
    expect(words > 0.05, `the loading card says nothing (${words})`);
    await tab.waitFor(/scene 1: main menu/);
    const menuAt = tab.log.find((l) => /scene 1: main menu/.test(l.text)).t;
    await sleep(3000);  // the splash goes
    const menu = await tab.picture("main-menu");
    expectColour(menu, at.menuPlayGreen, green, "the main menu's play button");
    console.log(`  first frame ${first.text.match(/(\d+) ms/)[1]} ms after navigation, main menu at ${menuAt} ms`);
    await context.close();
  },

  async "taps walk the menus into career level 1"() {
    const context = await newContext();
    const tab = await open(context, "seed=1");
    await tab.waitFor(/scene 1: main menu/);
    await sleep(2700);
    await tab.tap(at.menuPlay);
    await tab.waitFor(/scene 2: /);
    await sleep(300);
    await tab.tap(at.modeCareer);
    await sleep(200);
    await tab.tap(at.modePlay);
    await tab.waitFor(/scene 3: /);
    await sleep(4800);  // the interstitial on the way in lets itself be closed
    await tab.tap(at.adClose);
    await sleep(1000);
    await tab.tap(at.level1);
    await sleep(200);
    await tab.tap(at.levelStart);
    await tab.waitFor(/scene 4: /);
    await sleep(4800);
    await tab.tap(at.adClose);
    await sleep(1000);
    const garage = await tab.picture("vehicle-selection");
    expectColour(garage, at.vehiclePlayGreen, green, "the garage's play button");
    await tab.tap(at.vehiclePlay);
    await tab.waitFor(/scene 5: /);
    await sleep(3000);
    const play = await tab.picture("level-1");
    // The objective's OK (the dialog moves aside for an MRec when one shows).
    const ok = shareNear(play, [300, 340, 900, 420], green);
    expect(ok > 0.03, `no OK on the objective (${ok})`);
    expect(/levelno 1\b/.test(await tab.stored()), "levelno 1 stored");
    await context.close();
  },

  async "pedal and steering held by two fingers move and turn the bus"() {
    const context = await newContext();
    const tab = await intoLevel(context, at.buttons);
    await sleep(6000);  // the opening camera move
    const before = await tab.picture("drive-before");
    await tab.hold([at.gas, at.right], 4000);
    const after = await tab.picture("drive-after");
    const changed = after.differenceFrom(before);
    expect(changed > 0.2, `the view hardly changed (${(changed * 100).toFixed(1)}%)`);
    expect(!tab.has(/page error/), "no page error");
    await context.close();
  },

  async "tilt through the sensor steers in tilt mode"() {
    const context = await newContext();
    await context.grantPermissions(["accelerometer", "gyroscope"]).catch(() => {});
    const tab = await intoLevel(context, at.tilt);
    const cdp = await context.newCDPSession(tab.page);
    const tilt = async (x) => {
      // The push against gravity, in m/s^2 along the device's axes: leaning right reads as -x.
      await tab.page.evaluate((x) => window.dispatchEvent(new DeviceMotionEvent("devicemotion", {
        accelerationIncludingGravity: { x, y: 0, z: 9.8 }, interval: 16 })), x);
    };
    let overridden = true;
    try {
      for (const type of ["accelerometer", "linear-acceleration", "gyroscope"])
        await cdp.send("Emulation.setSensorOverrideEnabled", { enabled: true, type });
      await cdp.send("Emulation.setSensorOverrideReadings", { type: "accelerometer", reading: { xyz: { x: -6, y: 0, z: 7.8 } } });
    } catch (e) {
      overridden = false;
    }
    await sleep(1500);
    const fromSensor = overridden && (await tab.page.evaluate(() => !!Module.busgame.gravity));
    if (!fromSensor) {
      overridden = false;
      await tilt(-6);
    }
    await sleep(4500);
    const right = await tab.page.evaluate(() => Module.busgame.gravity || null);
    expect(right && right[0] > 0.4, `the game's acceleration x after leaning right: ${JSON.stringify(right)}`);
    const a = await tab.picture("tilt-a");
    await tab.hold([at.gas], 3000);
    const b = await tab.picture("tilt-b");
    expect(b.differenceFrom(a) > 0.2, "the bus did not move in tilt mode");
    console.log(`  tilt from ${overridden ? "the sensor override" : "a motion event"}: gravity ${right.map((v) => v.toFixed(2))}`);
    await context.close();
  },

  async "the page hidden pauses the game"() {
    const context = await newContext();
    const tab = await intoLevel(context, at.buttons);
    await sleep(4000);
    await tab.page.evaluate(() => {
      Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
    });
    await tab.waitFor(/web: the page was hidden/, 5000);
    await tab.page.evaluate(() => {
      Object.defineProperty(document, "visibilityState", { value: "visible", configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
    });
    // The pause dialog asks for an interstitial of its own, which lets itself be closed.
    await sleep(3000);
    const ad = await tab.picture("paused-ad");
    expect(shareNear(ad, [100, 200, 860, 400], [18, 23, 33], 12) > 0.5, "no interstitial over the pause");
    await sleep(4000);
    await tab.tap(at.adClose);
    await sleep(1000);
    const paused = await tab.picture("paused");
    const title = shareNear(paused, [380, 105, 580, 155], yellow);
    expect(title > 0.05, `no pause title (${title})`);
    // Time stands: the clock reads the same a second later.
    await sleep(1500);
    const later = await tab.picture("paused-later");
    expect(later.differenceFrom(paused) < 0.01, "the paused scene moved");
    await context.close();
  },

  async "the autopilot completes level 1 as on the desktop; its cash is there after a reload; a second tab does not corrupt it"() {
    const context = await newContext();
    const tab = await open(context, "mode=career&level=1&vehicle=0&seed=5&autopilot");
    // With this seed the first stop is near: its first rider pays within half a minute.
    const end = Date.now() + 240000;
    let text = "";
    while (Date.now() < end) {
      text = await tab.stored();
      if (/cash [1-9]/.test(text)) break;
      await sleep(500);
    }
    expect(/cash [1-9]/.test(text), "no cash stored: " + text);
    // A second tab while the first holds the progress: it plays, it says so, it keeps nothing.
    const second = await open(context, "seed=2");
    await second.waitFor(/another tab keeps the progress/);
    await second.waitFor(/scene 1: main menu/);
    await second.page.close();
    // The level to its end, with the outcome the desktop program gives for the same seed (its
    // frames, with the page's own clock, are another matter).
    const done = await tab.waitFor(/autopilot: level 1 with bus 0 .*completed/, 300000);
    const outcome = (line) => (line.match(/autopilot: (level .*?), (review requests|game time)/) || [])[1];
    const desktop = process.env.BUSGAME_DESKTOP;
    if (desktop && fs.existsSync(desktop)) {
      const dir = fs.mkdtempSync(path.join(os.tmpdir(), "busgame-"));
      const run = spawnSync(desktop, ["--headless", "--autopilot", "--mode", "career", "--level", "1", "--vehicle", "0",
                                      "--seed", "5", "--data-dir", dir], { encoding: "utf8" });
      fs.rmSync(dir, { recursive: true, force: true });
      const line = run.stdout.split("\n").find((l) => l.startsWith("autopilot: ")) || "";
      expect(outcome(line) && outcome(line) === outcome(done.text), `the page: '${outcome(done.text)}', the desktop: '${outcome(line)}'`);
    }
    // What the first tab has stored by now is what the page must find again.
    await sleep(1000);  // out to IndexedDB
    const cash = (await tab.stored()).match(/cash (\d+)/)[1];
    tab.log.length = 0;
    await tab.page.goto(base + "?seed=1");  // the page opened again, into its menus
    await tab.waitFor(/this tab keeps the progress/);
    await tab.waitFor(/scene 0: loading/);
    const again = await tab.stored();
    // Whole (a file of ours, to its end line) and at least what was earned before the reload.
    const kept = again.match(/^busgame-settings 1\n[\s\S]*\nint cash (\d+)\n[\s\S]*\nend \d+\n$/);
    expect(kept && Number(kept[1]) >= Number(cash), `cash ${cash} or more after the reload: ${again}`);
    await tab.waitFor(/scene 1: main menu/);
    await sleep(3000);
    const menu = await tab.picture("after-reload");
    expectColour(menu, at.menuPlayGreen, green, "the main menu after the reload");
    console.log(`  ${outcome(done.text)}${desktop ? ", as on the desktop" : ""}; cash ${cash} kept`);
    await context.close();
  },

  async "the HUD keeps clear of a notch (the safe area the browser gives)"() {
    const context = await newContext();
    const tab = await intoLevel(context, at.buttons);
    await sleep(6000);  // the opening camera move
    // The columns of the box [x0, y0, x1, y1) that are mostly `rgb`: the first and the last.
    const columns = (picture, [x0, y0, x1, y1], rgb) => {
      const hit = [];
      for (let x = x0; x < x1; x++) if (shareNear(picture, [x, y0, x + 1, y1], rgb) > 0.3) hit.push(x);
      return hit.length ? [hit[0], hit[hit.length - 1]] : [NaN, NaN];
    };
    const edges = (picture) => ({
      coin: columns(picture, [0, 30, 160, 50], yellow)[0],     // the cash's coin, top left
      gas: columns(picture, [700, 400, 960, 500], green)[1],   // the pedal, bottom right
    });
    const plain = edges(await tab.picture("notch-none"));
    // A phone held sideways with its notch on either side, as its browser would report it.
    const notch = 56;
    await tab.page.addStyleTag({ content: `#safe-area { padding: 0 ${notch}px !important; }` });
    await tab.page.evaluate(() => window.dispatchEvent(new Event("resize")));
    await sleep(600);
    const kept = edges(await tab.picture("notch"));
    expect(plain.coin < notch && plain.gas > 960 - notch, `without a notch the HUD reaches the edges: ${JSON.stringify(plain)}`);
    expect(kept.coin >= notch && kept.gas < 960 - notch, `the HUD under the notch: ${JSON.stringify(kept)}`);
    // Moved in by the notch, not shrunk or thrown elsewhere.
    expect(Math.abs(kept.coin - plain.coin - notch) <= 4 && Math.abs(plain.gas - kept.gas - notch) <= 4,
           `moved by other than the notch: ${JSON.stringify(plain)} -> ${JSON.stringify(kept)}`);
    console.log(`  coin's edge ${plain.coin} -> ${kept.coin} px, pedal's ${plain.gas} -> ${kept.gas} px`);
    await context.close();
  },

  async "a game controller the browser offers drives the bus"() {
    const context = await newContext();
    // A pad as the browser's Gamepad API gives one ("standard" layout: buttons 6 and 7 are the
    // triggers, axis 0 the left stick).
    await context.addInitScript(() => {
      const pad = { id: "Test pad (STANDARD GAMEPAD)", index: 0, connected: true, mapping: "standard", timestamp: 0,
                    axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })) };
      navigator.getGamepads = () => [pad, null, null, null];
      window.testPad = pad;
    });
    const tab = await intoLevel(context, at.buttons);
    await tab.page.evaluate(() => {
      const e = new Event("gamepadconnected");
      e.gamepad = window.testPad;
      window.dispatchEvent(e);
    });
    await tab.waitFor(/input: game controller connected/, 5000);
    await sleep(6000);  // the opening camera move
    const before = await tab.picture("pad-before");
    const press = (button, axis) => tab.page.evaluate(([b, x]) => {
      const pad = window.testPad;
      pad.buttons[7] = { pressed: b, touched: b, value: b ? 1 : 0 };
      pad.axes[0] = x;
      pad.timestamp = performance.now();
    }, [button, axis]);
    await press(true, 0.8);  // the throttle, and the stick to the right
    await sleep(4000);
    await press(false, 0);
    const after = await tab.picture("pad-after");
    const changed = after.differenceFrom(before);
    expect(changed > 0.2, `the view hardly changed (${(changed * 100).toFixed(1)}%)`);
    await context.close();
  },

  async "storage missing or refused: the game plays and says once that progress cannot be kept"() {
    // What a private window or a locked-down browser does to the page.
    const cases = {
      "IndexedDB missing": () => Object.defineProperty(window, "indexedDB", { value: undefined, configurable: true }),
      "IndexedDB refused": () => {
        IDBFactory.prototype.open = function () {
          const request = new EventTarget();
          Object.defineProperty(request, "error", { value: new DOMException("refused", "InvalidStateError") });
          setTimeout(() => request.onerror && request.onerror(new Event("error")), 10);
          return request;
        };
      },
      "IndexedDB insecure": () => {
        IDBFactory.prototype.open = () => { throw new DOMException("The operation is insecure.", "SecurityError"); };
      },
    };
    for (const [name, script] of Object.entries(cases)) {
      const context = await newContext();
      await context.addInitScript(script);
      const tab = await open(context, "mode=career&level=1&seed=3");
      await tab.waitFor(/scene 5: /, 30000);
      await sleep(2500);
      const picture = await tab.picture("no-storage");
      const toast = shareNear(picture, [210, 444, 750, 490], yellow);
      expect(toast > 0.02, `${name}: no notice on screen (${toast})`);
      expect(count(tab, /page: progress cannot be kept/) === 1, `${name}: said ${count(tab, /page: progress cannot be kept/)} times`);
      expect(!tab.has(/page error/), `${name}: a page error`);
      await context.close();
    }
  },

  async "storage full: said once, and what was stored before is kept"() {
    const context = await newContext();
    // A full disk as the browser shows it: the change is aborted at its commit.
    await context.addInitScript(() => {
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (...args) {
        const request = put.apply(this, args);
        const t = this.transaction;
        if (self.Module && localStorage.getItem("full") === "1" && !Object.hasOwn(t, "error")) {
          Object.defineProperty(t, "error", { value: new DOMException("The quota has been exceeded.", "QuotaExceededError") });
          setTimeout(() => { try { t.abort(); } catch (e) {} }, 0);
        }
        return request;
      };
    });
    const before = settings(["int cash 1234"]);
    await keptInBrowser(context, { "settings.txt": before });
    await setFlag(context, "full", "1");
    const tab = await open(context, "mode=career&level=1&seed=3");
    await tab.waitFor(/web: the browser refused to store the progress \(QuotaExceededError\)/, 20000);
    await sleep(2000);
    const picture = await tab.picture("storage-full");
    expect(shareNear(picture, [210, 444, 750, 490], yellow) > 0.02, "no notice on screen");
    // Later saves fail too, and are not said again.
    await tab.page.evaluate(() => Module.busgameSync());
    await sleep(1000);
    expect(count(tab, /web: the browser refused/) === 1, `said ${count(tab, /web: the browser refused/)} times`);
    expect((await keptInBrowser(context))["settings.txt"] === before, "what was stored before changed");
    // Room again: the next run stores its progress.
    await setFlag(context, "full", "0");
    await tab.page.reload();
    await tab.waitFor(/scene 5: /, 30000);
    await sleep(1500);
    const kept = (await keptInBrowser(context))["settings.txt"] || "";
    expect(/int cash 1234\n/.test(kept) && /int levelno 1\n/.test(kept), "not stored once there was room: " + kept);
    await context.close();
  },

  async "a damaged settings file in the browser's storage is moved aside and the backup used"() {
    const context = await newContext();
    const damaged = "busgame-settings 1\nint cash 77\nint lev";
    await keptInBrowser(context, { "settings.txt": damaged, "settings.txt.bak": settings(["int cash 1234"]) });
    const tab = await open(context, "seed=1");
    await tab.waitFor(/settings: settings.txt could not be read .*; kept as settings.txt.damaged-/);
    await tab.waitFor(/settings: restored from the backup settings.txt.bak/);
    await tab.waitFor(/scene 1: main menu/);
    await sleep(3000);
    expectColour(await tab.picture("damaged-settings"), at.menuPlayGreen, green, "the main menu");
    // The damaged file is kept aside in the browser's storage too, and the backup's values go on.
    await tab.page.goto(base + "?mode=career&level=1&seed=3");
    await tab.waitFor(/scene 5: /, 30000);
    await sleep(1500);
    const kept = await keptInBrowser(context);
    const aside = Object.keys(kept).filter((n) => n.startsWith("settings.txt.damaged-"));
    expect(aside.length === 1 && kept[aside[0]] === damaged, "the damaged file not kept aside: " + Object.keys(kept));
    expect(/int cash 1234\n/.test(kept["settings.txt"] || ""), "the backup's cash not carried on: " + kept["settings.txt"]);
    await context.close();
  },

  async "a tab killed in the middle of storing leaves the old progress or the new, whole"() {
    const context = await newContext();
    // Holds the page still inside the browser's transaction, after the settings file was put and
    // before it could commit, so that the tab is killed there.
    await context.addInitScript(() => {
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (value, key) {
        const request = put.call(this, value, key);
        if (self.Module && localStorage.getItem("hold") === "1" && String(key).endsWith("/settings.txt")) {
          console.log("test: holding a save");
          const end = Date.now() + 30000;
          while (Date.now() < end) {}
        }
        return request;
      };
    });
    const before = settings(["int cash 1234"]);
    await keptInBrowser(context, { "settings.txt": before });
    // The tab's renderer process killed outright: the busiest renderer of this browser is the
    // game's (the one tab open).
    const cdp = await browser.newBrowserCDPSession();
    const cpu = async () => Object.fromEntries((await cdp.send("SystemInfo.getProcessInfo")).processInfo
      .filter((p) => p.type === "renderer").map((p) => [p.id, p.cpuTime]));
    const kill = async (tab) => {
      const a = await cpu();
      await sleep(400);
      const b = await cpu();
      const busiest = Object.keys(b).sort((x, y) => (b[y] - (a[y] || 0)) - (b[x] - (a[x] || 0)))[0];
      const crashed = new Promise((r) => tab.page.once("crash", r));
      process.kill(Number(busiest), "SIGKILL");
      await crashed;
    };
    // Killed inside the transaction: the old file.
    await setFlag(context, "hold", "1");
    let tab = await open(context, "mode=career&level=1&seed=3");
    await tab.waitFor(/test: holding a save/, 30000);
    await kill(tab);
    expect((await keptInBrowser(context))["settings.txt"] === before, "not the old file after a kill inside the save");
    // Killed once the transaction is done: the new file, whole.
    await setFlag(context, "hold", "0");
    tab = await open(context, "mode=career&level=1&seed=3");
    await tab.waitFor(/scene 5: /, 30000);
    const end = Date.now() + 10000;
    while (!(await tab.page.evaluate(() => Module.busgame.syncs > 0)) && Date.now() < end) await sleep(100);
    await kill(tab);
    const after = (await keptInBrowser(context))["settings.txt"] || "";
    expect(/^busgame-settings 1\n[\s\S]*int cash 1234\n[\s\S]*int levelno 1\n[\s\S]*\nend \d+\n$/.test(after), "not the new file, whole: " + after);
    // And the game opens on it without a word of damage.
    tab = await open(context, "seed=1");
    await tab.waitFor(/scene 1: main menu/);
    expect(!tab.has(/settings: .* could not be read|restored from the backup/), "the kept file read as damaged");
    await cdp.detach();
    await context.close();
  },
};

let passed = 0, failed = 0;
for (const [name, run] of Object.entries(scenarios)) {
  if (only.length && !only.some((o) => name.includes(o))) continue;
  const t = Date.now();
  try {
    await run();
    passed++;
    console.log(`ok   ${name} (${((Date.now() - t) / 1000).toFixed(1)} s)`);
  } catch (e) {
    failed++;
    console.log(`FAIL ${name} (${((Date.now() - t) / 1000).toFixed(1)} s): ${e.message}`);
  }
}
await browser.close();
server.close();
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
