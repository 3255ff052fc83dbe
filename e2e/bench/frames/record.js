// The real window as a user sees it: the program started as a user starts it (no
// driver, no rendering variables), a lossless recording of a screen area through
// ffmpeg's x11grab, the window's geometry logged with times beside it, and real
// pointer and keys through xdotool.
import { execFile, spawn } from "node:child_process";
import { mkdir, mkdtemp } from "node:fs/promises";
import os from "node:os";
import path from "node:path";
import { promisify } from "node:util";
import { APP, DATA_FOLDER_NAME, descendantProcesses, stopProcess, virtualDisplay } from "../../lib/harness.js";
import { sleep, xdotool } from "../../lib/x11.js";

const run = promisify(execFile);

// Without a window manager the program puts its window at the screen's top
// right and keeps it on the screen; every size the walk opens fits in here.
export const AREA = { x: 1200, y: 0, width: 720, height: 820 };
// The benchmarks' Xvfb screen, and where the program places its window on it
// (its top-left kept, the window moved only to stay on the screen).
export const SCREEN = { width: 1920, height: 1080 };
export const PLACE = { x: 1400, y: 80 };
export const FPS = Number(process.env.BENCH_FRAMES_FPS ?? 60);

// Fresh data and config folders for one user, and a fresh cache folder unless
// `cache` names one to share.
export async function userFolders(cache) {
  const root = await mkdtemp(path.join(os.tmpdir(), "tarnwell-frames-"));
  const folders = { root, data: path.join(root, "data"), cache: cache ?? path.join(root, "cache"), config: path.join(root, "config") };
  await Promise.all([folders.data, folders.cache, folders.config].map((f) => mkdir(f, { recursive: true })));
  return folders;
}

export const database = (folders) => path.join(folders.data, DATA_FOLDER_NAME, "tarnwell.db");

// The program as a user starts it, on the benchmark's display with the user's folders.
export async function startProgram(folders) {
  const x = await virtualDisplay();
  const env = { ...process.env, DISPLAY: x.name, XDG_DATA_HOME: folders.data, XDG_CACHE_HOME: folders.cache, XDG_CONFIG_HOME: folders.config };
  const child = spawn(APP, [], { env, stdio: ["ignore", "ignore", "pipe"] });
  let stderr = "";
  child.stderr.on("data", (c) => (stderr += c));
  return {
    pid: child.pid,
    stderr: () => stderr,
    close: () => stopProcess(child, 5000),
  };
}

// The program's mapped top-level window, or null: the largest of its shown
// windows (a tooltip is one of them while it shows).
export async function windowOf(pid) {
  const found = await xdotool("search", "--onlyvisible", "--pid", pid).catch(() => "");
  let best = null;
  for (const id of found.split("\n").filter(Boolean)) {
    const g = await geometry(id);
    if (g && (!best || g.width * g.height > best.area)) best = { id, area: g.width * g.height };
  }
  return best?.id ?? null;
}

export async function waitForWindow(pid, timeoutMs = 30000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const id = await windowOf(pid);
    if (id) return id;
    if (Date.now() > deadline) throw new Error(`no window of process ${pid}`);
    await sleep(20);
  }
}

export async function geometry(windowId) {
  const text = await xdotool("getwindowgeometry", "--shell", windowId).catch(() => "");
  const value = (key) => Number(text.match(new RegExp(`^${key}=(-?\\d+)$`, "m"))?.[1]);
  const g = { x: value("X"), y: value("Y"), width: value("WIDTH"), height: value("HEIGHT") };
  return Number.isFinite(g.width) ? g : null;
}

// Logs the window's geometry as fast as xdotool answers, as { t (ms since the
// epoch, when the answer came), x, y, width, height } or { t, none: true };
// pidOf() names the program's process (null before it runs).
export function geometryLog(pidOf) {
  const entries = [];
  let running = true;
  const done = (async () => {
    let id = null;
    while (running) {
      const pid = pidOf();
      id ??= pid ? await windowOf(pid) : null;
      const g = id ? await geometry(id) : null;
      entries.push(g ? { t: Date.now(), ...g } : { t: Date.now(), none: true });
      if (!g) {
        id = null;
        await sleep(5);
      }
    }
  })();
  return {
    entries,
    stop: async () => {
      running = false;
      await done;
    },
  };
}

// The geometries that may be in force at time `t`: the last one logged before
// it, and any logged within `slack` ms around it (a poll answers some ms after
// the X server changed the window; a frame near a change may show either).
export function geometriesAt(entries, t, slack = 25) {
  let last = null;
  const near = [];
  for (const e of entries) {
    if (e.t <= t) last = e;
    if (e.t > t - slack && e.t < t + slack) near.push(e);
    if (e.t >= t + slack) break;
  }
  const out = [];
  for (const e of [last, ...near]) {
    if (!e || e.none) continue;
    if (!out.some((o) => o.x === e.x && o.y === e.y && o.width === e.width && o.height === e.height)) out.push(e);
  }
  return out;
}

// Records AREA to `file` (raw frames in NUT, each with the wall-clock time it
// was grabbed) until stop().
export async function startRecording(file) {
  const x = await virtualDisplay();
  const ffmpeg = spawn(
    "ffmpeg",
    ["-loglevel", "error", "-y", "-f", "x11grab", "-framerate", String(FPS), "-video_size", `${AREA.width}x${AREA.height}`,
      "-draw_mouse", "0", "-i", `${x.name}+${AREA.x},${AREA.y}`, "-copyts", "-c:v", "rawvideo", "-f", "nut", file],
    { stdio: ["pipe", "ignore", "pipe"] },
  );
  let errors = "";
  ffmpeg.stderr.on("data", (c) => (errors += c));
  await sleep(500);
  return {
    stop: () =>
      new Promise((resolve, reject) => {
        ffmpeg.once("exit", (code) => (code === 0 || code === 255 ? resolve() : reject(new Error(`ffmpeg: ${code} ${errors}`))));
        ffmpeg.stdin.end("q");
      }),
  };
}

// Each frame's grab time in ms since the epoch.
export async function frameTimes(file) {
  const { stdout } = await run("ffprobe", ["-v", "error", "-select_streams", "v", "-show_entries", "packet=pts_time", "-of", "csv=p=0", file], {
    maxBuffer: 64 << 20,
  });
  return stdout.split("\n").filter(Boolean).map((s) => Number(s) * 1000);
}

// Calls onFrame(index, rgb) for each frame of `file`, in order, with AREA's
// pixels as RGB bytes.
export async function eachFrame(file, onFrame) {
  const size = AREA.width * AREA.height * 3;
  const ffmpeg = spawn("ffmpeg", ["-loglevel", "error", "-i", file, "-f", "rawvideo", "-pix_fmt", "rgb24", "-"], { stdio: ["ignore", "pipe", "inherit"] });
  let pending = Buffer.alloc(0);
  let index = 0;
  for await (const chunk of ffmpeg.stdout) {
    pending = pending.length ? Buffer.concat([pending, chunk]) : chunk;
    while (pending.length >= size) {
      onFrame(index++, pending.subarray(0, size));
      pending = pending.subarray(size);
    }
    if (pending.length) pending = Buffer.from(pending);
  }
  return index;
}

// One still of AREA now, as RGB bytes.
export async function still() {
  const x = await virtualDisplay();
  const { stdout } = await run(
    "ffmpeg",
    ["-loglevel", "error", "-f", "x11grab", "-video_size", `${AREA.width}x${AREA.height}`, "-draw_mouse", "0", "-i", `${x.name}+${AREA.x},${AREA.y}`,
      "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "rgb24", "-"],
    { encoding: "buffer", maxBuffer: 64 << 20 },
  );
  return stdout;
}

// Kills the page's web processes: the program loads its page again in a new one.
export async function killWebProcesses(pid) {
  const web = (await descendantProcesses(pid)).filter((p) => p.name.startsWith("WebKitWebProces"));
  for (const p of web) process.kill(p.pid, "SIGKILL");
  return web.length;
}

// A calibration for today and a daily streak of 3 last kept yesterday: the HUD
// then shows idle with its streak at risk from the first frame.
export async function prepareStreakAtRisk(folders) {
  const day = (d) => `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, "0")}-${String(d.getDate()).padStart(2, "0")}`;
  const now = Date.now();
  // A calibration belongs to the workday, which begins at 05:00; the streak to the calendar day.
  const workday = day(new Date(now - 5 * 3600 * 1000));
  const yesterday = new Date(now);
  yesterday.setDate(yesterday.getDate() - 1);
  const sql = [
    `INSERT OR REPLACE INTO calibrations (date, calibration_score, sleep_hours, sleep_quality, emotional_residue, emotional_state, distractions, timestamp)
       VALUES ('${workday}', 72, 7, 7, 3, 'Focused', '[]', ${now});`,
    `UPDATE streaks SET current_count = 3, longest_count = 3, last_activity_date = '${day(yesterday)}', updated_at = ${now} WHERE streak_type = 'daily';`,
  ].join("\n");
  await run("sqlite3", [database(folders), sql]);
  const { stdout } = await run("sqlite3", [database(folders), "SELECT current_count, last_activity_date FROM streaks WHERE streak_type = 'daily'"]);
  if (!stdout.startsWith("3|")) throw new Error(`the streak was not prepared: ${stdout}`);
}
