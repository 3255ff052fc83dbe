// The end-to-end harness: a virtual X display, WebKitWebDriver, and the built
// program driven through its real window.
//
//   const app = await startApp();            // a new session with its own data folder
//   const r = await app.invoke("get_user");   // { ok: true, value } or { ok: false, error }
//   await app.close();
//
// startApp({ withWindowManager: true }) runs openbox on the display first.
// After the page's web process has died, app.reattach() drives the same program
// through a new driver session.
//
// Each test file runs in its own node process and gets its own Xvfb (a free display
// number chosen by Xvfb itself); each session gets its own WebKitWebDriver, whose
// environment the program inherits (DISPLAY, XDG_DATA_HOME pointing at a temporary
// folder). runApp() starts the program directly, without the driver, for tests of
// start-up failures and exit codes.
import { spawn } from "node:child_process";
import { existsSync } from "node:fs";
import { mkdir, mkdtemp, readFile, readdir, rm } from "node:fs/promises";
import net from "node:net";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { Builder } from "selenium-webdriver";

const here = path.dirname(fileURLToPath(import.meta.url));
export const REPO = path.resolve(here, "../..");
export const APP = path.resolve(process.env.TARNWELL_APP ?? path.join(REPO, "build/backend/tarnwell"));
const WRAPPER = path.join(here, "../bin/app-under-driver.sh");
export const DATA_FOLDER_NAME = "com.orlenvaux.tarnwell";

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function waitFor(check, timeoutMs, what) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`timed out after ${timeoutMs} ms waiting for ${what}`);
    await sleep(25);
  }
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.once("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

function portOpen(port) {
  return new Promise((resolve) => {
    const socket = net.connect(port, "127.0.0.1");
    socket.once("connect", () => socket.end(() => resolve(true)));
    socket.once("error", () => resolve(false));
  });
}

// Asks `child` to end and kills it if it has not after `graceMs`.
export function stopProcess(child, graceMs = 3000) {
  if (!child || child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
  return new Promise((resolve) => {
    const timer = setTimeout(() => child.kill("SIGKILL"), graceMs);
    child.once("exit", () => {
      clearTimeout(timer);
      resolve();
    });
    child.kill("SIGTERM");
  });
}

// Every process below `pid` (children, their children...), as { pid, name } with
// the kernel's short name (at most 15 characters: "WebKitWebProces").
export async function descendantProcesses(pid) {
  const parents = new Map();
  for (const entry of await readdir("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    const stat = await readFile(`/proc/${entry}/stat`, "utf8").catch(() => "");
    const m = stat.match(/^\d+ \((.*)\) \S (\d+)/);
    if (m) parents.set(Number(entry), { ppid: Number(m[2]), name: m[1] });
  }
  const out = [];
  const walk = (p) => {
    for (const [child, info] of parents) {
      if (info.ppid === p) {
        out.push({ pid: child, name: info.name });
        walk(child);
      }
    }
  };
  walk(pid);
  return out;
}

let display;

// One X server per test process, started on first use and stopped when the process ends.
export async function virtualDisplay() {
  if (display) return display;
  const xvfb = spawn("Xvfb", ["-displayfd", "3", "-noreset", "-nolisten", "tcp", "-screen", "0", "1920x1080x24"], {
    stdio: ["ignore", "ignore", "pipe", "pipe"],
  });
  const number = await new Promise((resolve, reject) => {
    let text = "";
    xvfb.stdio[3].on("data", (chunk) => {
      text += chunk;
      if (text.includes("\n")) resolve(text.trim());
    });
    xvfb.once("exit", (code) => reject(new Error(`Xvfb exited with ${code}`)));
    xvfb.once("error", reject);
  });
  xvfb.unref();
  xvfb.stdio[2].unref?.();
  xvfb.stdio[3].unref?.();
  process.once("exit", () => xvfb.kill("SIGTERM"));
  display = { name: `:${number}`, process: xvfb };
  return display;
}

let windowManager;

// Openbox on the test process's display, for tests where a window manager matters
// (keep-above, moves the manager may correct). Without one, window flags are only
// properties and the window sits exactly where it was put.
export async function startWindowManager() {
  if (windowManager) return;
  const x = await virtualDisplay();
  windowManager = spawn("openbox", ["--sm-disable"], {
    env: { ...process.env, DISPLAY: x.name },
    stdio: "ignore",
  });
  windowManager.unref();
  process.once("exit", () => windowManager.kill("SIGTERM"));
  await sleep(300);
}

// A temporary home for one run: the data folder, a cache folder and the run records.
async function makeFolders() {
  const root = await mkdtemp(path.join(os.tmpdir(), "tarnwell-e2e-"));
  const folders = {
    root,
    dataHome: path.join(root, "data"),
    cacheHome: path.join(root, "cache"),
    runDir: path.join(root, "run"),
  };
  await Promise.all([folders.dataHome, folders.cacheHome, folders.runDir].map((f) => mkdir(f, { recursive: true })));
  return folders;
}

function appEnvironment(displayName, folders) {
  return {
    ...process.env,
    DISPLAY: displayName,
    XDG_DATA_HOME: folders.dataHome,
    XDG_CACHE_HOME: folders.cacheHome,
  };
}

export class AppSession {
  constructor({ driver, driverProcess, folders, driverOutput }) {
    this.driver = driver;
    this.earlierDrivers = [];
    this.driverProcess = driverProcess;
    this.folders = folders;
    this.driverOutput = driverOutput;
  }

  get dataDir() {
    return path.join(this.folders.dataHome, DATA_FOLDER_NAME);
  }

  // Runs a command through window.tarnwell.invoke, as the front end does.
  async invoke(cmd, args) {
    return this.driver.executeAsyncScript(
      `const [cmd, args, done] = arguments;
       window.tarnwell.invoke(cmd, args).then(
         (value) => done({ ok: true, value }),
         (error) => done({ ok: false, error }));`,
      cmd,
      args,
    );
  }

  // The reply of the same call as the page holds it, written back to JSON text in
  // the page: the WebDriver transport does not keep the order of object keys, the
  // text does. A rejection gives "error: " and its text.
  async replyText(cmd, args) {
    return this.inPage(
      `const [cmd, args, done] = arguments;
       window.tarnwell.invoke(cmd, args).then((v) => done(JSON.stringify(v)), (e) => done("error: " + e));`,
      cmd,
      args,
    );
  }

  // Runs an async function body in the page; `done` is its last argument.
  async inPage(body, ...args) {
    return this.driver.executeAsyncScript(body, ...args);
  }

  // Waits until the page has loaded and window.tarnwell is there. While the page
  // is gone (its web process ended and it is being reloaded) the driver may fail
  // a script: that counts as not loaded yet.
  async waitForPage(timeoutMs = 20000) {
    await waitFor(
      () =>
        this.driver
          .executeScript(
            "return !!window.tarnwell && document.readyState === 'complete' && " +
              "!!document.getElementById('root')?.firstElementChild && " +
              "!document.querySelector('[data-testid=\"loading-pill\"]')",
          )
          .catch(() => false),
      timeoutMs,
      "the page to load",
    );
  }

  // Drives the running program through a new driver: a page crash ends the
  // driver's session, not the program. The new driver reaches the program through
  // the inspector server the first one started it with.
  async reattach() {
    const environ = await readFile(`/proc/${await this.pid()}/environ`, "utf8");
    const server = environ.split("\0").find((v) => v.startsWith("WEBKIT_INSPECTOR_SERVER="));
    if (!server) throw new Error("the program runs without an inspector server");
    const x = await virtualDisplay();
    const env = { ...process.env, DISPLAY: x.name };
    const { driver, driverProcess } = await driverSession(env, { targetAddress: server.split("=")[1] });
    this.earlierDrivers.push({ driver: this.driver, driverProcess: this.driverProcess });
    Object.assign(this, { driver, driverProcess });
  }

  async stdout() {
    return readFile(path.join(this.folders.runDir, "stdout.log"), "utf8").catch(() => "");
  }

  async stderr() {
    return readFile(path.join(this.folders.runDir, "stderr.log"), "utf8").catch(() => "");
  }

  async pid() {
    return Number(await readFile(path.join(this.folders.runDir, "pid"), "utf8"));
  }

  async startedAtMs() {
    return Number(await readFile(path.join(this.folders.runDir, "start-ms"), "utf8"));
  }

  // The program's exit code once it has ended.
  async exitCode(timeoutMs = 10000) {
    const file = path.join(this.folders.runDir, "exit-code");
    await waitFor(() => existsSync(file), timeoutMs, "the program to exit");
    return Number(await readFile(file, "utf8"));
  }

  // Ends the session, makes sure the program has exited, and removes the folders.
  async close() {
    const drivers = [{ driver: this.driver, driverProcess: this.driverProcess }, ...this.earlierDrivers];
    for (const { driver, driverProcess } of drivers) {
      try {
        await driver.quit();
      } catch {
        // The window may already be gone.
      }
      await stopProcess(driverProcess);
    }
    try {
      await this.exitCode(5000);
    } catch {
      const pid = await this.pid().catch(() => 0);
      if (pid) {
        try {
          process.kill(pid, "SIGKILL");
        } catch {
          // Already gone.
        }
      }
    }
    await rm(this.folders.root, { recursive: true, force: true, maxRetries: 5, retryDelay: 100 });
  }
}

// A WebKitWebDriver of its own, with `env`, and a session on it with the given
// browser options (a program to start, or the address of one that runs).
async function driverSession(env, browserOptions) {
  const port = await freePort();
  const driverProcess = spawn("WebKitWebDriver", [`--port=${port}`], { env, stdio: ["ignore", "pipe", "pipe"] });
  let output = "";
  driverProcess.stdout.on("data", (c) => (output += c));
  driverProcess.stderr.on("data", (c) => (output += c));
  await waitFor(() => portOpen(port), 10000, "WebKitWebDriver to listen");
  const capabilities = { browserName: "Tarnwell", "webkitgtk:browserOptions": browserOptions };
  const driver = await new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities(capabilities).build();
  return { driver, driverProcess, driverOutput: () => output };
}

// Starts the program under WebKitWebDriver and waits until its page has loaded and
// window.tarnwell is there. `dataHome` keeps the data folder of an earlier start
// (it is then left in place on close), for starts with an existing database;
// `cacheHome` likewise keeps a cache folder shared between starts.
// `prepare(folders)` sets the run's folders up before the start and may return
// more environment for the program, e.g. XDG_CONFIG_HOME for its own handlers.
export async function startApp({ timeoutMs = 20000, withWindowManager = false, dataHome, cacheHome, prepare } = {}) {
  if (!existsSync(APP)) throw new Error(`program not built: ${APP} (run make build, or set TARNWELL_APP)`);
  const x = await virtualDisplay();
  if (withWindowManager) await startWindowManager();
  const folders = await makeFolders();
  if (dataHome) folders.dataHome = dataHome;
  if (cacheHome) folders.cacheHome = cacheHome;
  const extraEnv = (await prepare?.(folders)) ?? {};
  const { driver, driverProcess, driverOutput } = await driverSession(
    { ...appEnvironment(x.name, folders), ...extraEnv, TARNWELL_E2E_APP: APP, TARNWELL_E2E_RUN_DIR: folders.runDir },
    { binary: WRAPPER, args: ["--automation"] },
  );
  const session = new AppSession({ driver, driverProcess, folders, driverOutput });
  try {
    // The session can start before the page has loaded. Once the loading pill has
    // gone, the App's start-up has asked for its window size, so a test's own
    // requests come after it.
    await session.waitForPage(timeoutMs);
  } catch (error) {
    await session.close();
    throw error;
  }
  return session;
}

// Runs the program directly on the virtual display with a fresh data folder;
// `prepare(folders)` may set the folder up first. Resolves with its exit code and
// output once it has exited, or kills it after `timeoutMs`.
export async function runApp({ prepare, env = {}, args = [], timeoutMs = 15000 } = {}) {
  const x = await virtualDisplay();
  const folders = await makeFolders();
  try {
    if (prepare) await prepare(folders);
    const child = spawn(APP, args, {
      env: { ...appEnvironment(x.name, folders), ...env },
      stdio: ["ignore", "pipe", "pipe"],
    });
    let stdout = "";
    let stderr = "";
    child.stdout.on("data", (c) => (stdout += c));
    child.stderr.on("data", (c) => (stderr += c));
    const timer = setTimeout(() => child.kill("SIGKILL"), timeoutMs);
    const code = await new Promise((resolve) => child.once("exit", (c, signal) => resolve(signal ?? c)));
    clearTimeout(timer);
    return { code, stdout, stderr, folders };
  } finally {
    await rm(folders.root, { recursive: true, force: true });
  }
}
