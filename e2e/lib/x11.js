// The program's window as the X server sees it, and real pointer input through
// xdotool (XTest), for what WebDriver's synthesized events cannot show: the
// window's real size and a move the window manager carries out.
import { execFile } from "node:child_process";
import { promisify } from "node:util";
import { virtualDisplay } from "./harness.js";

const run = promisify(execFile);

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export async function xdotool(...args) {
  const x = await virtualDisplay();
  const { stdout } = await run("xdotool", args.map(String), { env: { ...process.env, DISPLAY: x.name } });
  return stdout;
}

// The program's top-level window: the one of its process that is mapped.
export async function windowOf(pid, timeoutMs = 10000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const found = await xdotool("search", "--onlyvisible", "--pid", pid).catch(() => "");
    const ids = found.split("\n").filter(Boolean);
    if (ids.length > 0) return ids[0];
    if (Date.now() > deadline) throw new Error(`no window of process ${pid} after ${timeoutMs} ms`);
    await sleep(50);
  }
}

// Position of the window's top-left corner on the screen and its size, in pixels.
export async function geometry(windowId) {
  const text = await xdotool("getwindowgeometry", "--shell", windowId);
  const value = (key) => Number(text.match(new RegExp(`^${key}=(-?\\d+)$`, "m"))[1]);
  return { x: value("X"), y: value("Y"), width: value("WIDTH"), height: value("HEIGHT") };
}

// Reads `read` until `accept` takes its value; the X server applies sizes and moves
// on its own time. Returns the last value read either way, for the assertion.
export async function settle(read, accept, timeoutMs = 10000) {
  const deadline = Date.now() + timeoutMs;
  let last;
  for (;;) {
    last = await read();
    if (accept(last) || Date.now() > deadline) return last;
    await sleep(50);
  }
}

// The window's size once it has taken `want` (or the last one read, for the
// assertion), as { width, height }.
export async function settledSize(windowId, want) {
  const { width, height } = await settle(
    () => geometry(windowId),
    (g) => g.width === want.width && g.height === want.height,
  );
  return { width, height };
}
