// What a running session costs: the CPU time of the program and its web
// processes (the program, WebKitWebProcess, WebKitNetworkProcess: the whole
// process tree) while a Flow session runs with the HUD's clock ticking and
// nothing else happens, as a share of one core, per process. For comparison
// the same with the page's endless CSS animations switched off, then with its
// backdrop blurs off too (measurements only: style sheets injected into the
// page), and the idle HUD before the session. Also the time from the Quick
// Start's Start click to the HUD's session look, in the page's own clock, over
// a few fresh starts.
// Run: make bench-session (BENCH_SECONDS sets the length of each window, 60 by default)
import { readFile } from "node:fs/promises";
import { descendantProcesses, startApp } from "../lib/harness.js";
import { cpuBetween, median, sleep, threadTimes } from "./proc.js";
import { byText, click, find } from "../lib/page.js";
import { openEntryPoint, openQuickStart, press, sessionLook } from "../lib/road.js";

const SECONDS = Number(process.env.BENCH_SECONDS ?? 60);
const STARTS = 3;


async function processTree(app) {
  const pid = await app.pid();
  return [{ pid, name: "tarnwell" }, ...(await descendantProcesses(pid))];
}

// CPU of every process of the tree over `seconds`, as per cent of one core.
async function cpuOver(app, seconds) {
  const tree = await processTree(app);
  const before = await Promise.all(tree.map((p) => threadTimes(p.pid)));
  const started = process.hrtime.bigint();
  await sleep(seconds * 1000);
  const after = await Promise.all(tree.map((p) => threadTimes(p.pid)));
  const wallSeconds = Number(process.hrtime.bigint() - started) / 1e9;
  const rows = tree.map((p, i) => ({
    ...p,
    percent: before[i] === null || after[i] === null ? NaN : (cpuBetween(before[i], after[i]) / wallSeconds) * 100,
  }));
  return { rows, total: rows.reduce((sum, r) => sum + (Number.isNaN(r.percent) ? 0 : r.percent), 0) };
}

// What the page does meanwhile: DOM changes (React commits that reach the page)
// and the running endless animations.
async function pageActivity(app, seconds) {
  await app.driver.manage().setTimeouts({ script: (seconds + 30) * 1000 });
  return app.inPage(
    `const [ms, done] = arguments;
     let records = 0;
     const observer = new MutationObserver((list) => (records += list.length));
     observer.observe(document.body, { subtree: true, childList: true, characterData: true, attributes: true });
     setTimeout(() => {
       observer.disconnect();
       const endless = document.getAnimations().filter((a) => a.effect.getComputedTiming().iterations === Infinity);
       done({ mutationsPerSecond: records / (ms / 1000), endlessAnimations: endless.length,
              names: [...new Set(endless.map((a) => a.animationName))] });
     }, ms);`,
    seconds * 1000,
  );
}

function report(title, { rows, total }, activity) {
  console.log(`${title}: ${total.toFixed(2)} % of one core`);
  for (const r of rows) console.log(`  ${String(r.pid).padStart(7)} ${r.name.padEnd(16)} ${r.percent.toFixed(2).padStart(6)} %`);
  if (activity) {
    console.log(
      `  page: ${activity.mutationsPerSecond.toFixed(1)} DOM changes/s; ${activity.endlessAnimations} endless animations` +
        (activity.names.length ? ` (${activity.names.join(", ")})` : ""),
    );
  }
}

// A style sheet added to the page, for a measurement only.
async function injectStyle(app, css) {
  await app.inPage(
    `const [css, done] = arguments;
     const style = document.createElement("style");
     style.textContent = css;
     document.head.append(style);
     done();`,
    css,
  );
  await sleep(1000);
}

// A fresh program with today's calibration, at the idle HUD.
async function calibratedApp() {
  const app = await startApp();
  const date = (await app.invoke("get_workday_date", {})).value;
  const saved = await app.invoke("save_calibration", {
    data: {
      date, calibrationScore: 81, sleepHours: 9, sleepQuality: 8, emotionalResidue: 4,
      emotionalState: "Focused", distractions: ["Email", "Meetings"], timestamp: Date.now(),
    },
  });
  if (!saved.ok) throw new Error(`save_calibration: ${saved.error}`);
  await app.driver.navigate().refresh();
  await app.waitForPage();
  await find(app.driver, byText("Ready to Work"));
  return app;
}

// The Quick Start road to a Flow session; returns the page's own times from the
// Start click to the session look in the DOM and to the frame after it.
async function startFlowSession(app) {
  const { driver } = app;
  await openEntryPoint(driver);
  await openQuickStart(driver);
  await press(driver, "2");
  await find(driver, byText("Mode: Flow"));
  await app.inPage(
    `const done = arguments[0];
     const times = (window.__startTimes = {});
     document.addEventListener("click", (e) => {
       if (e.target.closest("button")?.textContent.includes("Start Session")) times.click ??= performance.now();
     }, true);
     const observer = new MutationObserver(() => {
       if (times.click === undefined || !document.querySelector('[data-testid="hud-time"]')) return;
       observer.disconnect();
       times.dom = performance.now();
       requestAnimationFrame(() => requestAnimationFrame(() => (times.painted = performance.now())));
     });
     observer.observe(document.body, { subtree: true, childList: true });
     done();`,
  );
  await click(driver, byText("Start Session", "button"));
  await sessionLook(driver, "Flow");
  const times = await driver.wait(() => driver.executeScript("return window.__startTimes.painted && window.__startTimes"), 5000);
  return { dom: times.dom - times.click, painted: times.painted - times.click };
}

const starts = [];
let app;
try {
  for (let i = 0; i < STARTS; i++) {
    await app?.close();
    app = await calibratedApp();
    if (i === STARTS - 1) {
      await sleep(3000);
      report(`idle HUD, ${SECONDS} s`, await cpuOver(app, SECONDS), await pageActivity(app, 5));
    }
    starts.push(await startFlowSession(app));
  }
  console.log(`load average before the session windows: ${(await readFile("/proc/loadavg", "utf8")).trim()}`);
  await sleep(3000);
  const activity = pageActivity(app, SECONDS);
  report(`running Flow session, ${SECONDS} s`, await cpuOver(app, SECONDS), await activity);

  await injectStyle(app, "*, *::before, *::after { animation: none !important; }");
  const quiet = pageActivity(app, SECONDS);
  report(`the same, endless CSS animations off (measurement only), ${SECONDS} s`, await cpuOver(app, SECONDS), await quiet);

  // What is left is the clock's repaint each second; the blurred backdrops make
  // each repaint dear where the page is drawn without a GPU.
  await injectStyle(app, "*, *::before, *::after { backdrop-filter: none !important; }");
  const flat = pageActivity(app, SECONDS);
  report(`the same, backdrop blurs off too (measurement only), ${SECONDS} s`, await cpuOver(app, SECONDS), await flat);
  console.log(`load average after: ${(await readFile("/proc/loadavg", "utf8")).trim()}`);
} finally {
  await app?.close();
}
const fmt = (values) => values.map((v) => v.toFixed(0)).join(", ");
console.log(
  `Start click to the HUD's session look: median ${median(starts.map((s) => s.dom)).toFixed(0)} ms in the DOM ` +
    `(runs: ${fmt(starts.map((s) => s.dom))}), ${median(starts.map((s) => s.painted)).toFixed(0)} ms to the frame after ` +
    `(runs: ${fmt(starts.map((s) => s.painted))})`,
);
