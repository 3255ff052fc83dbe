// Real foreground switches on the test process's display. The monitor asks the X
// server which process owns the active window and names the application after
// that process's executable file, so each "application" is a copy of a small
// helper program (built with the back end's tests) under the application's name,
// running over its own connection: it shows a window with the given title and
// makes it the root's _NET_ACTIVE_WINDOW, as a window manager would.
//
//   const apps = await foregroundApps();
//   await apps.bringToFront("Code", "main.cpp - Code");   // "code.exe": productive
//   await apps.bringToFront("steam", "Steam");            // "steam.exe": gaming
//   await apps.close();
import { execFile, spawn } from "node:child_process";
import { chmod, copyFile, mkdtemp, rm } from "node:fs/promises";
import os from "node:os";
import path from "node:path";
import { promisify } from "node:util";
import { APP, virtualDisplay } from "./harness.js";

const run = promisify(execFile);

export const HELPER =
  process.env.TARNWELL_X11_HELPER ?? path.join(path.dirname(APP), "tests/x11_probe/x11_probe_child");

// The root's _NET_ACTIVE_WINDOW as a number, or 0 when it is not set.
export async function activeWindow() {
  const x = await virtualDisplay();
  const { stdout } = await run("xprop", ["-root", "-notype", "_NET_ACTIVE_WINDOW"], {
    env: { ...process.env, DISPLAY: x.name },
  }).catch(() => ({ stdout: "" }));
  const m = stdout.match(/window id # (0x[0-9a-f]+)/i);
  return m ? Number(m[1]) : 0;
}

async function windowsOfProcess(pid) {
  const x = await virtualDisplay();
  const { stdout } = await run("xdotool", ["search", "--pid", String(pid)], {
    env: { ...process.env, DISPLAY: x.name },
  }).catch(() => ({ stdout: "" }));
  return stdout.split("\n").filter(Boolean).map(Number);
}

export async function foregroundApps() {
  // Not named after the program: a path containing its name counts as its own window.
  const folder = await mkdtemp(path.join(os.tmpdir(), "focus-apps-"));
  const children = [];

  // Starts a copy of the helper named `name` and waits until its window is the
  // active one. Under a window manager the manager may take the activation back
  // for a window of its choosing; it is then asked to activate the helper's.
  // Returns the copy's path (the bundle id the monitor reports) and process id.
  async function bringToFront(name, title) {
    const copy = path.join(folder, name);
    await copyFile(HELPER, copy);
    await chmod(copy, 0o755);
    const x = await virtualDisplay();
    const child = spawn(copy, [title], { env: { ...process.env, DISPLAY: x.name }, stdio: ["ignore", "pipe", "ignore"] });
    children.push(child);
    await new Promise((resolve, reject) => {
      child.stdout.once("data", resolve);
      child.once("exit", (code) => reject(new Error(`${name} exited with ${code}`)));
    });
    const [window] = await windowsOfProcess(child.pid);
    if (!window) throw new Error(`${name} shows no window`);
    const deadline = Date.now() + 10000;
    while ((await activeWindow()) !== window) {
      if (Date.now() > deadline) throw new Error(`${name}'s window did not become the active one`);
      await run("xdotool", ["windowactivate", String(window)], { env: { ...process.env, DISPLAY: x.name } }).catch(
        () => {},
      );
      await new Promise((r) => setTimeout(r, 100));
    }
    return { path: copy, pid: child.pid, window };
  }

  async function close() {
    for (const child of children) child.kill("SIGKILL");
    await rm(folder, { recursive: true, force: true });
  }

  return { bringToFront, close };
}
