// The web build played in headless Chromium (Debian's, driven by playwright-core): each scenario
// ends in a picture checked by its pixels and in lines of the game's log. Run by
// scripts/test-web.sh; prints one line per scenario and "N passed, N failed".
//   node web/tests/scenarios.mjs [SITE_FOLDER] [NAME...]   (default build/web/site)
import fs from "node:fs";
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

  async "cash earned is there after a reload, and a second tab does not corrupt it"() {
    const context = await newContext();
    // With this seed the first stop is near: its first rider pays within half a minute.
    const tab = await open(context, "mode=career&level=1&seed=5&autopilot");
    await tab.waitFor(/LevelManager in passenger|cash/i, 240000);
    // The first boarding pays; wait for it to be stored.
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
    // What the first tab has stored by now is what the page must find again.
    const cash = (await tab.stored()).match(/cash (\d+)/)[1];
    await sleep(1000);  // out to IndexedDB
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
    console.log(`  cash ${cash} kept`);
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
