// What each resting screen costs: the CPU of the whole process tree (the
// program, WebKitWebProcess, WebKitNetworkProcess) while a screen is open and
// nothing happens, as a share of one core, next to a bare web view of the same
// window size showing a 1 s text clock (backend/tools/bare_webview.cpp). The two
// are measured in turn, window by window, and each gets the median of its
// windows; the ratio is program / bare window. Then the knock-on figures: a
// command's round trip on the first start and the HUD idle (sequential trivial
// commands timed in the page, against the bare window's one-handler bridge) and
// the PSS of each tree after a first start.
// The program is started as a user starts it: the harness sets no rendering
// variables, and neither does the bare window.
// Run: make bench-idle. BENCH_WINDOW_SECONDS (3), BENCH_ROUNDS (3),
// BENCH_SETTLE_SECONDS (2), BENCH_ROUND_TRIPS (1000), BENCH_TRIP_ROUNDS (9), BENCH_PSS_SECONDS (15); BENCH_SCREENS picks screens
// by name (comma-separated, a name's start is enough); BENCH_INJECT_CSS adds a
// style sheet to the page on each screen (to find what costs: a measurement only).
import { spawn } from "node:child_process";
import { mkdtemp, readFile, rm } from "node:fs/promises";
import os from "node:os";
import path from "node:path";
import { APP, REPO, descendantProcesses, startApp, virtualDisplay } from "../lib/harness.js";
import { cpuBetween, median, pss, sleep, threadTimes } from "./proc.js";
import { By, byText, byTitle, click, find } from "../lib/page.js";
import { answerCalibration, openEntryPoint, openQuickStart, press, sessionLook, windowSizes } from "../lib/road.js";

const WINDOW_SECONDS = Number(process.env.BENCH_WINDOW_SECONDS ?? 3);
const ROUNDS = Number(process.env.BENCH_ROUNDS ?? 3);
const SETTLE_SECONDS = Number(process.env.BENCH_SETTLE_SECONDS ?? 2);
const ROUND_TRIPS = Number(process.env.BENCH_ROUND_TRIPS ?? 1000);
// A run of round trips is short and its mean moves with the machine's other
// work, so it gets more rounds than a CPU window.
const TRIP_ROUNDS = Number(process.env.BENCH_TRIP_ROUNDS ?? 9);
const PSS_SECONDS = Number(process.env.BENCH_PSS_SECONDS ?? 15);
const INJECT_CSS = process.env.BENCH_INJECT_CSS ?? "";
const ONLY = (process.env.BENCH_SCREENS ?? "").split(",").filter(Boolean);
const BARE = path.resolve(process.env.TARNWELL_BARE_WEBVIEW ?? path.join(path.dirname(process.env.TARNWELL_APP ?? path.join(REPO, "build/backend/tarnwell")), "tarnwell_bare_webview"));



const tree = async (pid) => [pid, ...(await descendantProcesses(pid)).map((p) => p.pid)];

// CPU of the tree under `pid` over one window, in % of one core.
async function cpuOver(pid, seconds) {
  const pids = await tree(pid);
  const before = await Promise.all(pids.map(threadTimes));
  const started = process.hrtime.bigint();
  await sleep(seconds * 1000);
  const after = await Promise.all(pids.map(threadTimes));
  const wall = Number(process.hrtime.bigint() - started) / 1e9;
  const used = pids.reduce((total, _, i) => total + (cpuBetween(before[i], after[i]) ?? 0), 0);
  return (used / wall) * 100;
}

// The bare window at `size` on the program's display; with `roundTrips`, each
// timeTrips() has its page time that many messages and resolves with their mean.
async function startBare(size, roundTrips = 0) {
  const x = await virtualDisplay();
  const args = [String(size.width), String(size.height)];
  if (roundTrips) args.push("--round-trips", String(roundTrips));
  const child = spawn(BARE, args, { env: { ...process.env, DISPLAY: x.name }, stdio: ["pipe", "pipe", "inherit"] });
  let out = "";
  child.stdout.on("data", (c) => (out += c));
  await sleep(2500);
  return {
    pid: child.pid,
    async timeTrips() {
      const before = out.length;
      child.stdin.write("\n");
      for (let i = 0; i < 1200 && !/round-trip-ms [\d.]+\n/.test(out.slice(before)); i++) await sleep(50);
      return Number(out.slice(before).match(/round-trip-ms ([\d.]+)/)?.[1]);
    },
    close: () => new Promise((resolve) => { child.once("exit", resolve); child.kill("SIGTERM"); }),
  };
}

// Program and bare window in turn, `ROUNDS` windows each.
async function sideBySide(appPid, barePid) {
  const program = [];
  const bare = [];
  await sleep(SETTLE_SECONDS * 1000);
  for (let i = 0; i < ROUNDS; i++) {
    program.push(await cpuOver(appPid, WINDOW_SECONDS));
    bare.push(await cpuOver(barePid, WINDOW_SECONDS));
  }
  return { program: median(program), bare: median(bare), spread: [Math.min(...program), Math.max(...program)] };
}

async function preview(driver, query) {
  await driver.executeScript("location.hash = arguments[0]; location.reload();", `preview=${query}`);
  await driver.wait(
    () => driver.executeScript("return !!window.tarnwell && document.readyState === 'complete' && !!document.querySelector('[data-preview]')"),
    10000,
  );
}

async function calibrate(app) {
  await answerCalibration(app.driver);
  await find(app.driver, byText("Ready to Work"));
}

// Each resting screen: its window size key and how to reach it from the
// previous one (the list is walked in order on one program).
const SCREENS = [
  ["first start (calibration)", "calibration", async () => {}],
  ["HUD idle", "hudOnly", (app) => calibrate(app)],
  ["entry point", "entryPoint", (app) => openEntryPoint(app.driver)],
  ["preset picker", "presetPicker", async ({ driver }) => {
    await press(driver, "2");
    await find(driver, byText("Choose a saved configuration"));
  }],
  ["Quick Start", "quickStart", async ({ driver }) => {
    await click(driver, By.css('[aria-label="Back"]'));
    await find(driver, byText("Choose your path"));
    await openQuickStart(driver);
  }],
  ["in a session", "hudOnly", async ({ driver }) => {
    await press(driver, "2");
    await find(driver, byText("Mode: Flow"));
    await click(driver, byText("Start Session", "button"));
    await sessionLook(driver, "Flow");
  }],
  ["reset choice (after pause)", "reset", async ({ driver }) => {
    await click(driver, byTitle("Pause & Reset"));
    await find(driver, byText("Walk Reset", "span"));
  }],
  ["HUD paused", "hudOnly", async ({ driver }) => {
    await preview(driver, "hud&phase=paused&sessionMode=Legend&bandwidth=64&elapsed=754&remaining=746&streak=3");
  }],
  ["HUD not calibrated", "hudOnly", ({ driver }) => preview(driver, "hud&phase=not-calibrated")],
  // The other screen whose HUD pulses an element: the chip of a streak kept yesterday, not yet today.
  ["idle with the streak at risk", "hudOnly", ({ driver }) => preview(driver, "hud&phase=idle&bandwidth=72&streak=3&atRisk=1")],
  ["wizard: session type", "preSession", async (app) => {
    await app.driver.executeScript("location.hash = ''; location.reload();");
    await app.waitForPage();
    await openEntryPoint(app.driver);
    await press(app.driver, "3");
    await find(app.driver, byText("Choose Your Session Type"));
  }],
  ["wizard: victory", "preSession", async ({ driver }) => {
    await click(driver, byText("NEXT", "button"));
    await find(driver, byText("Define Your Victory"));
  }],
  ["parking lot", "parkingLot", ({ driver }) => preview(driver, "parking-lot")],
  ["harvest", "parkingLotHarvest", ({ driver }) => preview(driver, "harvest&sessionId=no-such-session")],
  ["summary", "postSessionSummary", ({ driver }) => preview(driver, "summary")],
  ["reflection", "sessionReflection", ({ driver }) => preview(driver, "reflection")],
  ["reset choice", "reset", ({ driver }) => preview(driver, "reset")],
];

const sizes = await windowSizes();
const rows = [];
console.log(`load average at the start: ${(await readFile("/proc/loadavg", "utf8")).trim()}`);
const app = await startApp({ timeoutMs: 60000 });
const appPid = await app.pid();
// A command's round trip where the page has an endless animation to step (the
// first start's calibrate button) and where it has none (the HUD idle).
const ROUND_TRIP_SCREENS = ["first start (calibration)", "HUD idle"];
const trips = [];
let memory;
try {
  await find(app.driver, byText("Daily Calibration"), 30000);
  for (const [name, sizeKey, reach] of SCREENS) {
    await reach(app);
    if (ONLY.length && !ONLY.some((o) => name.startsWith(o))) continue;
    if (INJECT_CSS) {
      await app.driver.executeScript(
        "const style = document.createElement('style'); style.textContent = arguments[0]; document.head.append(style);",
        INJECT_CSS,
      );
    }
    const size = sizes[sizeKey];
    const bare = await startBare(size);
    try {
      const figures = await sideBySide(appPid, bare.pid);
      rows.push({ name, size, ...figures });
      console.log(
        `${name.padEnd(28)} ${`${size.width}x${size.height}`.padEnd(8)} program ${figures.program.toFixed(1).padStart(6)} % ` +
          `(${figures.spread.map((v) => v.toFixed(1)).join("–")})  bare ${figures.bare.toFixed(1).padStart(5)} %  ` +
          `ratio ${(figures.program / figures.bare).toFixed(1)}`,
      );
    } finally {
      await bare.close();
    }
    if (ROUND_TRIP_SCREENS.includes(name)) trips.push({ name, ...(await roundTrips(size)) });
    if (!memory) memory = await memoryAtFirstStart(size);
  }
} finally {
  await app.close();
}
console.log(`load average at the end: ${(await readFile("/proc/loadavg", "utf8")).trim()}`);
for (const { name, appTrip, bareTrip, spread } of trips) {
  console.log(`command round trip on ${name}, median of ${TRIP_ROUNDS} means of ${ROUND_TRIPS} sequential calls: program ${appTrip.toFixed(3)} ms, bare window ${bareTrip.toFixed(3)} ms, ratio ${(appTrip / bareTrip).toFixed(2)} (${spread})`);
}
if (memory) {
  const { appPss, barePss } = memory;
  console.log(`PSS of the tree ${PSS_SECONDS} s after a first start: program ${(appPss / 1024).toFixed(0)} MB, bare window ${(barePss / 1024).toFixed(0)} MB, ratio ${(appPss / barePss).toFixed(2)}`);
}

// The program's round trip on the screen it shows and a bare window's of the
// same size that times its own bridge, both open throughout (neither pays for
// the other's start or exit), timed in turn, each warmed up with a tenth as many
// messages first; median of BENCH_TRIP_ROUNDS each.
async function roundTrips(size) {
  await app.driver.manage().setTimeouts({ script: 120000 });
  const program = [];
  const bareTrips = [];
  const bare = await startBare(size, ROUND_TRIPS);
  try {
    await sleep(SETTLE_SECONDS * 1000);
    for (let round = 0; round < TRIP_ROUNDS; round++) {
      program.push(
        await app.inPage(
          `const [n, done] = arguments;
           (async () => {
             for (let i = 0; i < Math.ceil(n / 10); i++) await window.tarnwell.invoke("get_current_platform", {});
             const started = performance.now();
             for (let i = 0; i < n; i++) await window.tarnwell.invoke("get_current_platform", {});
             done((performance.now() - started) / n);
           })();`,
          ROUND_TRIPS,
        ),
      );
      bareTrips.push(await bare.timeTrips());
    }
  } finally {
    await bare.close();
  }
  const spread = (times) => times.map((t) => t.toFixed(3)).join(" ");
  return { appTrip: median(program), bareTrip: median(bareTrips), spread: `program ${spread(program)}; bare ${spread(bareTrips)}` };
}

// The PSS of each tree PSS_SECONDS after it was started, both started the way a
// user starts them (no automation, whose session adds to the web process) with
// empty data and cache folders, in turn, median of BENCH_ROUNDS starts each.
async function memoryAtFirstStart(size) {
  const x = await virtualDisplay();
  const program = [];
  const bare = [];
  for (let i = 0; i < ROUNDS; i++) {
    program.push(await pssOfFreshStart(APP, [], x.name));
    bare.push(await pssOfFreshStart(BARE, [String(size.width), String(size.height)], x.name));
  }
  return { appPss: median(program), barePss: median(bare) };
}

async function pssOfFreshStart(binary, args, displayName) {
  const root = await mkdtemp(path.join(os.tmpdir(), "tarnwell-bench-"));
  const child = spawn(binary, args, {
    env: { ...process.env, DISPLAY: displayName, XDG_DATA_HOME: path.join(root, "data"), XDG_CACHE_HOME: path.join(root, "cache") },
    stdio: "ignore",
  });
  try {
    await sleep(PSS_SECONDS * 1000);
    return (await Promise.all((await tree(child.pid)).map(pss))).reduce((a, b) => a + b, 0);
  } finally {
    await new Promise((resolve) => { child.once("exit", resolve); child.kill("SIGTERM"); });
    await rm(root, { recursive: true, force: true });
  }
}
