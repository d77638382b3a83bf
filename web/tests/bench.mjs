// The web build's figures in headless Chromium on SwiftShader (Debian's chromium, playwright-core):
// how soon the page shows its loading scene and its main menu, and where that time goes; and the
// play scene's frames per second at 960x540 with shadows, the autopilot driving.
//   node web/tests/bench.mjs [SITE_FOLDER] [--loads N] [--seconds S]   (default build/web/site, 3, 10)
import path from "node:path";
import { chromium } from "playwright-core";
import { serve } from "./serve.mjs";

const argv = process.argv.slice(2);
const option = (name, fallback) => {
  const i = argv.indexOf(name);
  return i >= 0 ? Number(argv.splice(i, 2)[1]) : fallback;
};
const loads = option("--loads", 3);
const seconds = option("--seconds", 10);
const folder = path.resolve(argv[0] || "build/web/site");

const server = await serve(folder);
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({
  executablePath: "/usr/bin/chromium",
  headless: true,
  args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--headless=new"],
});
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// One load of the page in a fresh context (nothing cached, nothing stored): the times, in ms after
// navigation, at which each step ended.
async function load() {
  const context = await browser.newContext({ viewport: { width: 960, height: 540 }, hasTouch: true });
  const page = await context.newPage();
  const lines = [];
  page.on("console", async (m) => lines.push(m.text()));
  await page.goto(base + "?seed=1");
  const end = Date.now() + 20000;
  while (!lines.some((l) => /^page: main menu drawn at/.test(l)) && Date.now() < end) await sleep(50);
  const steps = await page.evaluate(() => {
    const at = {};
    for (const e of performance.getEntriesByType("resource")) {
      const name = e.name.split("/").pop();
      if (/^busgame\.(js|wasm|data)$/.test(name)) at[name + " fetched"] = e.responseEnd;
    }
    for (const m of performance.getEntriesByType("mark")) if (m.name.startsWith("busgame:")) at[m.name.slice(8)] = m.startTime;
    return at;
  });
  await context.close();
  return steps;
}

const runs = [];
for (let i = 0; i < loads; i++) runs.push(await load());
const names = Object.keys(runs[runs.length - 1]).sort((a, b) => runs[runs.length - 1][a] - runs[runs.length - 1][b]);
console.log(`start-up, median of ${loads} loads (ms after navigation):`);
for (const name of names) {
  const times = runs.map((r) => r[name]).filter((t) => t !== undefined);
  console.log(`  ${name.padEnd(34)} ${median(times).toFixed(0).padStart(6)}   (${times.map((t) => t.toFixed(0)).join(", ")})`);
}

// The play scene: career level 1 driven by the autopilot, frames counted by the page's clock.
{
  const context = await browser.newContext({ viewport: { width: 960, height: 540 }, hasTouch: true });
  const page = await context.newPage();
  const lines = [];
  page.on("console", (m) => lines.push(m.text()));
  await page.goto(base + "?mode=career&level=1&vehicle=0&seed=5&autopilot");
  const end = Date.now() + 30000;
  while (!lines.some((l) => /^autopilot: driving/.test(l)) && Date.now() < end) await sleep(50);
  await sleep(2000);
  const figures = await page.evaluate((ms) => new Promise((resolve) => {
    const times = [];
    const started = performance.now();
    const frame = (t) => {
      times.push(t);
      if (t - started < ms) requestAnimationFrame(frame);
      else resolve(times);
    };
    requestAnimationFrame(frame);
  }), seconds * 1000);
  const gaps = figures.slice(1).map((t, i) => t - figures[i]).sort((a, b) => a - b);
  const fps = (gaps.length / (figures[figures.length - 1] - figures[0])) * 1000;
  // Graphics 0 is high: shadows on.
  const graphics = await page.evaluate(() => (new TextDecoder().decode(Module.FS.readFile("/data/busgame/settings.txt"))
    .match(/int graphics (\d+)/) || [])[1]);
  console.log(`play scene at 960x540 (graphics ${graphics === "0" ? "high, shadows on" : graphics}), autopilot driving, ${seconds} s: ` +
              `${fps.toFixed(1)} fps, median frame ${median(gaps).toFixed(1)} ms, slowest 5% ${gaps[Math.floor(gaps.length * 0.95)].toFixed(1)} ms`);
  await context.close();
}
await browser.close();
server.close();
