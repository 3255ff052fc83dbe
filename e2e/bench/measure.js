// Measures the shell's costs on this machine: start to the page's load event,
// the invoke round trip, an event from a worker thread to a page listener and
// back, and the memory (PSS) of the program's processes after load.
// Run: TARNWELL_APP=<path to tarnwell> node bench/measure.js
import { mkdtemp, rm } from "node:fs/promises";
import os from "node:os";
import path from "node:path";
import { descendantProcesses, startApp } from "../lib/harness.js";
import { pss } from "./proc.js";

const percentile = (sorted, p) => sorted[Math.min(sorted.length - 1, Math.floor((sorted.length * p) / 100))];
const ms = (us) => (us / 1000).toFixed(3);


// Arrival times (µs) at the native side of the messages the page body sends.
async function messageTimes(app, body, count) {
  await app.invoke("plugin:automation|message_times", {});
  await app.inPage(body, count);
  const r = await app.invoke("plugin:automation|message_times", {});
  return r.value.slice(0, -1); // the last arrival is the query itself
}

// The first start creates and migrates the database (a few hundred small commits);
// every later start opens an existing one, which is what a user meets each day.
const dataHome = await mkdtemp(path.join(os.tmpdir(), "tarnwell-bench-"));
let firstLoad;
const loads = [];
for (let i = 0; i < 6; i++) {
  const app = await startApp({ dataHome });
  const loadEnd = await app.driver.executeScript("return performance.timing.loadEventEnd");
  const load = loadEnd - (await app.startedAtMs());
  if (i === 0) firstLoad = load;
  else loads.push(load);
  if (i < 5) await app.close();
  else {
    await new Promise((r) => setTimeout(r, 2000));
    const pid = await app.pid();
    const rows = [{ pid, name: "tarnwell (UI)" }, ...(await descendantProcesses(pid))];
    console.log("memory after load (PSS):");
    for (const row of rows) console.log(`  ${row.name.padEnd(20)} ${((await pss(row.pid)) / 1024).toFixed(1)} MB`);

    const calls = await messageTimes(
      app,
      `const [n, done] = arguments;
       (async () => { for (let i = 0; i <= n; i++) { await window.tarnwell.invoke("get_current_platform", {}); } done(); })();`,
      1000,
    );
    const invokeGaps = calls.slice(1).map((t, i) => t - calls[i]).sort((a, b) => a - b);
    console.log(
      `invoke round trip, ${invokeGaps.length} sequential calls: median ${ms(percentile(invokeGaps, 50))} ms, ` +
        `p99 ${ms(percentile(invokeGaps, 99))} ms`,
    );

    // Each round: the emit command arrives, a worker thread emits, the main loop
    // calls the page's listener, which at once sends a second command.
    const rounds = await messageTimes(
      app,
      `const [n, done] = arguments;
       (async () => {
         let heard;
         await window.tarnwell.listen("bench:event", () => {
           window.tarnwell.invoke("nope_nope", {}).catch(() => heard());
         });
         for (let i = 0; i < n; i++) {
           await new Promise((resolve) => {
             heard = resolve;
             window.tarnwell.invoke("plugin:automation|emit", { event: "bench:event", payload: { i } });
           });
         }
         done();
       })();`,
      200,
    );
    const eventGaps = [];
    for (let i = 0; i + 1 < rounds.length; i += 2) eventGaps.push(rounds[i + 1] - rounds[i]);
    eventGaps.sort((a, b) => a - b);
    console.log(
      `event from a worker thread to a listener and back, ${eventGaps.length} rounds: ` +
        `median ${ms(percentile(eventGaps, 50))} ms, p99 ${ms(percentile(eventGaps, 99))} ms`,
    );
    await app.close();
  }
}
loads.sort((a, b) => a - b);
console.log(`start to page load event, first start (new database): ${firstLoad} ms`);
console.log(`start to page load event, existing database: median ${loads[2]} ms (runs: ${loads.join(", ")})`);
await rm(dataHome, { recursive: true, force: true });
