// How long a start takes to show its first panel, against the bare page load of
// the same start: the program is started with a database that has no calibration
// for today, so the App opens the calibration panel as soon as it has asked.
// Also prints the size of the built script and style sheet.
// Run: make bench-frontend (or TARNWELL_APP=<path to tarnwell> node bench/first_panel.js)
import { mkdtemp, readFile, readdir, rm } from "node:fs/promises";
import os from "node:os";
import path from "node:path";
import { gzipSync } from "node:zlib";
import { REPO, startApp } from "../lib/harness.js";
import { byText, find } from "../lib/page.js";
import { median } from "./proc.js";

const RUNS = 7;

// The bridge stamps each message's arrival with the monotonic clock, node's
// hrtime reads the same clock; the page and the start stamp use the wall clock.
function monotonicToWallMs(monotonicUs) {
  const offsetMs = Date.now() - Number(process.hrtime.bigint() / 1000n) / 1000;
  return monotonicUs / 1000 + offsetMs;
}

async function oneStart(dataHome) {
  const app = await startApp({ dataHome });
  try {
    await find(app.driver, byText("Daily Calibration"));
    const startMs = await app.startedAtMs();
    const [loadEnd, firstPaint] = await app.driver.executeScript(
      `const paint = performance.getEntriesByName("first-contentful-paint")[0];
       return [performance.timing.loadEventEnd, paint ? performance.timeOrigin + paint.startTime : 0];`,
    );
    // The App's last request at start-up is the window size for the panel it has
    // just put on the page: that message's arrival is the panel's moment.
    const times = (await app.invoke("plugin:automation|message_times", {})).value.slice(0, -1);
    const panel = monotonicToWallMs(times.at(-1));
    return { load: loadEnd - startMs, panel: panel - startMs, paint: firstPaint - startMs };
  } finally {
    await app.close();
  }
}

async function bundleSizes() {
  const dir = path.join(REPO, "dist/assets");
  const rows = [];
  for (const name of (await readdir(dir)).sort()) {
    const bytes = await readFile(path.join(dir, name));
    rows.push({ name, raw: bytes.length, gzip: gzipSync(bytes).length });
  }
  return rows;
}

const dataHome = await mkdtemp(path.join(os.tmpdir(), "tarnwell-bench-"));
try {
  await oneStart(dataHome); // creates the database; every later start opens it
  const runs = [];
  for (let i = 0; i < RUNS; i++) runs.push(await oneStart(dataHome));
  const load = median(runs.map((r) => r.load));
  const panel = median(runs.map((r) => r.panel));
  console.log(`start to page load event:  median ${load.toFixed(0)} ms (runs: ${runs.map((r) => r.load).join(", ")})`);
  console.log(
    `start to the first panel:  median ${panel.toFixed(0)} ms (runs: ${runs.map((r) => r.panel.toFixed(0)).join(", ")})`,
  );
  console.log(`first panel / page load:   ${(panel / load).toFixed(2)} (aim: at most 1.20)`);
  // The window's first frame comes later than both; when it follows the panel's
  // moment, the first picture the user sees already holds the panel.
  const paint = median(runs.map((r) => r.paint));
  const shown = runs.filter((r) => r.paint >= r.panel).length;
  console.log(`start to the first paint:  median ${paint.toFixed(0)} ms; it holds the panel in ${shown} of ${runs.length} runs`);
} finally {
  await rm(dataHome, { recursive: true, force: true });
}
for (const { name, raw, gzip } of await bundleSizes()) {
  console.log(`${name.padEnd(24)} ${String(raw).padStart(8)} B raw ${String(gzip).padStart(8)} B gzip`);
}
