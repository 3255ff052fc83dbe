// The page's web process can die under the program (a crash, the memory limit, a
// kill). The page then comes back in a new one; when it dies again soon after,
// the program ends with an error instead of looping or staying on as an
// invisible window.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readdir } from "node:fs/promises";
import { descendantProcesses, startApp } from "../lib/harness.js";

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function webProcesses(app) {
  const all = await descendantProcesses(await app.pid());
  return all.filter((p) => p.name.startsWith("WebKitWebProces")).map((p) => p.pid);
}

// Whether a process has started threads of its own: by then a new web process is
// past its launch, which WebKit aborts the whole program on when it dies in it.
async function pastLaunch(pid) {
  return (await readdir(`/proc/${pid}/task`).catch(() => [])).length > 1;
}

// Kills every web process of the program; with `replaced`, resolves once a new one
// runs past its launch.
async function killWebProcesses(app, { replaced = true } = {}) {
  const old = await webProcesses(app);
  assert.ok(old.length > 0, "the program has a web process");
  for (const pid of old) process.kill(pid, "SIGKILL");
  for (let i = 0; replaced && i < 400; i++) {
    const now = await webProcesses(app);
    const fresh = now.filter((pid) => !old.includes(pid));
    if (fresh.length > 0 && (await Promise.all(fresh.map(pastLaunch))).every(Boolean)) return;
    await sleep(25);
  }
}

// Kills the page's web process and waits until the page is back in a new one.
async function crashThePage(app) {
  await killWebProcesses(app);
  // The crash ended the driver's session; the program goes on.
  await app.reattach();
  await app.waitForPage();
}

test("a killed web process is replaced and the page answers again", async () => {
  const app = await startApp();
  try {
    await crashThePage(app);
    const r = await app.invoke("get_workday_date", {});
    assert.equal(r.ok, true, JSON.stringify(r));
    assert.match(r.value, /^\d{4}-\d{2}-\d{2}$/);
    assert.match(await app.stderr(), /^The page's web process crashed; reloading the page$/m);
  } finally {
    await app.close();
  }
});

test("a web process that dies twice within a short time ends the program with an error", async () => {
  const app = await startApp();
  try {
    // The second death has to come within the program's window after the first:
    // the new web process is killed as soon as it runs. Waiting for its page and
    // a new driver first can take longer than the window on a loaded machine.
    await killWebProcesses(app);
    await killWebProcesses(app, { replaced: false });
    assert.equal(await app.exitCode(), 101);
    assert.match(
      await app.stderr(),
      /^error while running the Tarnwell application: the page's web process crashed again within 10 s of the previous time; giving up$/m,
    );
  } finally {
    await app.close();
  }
});
