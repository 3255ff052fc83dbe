// A frame recording of the real window, checked frame by frame: a measuring
// tool, not a timed test (make bench-frames; not part of make test).
//
// The program is started as a user starts it (no driver, no rendering
// variables, fresh data and config folders, the run's one cache folder: see
// below) on the benchmarks' Xvfb, and ffmpeg's x11grab
// records the screen area the window uses, lossless, at BENCH_FRAMES_FPS (60)
// while xdotool walks it with the real pointer and keys: the first start (the
// calibration), closing it to the HUD not calibrated, the pointer into and out
// of the pulsing calibrate button and Tab through the HUD's buttons; then,
// with a calibration for today and a streak kept yesterday in the database,
// the first showing of the idle HUD with its streak at risk, the pointer and
// Tab on and around the pulsing streak chip, the parking lot opening over the
// HUD and closing, the developer panel's see-through backdrop over it
// (Ctrl+Shift+B, twice), and a page reload (the web process killed: the
// program loads the page again). A fast loop logs the window's geometry with
// times; each frame gets the geometry in force when it was grabbed (within
// 25 ms of a logged change it is checked at both, and passes if either does).
//
// What each frame is checked against: references taken first in a separate
// pass under the driver (the same data), per window size, of the settled page:
// the places of the pill, the particles and the pulsing element read from the
// page, stills, and how strongly the pulsing element shows (the mean difference
// of its place from a still without it) with its pulse held at opacity 0.5 and
// 1, at rest and under the pointer. A frame fails when
// - the whole window is one colour (blank), except while the page reloads and,
//   at a start, black (transparent: no compositor) before its first picture;
//   or half of it or more is near white (none of the page's screens is);
// - particle-coloured pixels (the shell's round marks) lie where no settled
//   still of that size has any (the particles' places and the page's own
//   pixels of that colour);
// - particle-coloured pixels lie at the particles' places while the pill is
//   not drawn as at rest for the window's size (its rounded ends' border not
//   where and as a settled still has it: a page not laid out yet, gone, or
//   reloading): marks ahead of, or left behind by, the page (a window about
//   to shrink to the HUD shows the HUD alone at its place first: such a frame
//   passes as the HUD there, with no mark elsewhere in the window);
// - in the pointer and focus phases, while the pill is laid out, the pulsing
//   element's strength leaves the range of its two ends (a blink: the element
//   missing), or changes from one frame to the next by more than one step of
//   the page's 8-a-second eased pulse, half a step late, (and half the hover
//   change) can (a jump).
// What it does not check: pictures of the pulsing element drawn at a wrong
// place (only its strength at its own place is measured), the mode dot
// (a session's HUD is not walked), the look of anything but the pill and the
// marks (panels are only checked for blank frames), the pointer's and focus's
// effect on the other buttons (they are left out of the pill's comparison),
// and frames the recording dropped (reported as gaps). Frames where the pill
// is not laid out are counted per phase with how far it sits from its place
// (the first few written as PNGs too).
// What the platform does is told apart from what the program does. First of
// all, the bare web view (its page drawn along the window's edges) is resized
// as the walk resizes the program's window and as its shell does it: moved and
// resized in one request, from the program's place and kept on the screen (a
// wider window moves left, and back when it shrinks), its old picture kept at
// the top centre as the program's window keeps it: grown to each panel's
// size and shrunk back to the HUD's, BARE_ROUNDS × 2 times each kind (what it
// shows and how soon varies from run to run). Without a compositor
// a resized window shows nothing of the new size until WebKit's first frame at
// it. Before that it shows the screen as it was (where the window also moved,
// its old picture at its old place on the screen), or the old picture at the
// window's top centre where the X server keeps it, until the toolkit first
// draws it, then the web view's last frame at the window's top-left (a grown
// window, the rest as the screen was or nothing) or nothing (blank). The bare
// window gives, for each kind of resize (shrink, grow, other: neither side
// longer, neither shorter, or else; each with or without a move), the looks it
// showed before that first frame (blank; "old picture": at the window's
// top-left; "old picture at the top centre"; "old picture in place": the
// screen where the window now is as it was before the resize) and the longest
// time from a resize to it in this run. A frame shows an old
// picture only if it matches one of the last frames before the resize so
// placed, also where either has anything drawn, and has no particle-coloured
// pixels anywhere in the window where that old picture had none (marks drawn
// anew are the program's). A program frame that would fail counts as the
// platform's (listed apart, not failing) only when it comes after a resize of
// a kind, shows one of the looks the bare window showed after that kind, and
// comes sooner after the resize than the bare window's longest; a longer one,
// or any other look, fails (listed with its resize, how long after it, and its
// looks). (A resize is taken from the geometry log, whose times lag the X
// server by a poll, alike for both; a move polled apart from the resize just
// after it belongs to that resize.) After each shrink of the program's window
// the report gives how soon the pill was first drawn as at rest at the new size,
// beside the bare window's median and latest first picture after that kind of
// resize. Failing frames are written as PNGs (the window only) to
// build/bench-frames/. BENCH_FRAMES_FPS sets the rate, BENCH_FRAMES_SHOWN how
// many failing frames a phase lists, BENCH_FRAMES_BARE_ROUNDS how many rounds of
// resizes the bare web view is recorded in (24).
import { spawn } from "node:child_process";
import { mkdir, mkdtemp, rm } from "node:fs/promises";
import os from "node:os";
import { existsSync } from "node:fs";
import path from "node:path";
import { APP, REPO, virtualDisplay } from "../lib/harness.js";
import { encodeRgbPng } from "../lib/png.js";
import { sleep, xdotool } from "../lib/x11.js";
import { checkFrame, particleLike, pillShift, prepare, PULSE_STEP } from "./frames/check.js";
import { edgesShown, oldPictureLooks, resizeAt, resizesIn } from "./frames/platform.js";
import { crop, atRiskReferences, notCalibratedReferences } from "./frames/reference.js";
import {
  FPS, PLACE, SCREEN, eachFrame, frameTimes, geometry, geometriesAt, geometryLog, killWebProcesses, prepareStreakAtRisk,
  startProgram, startRecording, userFolders, waitForWindow,
} from "./frames/record.js";
import { writeFile } from "node:fs/promises";

const BARE = path.resolve(process.env.TARNWELL_BARE_WEBVIEW ?? path.join(path.dirname(APP), "tarnwell_bare_webview"));
const OUT = path.resolve(REPO, process.env.BUILD_DIR ?? "build", "bench-frames");
const SCRATCH = existsSync("/dev/shm") ? "/dev/shm" : OUT;
const PNGS_PER_KIND = 4;
const OFF = [10, 1000];
const SHOWN = Number(process.env.BENCH_FRAMES_SHOWN ?? 40); // failing frames listed a phase
// Rounds of the bare web view's resizes. What it shows and how soon varies from
// resize to resize: with eight rounds (16 of each kind) its latest first picture
// after a shrink went from 27 to 83 ms between runs, and a look it shows for a
// frame at most (the old picture at the top centre after a grow) was caught in
// some runs only.
const BARE_ROUNDS = Number(process.env.BENCH_FRAMES_BARE_ROUNDS ?? 24);

const centre = (g, r) => [Math.round(g.x + r.x + r.width / 2), Math.round(g.y + r.y + r.height / 2)];
const move = (xy) => xdotool("mousemove", ...xy);
const slug = (s) => s.toLowerCase().replace(/[^a-z0-9]+/g, "-").replace(/^-|-$/g, "");

let program = null;
let windowId = null;
const results = [];
// Per kind of resize, how long after it the bare web view's first picture at
// the new size came at the latest (ms), measured first.
const platformLimits = {};

async function here() {
  return geometry(windowId);
}

// Records `act`, then checks every frame of it.
async function phase(name, refs, { pulse = false, blankAllowed = false, start = false, bare = false, pidOf = () => program?.pid }, act) {
  const file = path.join(SCRATCH, `tarnwell-frames-${process.pid}.nut`);
  const log = geometryLog(pidOf);
  const recording = await startRecording(file);
  try {
    await act();
    await sleep(300);
  } finally {
    await recording.stop();
    await log.stop();
  }
  const times = await frameTimes(file);
  const state = {};
  const result = { name, frames: 0, sizes: {}, blank: 0, notLaidOut: 0, shifts: {}, failing: [], platform: [], gaps: 0 };
  const written = {};
  let shown = false;
  const resizes = resizesIn(log.entries);
  // Mark pixels, for telling marks an old picture had from marks drawn anew.
  const markColour = Object.values(refs).find((ref) => ref.particleColor)?.particleColor;
  const markLike = markColour ? (p, i) => particleLike(markColour, p, i) : null;
  // The last frames before the resize in force (the picture a growing window keeps).
  const recent = [];
  let before = [];
  let beforeResize = null;
  for (let i = 1; i < times.length; i++) if (times[i] - times[i - 1] > 1500 / FPS) result.gaps++;
  await eachFrame(file, (index, frame) => {
    // Near a resize the frame is checked at each size it may have; the first that passes counts.
    let g = null;
    let r = null;
    const candidates = geometriesAt(log.entries, times[index]);
    for (const candidate of candidates.length ? candidates : [null]) {
      const tried = { ...state };
      const check = checkFrame({ frame, g: candidate, refs, pulse, state: tried });
      if (!r || (r.failures.length && !check.failures.length)) {
        g = candidate;
        r = check;
        state.next = tried;
      }
    }
    Object.assign(state, state.next);
    delete state.next;
    const resize = resizeAt(resizes, times[index]);
    if (resize !== beforeResize) {
      beforeResize = resize;
      before = [...recent];
    }
    recent.push(Buffer.from(frame));
    if (recent.length > 4) recent.shift();
    const since = resize ? Math.max(0, times[index] - resize.t) : Infinity;
    let looks = null;
    const looksOf = () => {
      if (!looks) {
        const old = r.blank ? [] : oldPictureLooks(frame, before, resize, markLike);
        looks = r.blank ? ["blank"] : old.length ? old : ["other"];
      }
      return looks;
    };
    if (bare && resize && resize.firstPicture === undefined) {
      if (edgesShown(frame, resize.to)) resize.firstPicture = since;
      // A frame logged before the resize may still be from before it.
      else if (times[index] >= resize.t) {
        for (const seen of looksOf()) resize.looks.add(seen);
        if (looksOf().includes("other") && (written.other = (written.other ?? 0) + 1) <= PNGS_PER_KIND) {
          void writeFile(path.join(OUT, `${slug(name)}-other-frame${String(index).padStart(4, "0")}.png`), encodeRgbPng(resize.to.width, resize.to.height, crop(frame, resize.to)));
        }
      }
    }
    // The program's first frame laid out as at rest at the size it shrank to.
    if (!bare && resize && resize.firstPicture === undefined && times[index] >= resize.t && r.laidOut && g?.width === resize.to.width && g?.height === resize.to.height) {
      resize.firstPicture = since;
    }
    result.frames++;
    result.sizes[r.size] = (result.sizes[r.size] ?? 0) + 1;
    const beforeFirstPicture = start && !shown && r.blank?.every((c) => c === 0);
    if (g && !r.blank) shown = true;
    if (r.blank) {
      result.blank++;
      if (!blankAllowed && !beforeFirstPicture) r.failures.push(`blank window (rgb ${r.blank.join(",")})`);
    } else if (refs[r.size] && !r.laidOut) {
      result.notLaidOut++;
      const shift = pillShift(refs[r.size], crop(frame, g));
      const k = shift === null ? "other" : `${shift > 0 ? "+" : ""}${shift} px`;
      result.shifts[k] = (result.shifts[k] ?? 0) + 1;
      if (result.notLaidOut <= PNGS_PER_KIND) {
        void writeFile(path.join(OUT, `${slug(name)}-not-laid-out-frame${String(index).padStart(4, "0")}.png`), encodeRgbPng(g.width, g.height, crop(frame, g)));
      }
    }
    const platform = platformLimits[resize?.kind];
    const platformLook = r.failures.length && platform && since < platform.ms ? looksOf().find((l) => platform.looks.has(l)) : undefined;
    if (platformLook) {
      result.platform.push({ index, ms: Math.round(since), kind: resize.kind, look: platformLook });
    } else if (r.failures.length) {
      const after = resize && since < 1000 ? ` ${Math.round(since)} ms after a ${resize.kind}, looks: ${looksOf().join(", ")}` : "";
      result.failing.push({ index, ms: Math.round(times[index] - times[0]), size: r.size, why: r.failures, after });
      const kind = r.failures.map((f) => f.replace(/[\d.,–→ ()-]+/g, " ").trim()).join("; ");
      written[kind] = (written[kind] ?? 0) + 1;
      if (written[kind] <= PNGS_PER_KIND) {
        const png = encodeRgbPng(g.width, g.height, crop(frame, g));
        void writeFile(path.join(OUT, `${slug(name)}-frame${String(index).padStart(4, "0")}.png`), png);
      }
    }
  });
  await rm(file, { force: true });
  result.resizes = resizes;
  results.push(result);
  report(result);
}

function report(r) {
  const sizes = Object.entries(r.sizes).map(([s, n]) => `${s}: ${n}`).join(", ");
  console.log(`\n== ${r.name}: ${r.frames} frames (${sizes}); ${r.gaps} gaps over 1.5 frames; blank ${r.blank}; pill not laid out ${r.notLaidOut}` +
    (r.notLaidOut ? ` (${Object.entries(r.shifts).map(([k, n]) => `${k}: ${n}`).join(", ")})` : ""));
  console.log(`   failing frames: ${r.failing.length}`);
  for (const z of r.resizes.filter((z) => z.kind.startsWith("shrink") && platformLimits[z.kind])) {
    const limit = platformLimits[z.kind];
    const laid = z.firstPicture === undefined ? "never" : `${Math.round(z.firstPicture)} ms`;
    console.log(`   after the ${z.kind}: laid out at the new size after ${laid} (the bare web view's first picture: median ${Math.round(limit.median)}, latest ${Math.round(limit.ms)} ms)`);
  }
  if (r.platform.length) {
    const seen = r.platform.map((f) => `frame ${f.index} (${f.look}, ${f.ms} ms after a ${f.kind})`);
    console.log(`   the platform's (as the bare web view shows, and no longer): ${r.platform.length}: ${seen.join("; ")}`);
  }
  for (const f of r.failing.slice(0, SHOWN)) console.log(`   frame ${f.index} (+${f.ms} ms, ${f.size}${f.after}): ${f.why.join("; ")}`);
  if (r.failing.length > SHOWN) console.log(`   … and ${r.failing.length - SHOWN} more`);
}

async function startAs(user) {
  program = await startProgram(user);
  windowId = await waitForWindow(program.pid);
}

// Pointer into and out of `rect` of the settled window, twice, then Tab
// through the HUD's buttons with the pointer resting on the score (keys go to
// the window under the pointer: no window manager gives the focus).
async function pointerAndFocus(ref) {
  const g = await here();
  const score = [g.x + Math.round(ref.pill.x) + 30, g.y + Math.round(ref.pill.y + ref.pill.height / 2)];
  for (let i = 0; i < 2; i++) {
    await move(centre(g, ref.pulse));
    await sleep(1200);
    await move(score);
    await sleep(1200);
  }
  for (let i = 0; i < 4; i++) {
    await xdotool("key", "Tab");
    await sleep(1000);
  }
  await move(OFF);
  await sleep(1000);
}

await rm(OUT, { recursive: true, force: true });
await mkdir(OUT, { recursive: true });
await virtualDisplay();
await move(OFF);

// One user's cache folder for the whole run, the bare web view's and every
// start of the program's, and everything recorded is first drawn once
// unrecorded (the bare window's sizes; the program's walk in the references
// pass). Without a GPU, Mesa compiles each shader WebKit's compositor uses the
// first time it is needed on its compositor thread, where no frame comes for
// the 150–350 ms it takes, and keeps it in the cache folder's shader cache:
// that happens once on a machine (for a user), to any web view (the bare
// window's first resize with an empty cache came 227 ms late), not at each start.
const cacheHome = await mkdtemp(path.join(os.tmpdir(), "tarnwell-frames-cache-"));

// The platform's own, first: the bare web view (backend/tools/bare_webview.cpp,
// its page drawn along the window's edges) resized between the HUD's size and
// the larger sizes the walk opens, each time moved and resized in one request
// as the program's shell does: from the program's place, kept in the screen
// (a wider window moves left). How long after each kind of resize its first
// picture at the new size came is what a program frame of that kind may take.
const bare = spawn(BARE, ["320", "80", "--edges", "--geometry-stdin"], {
  env: { ...process.env, DISPLAY: (await virtualDisplay()).name, XDG_CACHE_HOME: cacheHome },
  stdio: ["pipe", "ignore", "ignore"],
});
try {
  await waitForWindow(bare.pid);
  const sizeTo = (width, height) => {
    const x = Math.max(0, Math.min(PLACE.x, SCREEN.width - width));
    const y = Math.max(0, Math.min(PLACE.y, SCREEN.height - height));
    bare.stdin.write(`${x} ${y} ${width} ${height}\n`);
  };
  // The calibration's size fits without a move: it comes twice a round, so
  // that each kind of resize is seen as often.
  const round = async () => {
    for (const [width, height] of [[650, 700], [420, 720], [540, 640], [420, 720]]) {
      sizeTo(width, height);
      await sleep(700);
      sizeTo(320, 80);
      await sleep(700);
    }
  };
  sizeTo(320, 80);
  await sleep(1500);
  await round();
  await phase("bare web view resized (the platform's own)", {}, { blankAllowed: true, bare: true, pidOf: () => bare.pid }, async () => {
    for (let i = 0; i < BARE_ROUNDS; i++) await round();
  });
} finally {
  bare.kill("SIGTERM");
}
const bareResult = results.pop();
for (const kind of [...new Set(bareResult.resizes.map((r) => r.kind))].sort()) {
  const seen = bareResult.resizes.filter((r) => r.kind === kind);
  const firsts = seen.map((r) => r.firstPicture).filter((ms) => ms !== undefined);
  const looks = new Set(seen.flatMap((r) => [...r.looks]));
  looks.delete("other");
  const median = [...firsts].sort((a, b) => a - b)[Math.floor(firsts.length / 2)];
  if (firsts.length === seen.length && seen.length) platformLimits[kind] = { ms: Math.max(...firsts), median, looks };
  const others = seen.filter((r) => r.looks.has("other")).length;
  console.log(`   after a ${kind} (${seen.length}): first picture at the new size after ${firsts.map((ms) => Math.round(ms)).join(", ")} ms; ` +
    `before it: ${[...looks].join(", ") || "nothing else"}` +
    (others ? ` (and after ${others} of them something else)` : "") +
    (firsts.length < seen.length ? `; ${seen.length - firsts.length} never drawn: no frame after a ${kind} is the platform's` : ""));
}

console.log(`references (under the driver)…`);
const refFolders = await userFolders(cacheHome);
const notCalibrated = await notCalibratedReferences(refFolders);
await prepareStreakAtRisk(refFolders);
const atRisk = await atRiskReferences(refFolders);
await rm(refFolders.root, { recursive: true, force: true });
for (const ref of [...Object.values(notCalibrated), ...Object.values(atRisk)]) prepare(ref);
for (const ref of [...Object.values(notCalibrated), ...Object.values(atRisk)]) {
  if (ref.unusableLevels) console.log(`${ref.width}x${ref.height} ${ref.pulseName}: held at 0.5 and 1 it does not change as a pulse does (${JSON.stringify({ rest: ref.levels.rest, hover: ref.levels.hover })}): its pulse is not checked`);
  if (ref.range) console.log(`${ref.width}x${ref.height} ${ref.pulseName}: strength ${ref.range.lo.toFixed(1)}–${ref.range.hi.toFixed(1)}, at most ${ref.maxStep.toFixed(1)} a frame (pulse step ${PULSE_STEP.toFixed(3)})`);
}

const user = await userFolders(cacheHome);
try {
  await phase("first start (calibration)", notCalibrated, { pulse: true, start: true }, async () => {
    await startAs(user);
    await sleep(4000);
  });
  await phase("HUD not calibrated: pointer and focus", notCalibrated, { pulse: true }, async () => {
    const calibration = notCalibrated["420x720"];
    await move(centre(await here(), calibration.close));
    await xdotool("click", "1");
    await move(OFF);
    await sleep(1500);
    await pointerAndFocus(notCalibrated["320x80"]);
  });
  await program.close();
  await prepareStreakAtRisk(user);
  await phase("first showing: idle, streak at risk", atRisk, { pulse: true, start: true }, async () => {
    await startAs(user);
    await sleep(4000);
  });
  const hud = atRisk["320x80"];
  await phase("idle at risk: pointer and focus", atRisk, { pulse: true }, () => pointerAndFocus(hud));
  await phase("parking lot over the HUD", atRisk, {}, async () => {
    await move(centre(await here(), hud.parkingLot));
    await xdotool("click", "1");
    await move(OFF);
    await sleep(1500);
    const open = atRisk["540x640"];
    await move(centre(await here(), open.parkingLot));
    await xdotool("click", "1");
    await move(OFF);
    await sleep(1500);
  });
  await phase("developer panel backdrop over the HUD", atRisk, {}, async () => {
    await move(centre(await here(), hud.pill));
    await xdotool("key", "ctrl+shift+b");
    await sleep(1500);
    await xdotool("key", "ctrl+shift+b");
    await move(OFF);
    await sleep(1500);
  });
  await phase("page reload (web process killed)", atRisk, { blankAllowed: true }, async () => {
    await killWebProcesses(program.pid);
    await sleep(5000);
  });
} finally {
  await program?.close();
  await rm(user.root, { recursive: true, force: true });
  await rm(cacheHome, { recursive: true, force: true });
}

const total = results.reduce((n, r) => n + r.frames, 0);
const failing = results.reduce((n, r) => n + r.failing.length, 0);
const platform = results.reduce((n, r) => n + r.platform.length, 0);
console.log(`\n| phase | frames | failing | the platform's |\n| --- | --- | --- | --- |`);
for (const r of results) console.log(`| ${r.name} | ${r.frames} | ${r.failing.length} | ${r.platform.length} |`);
console.log(`\n${total} frames of the program checked in ${results.length} phases; ${failing} failing, ${platform} the platform's (PNGs of the first ${PNGS_PER_KIND} failing of each kind a phase in ${OUT})`);
process.exit(0);
