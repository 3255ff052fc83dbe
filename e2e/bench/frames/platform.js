// What a resize shows before the web view's first picture at the new size,
// told apart from what the program shows. Without a compositor the X server
// keeps a resized window's old contents placed by its bit gravity, at the top
// centre for the program's window (a first frame may show that part of its old
// picture), or drops them (blank, or the screen left as it was: where the
// window was moved as well, its old picture stays at its old place on the
// screen); then the toolkit draws the web view's last frame at the top-left, or
// nothing, until WebKit's first frame at the new size (a program's window made
// smaller keeps its old picture's top centre meanwhile: the page as it will
// be). The bare web view, its page drawn along the window's edges and its
// window resized (and moved) as the program's is, with the same gravity, shows
// which of these looks each kind of resize gives and how long its first picture
// at the new size takes, in the same run.
import { AREA } from "./record.js";

// A poll answers some ms after the X server changed the window.
const SLACK = 25;
const OLD_PICTURE_MATCH = 6;
// A pixel with something drawn (the sum of its channels above), how far apart
// two such pixels are unlike, and the share of them an old picture may differ
// at (the pulse goes on between the last grab and the picture kept).
const DRAWN = 60;
const FAR_APART = 120;
const APART_SHARE = 0.1;
const MIN_DRAWN = 8;
// Mark pixels an old picture may differ by (a mark drawn after the last grab of it).
const NEW_MARK_PIXELS = 4;

const same = (a, b) => a.x === b.x && a.y === b.y && a.width === b.width && a.height === b.height;

// "shrink" (neither side longer), "grow" (neither side shorter) or "other";
// "… and move" when the window's top-left moved with it.
export function resizeKind(from, to) {
  const shrink = to.width <= from.width && to.height <= from.height;
  const grow = to.width >= from.width && to.height >= from.height;
  const kind = shrink ? "shrink" : grow ? "grow" : "other";
  return from.x === to.x && from.y === to.y ? kind : `${kind} and move`;
}

// The window's resizes in a geometry log: { t, from, to, kind }.
export function resizesIn(entries) {
  const out = [];
  let last = null;
  let earlier = null;
  for (const e of entries) {
    if (e.none) continue;
    const open = out.at(-1);
    // A move and a resize land apart when asked for apart, and a poll (two
    // requests) may see one without the other: a resize runs from where the
    // window was before a move just ahead of it, to where it ends.
    if (open && e.t - open.t < 100 && e.width === open.to.width && e.height === open.to.height) open.to = e;
    else if (last && (last.width !== e.width || last.height !== e.height)) {
      const moved = earlier && e.t - last.t < 100 && earlier.width === last.width && earlier.height === last.height;
      out.push({ t: e.t, from: moved ? earlier : last, to: e, looks: new Set() });
    }
    if (!last || !same(last, e)) {
      earlier = last;
      last = e;
    }
  }
  for (const r of out) r.kind = resizeKind(r.from, r.to);
  return out;
}

// The last resize that may have happened by time `t`, or null.
export function resizeAt(resizes, t) {
  let found = null;
  for (const r of resizes) {
    if (r.t > t + SLACK) break;
    found = r;
  }
  return found;
}

const at = (x, y) => ((y - AREA.y) * AREA.width + (x - AREA.x)) * 3;
const inArea = (x, y) => x >= AREA.x && x < AREA.x + AREA.width && y >= AREA.y && y < AREA.y + AREA.height;

// Each look of an old picture: where on the screen it shows each pixel (x, y)
// of the resized window `to`, and the part of the window it is matched on as a
// whole. The toolkit draws the web view's last frame at the window's top-left;
// the X server keeps the old picture at the window's top centre (its gravity:
// moved by half the change in width, rounded toward zero as the server does).
// Either shows the old window's pixels where they reach, and the screen as it
// was (or nothing) beyond them. In place: the screen's pixel as it was before
// the resize, over the whole window.
const oldPictureMoved = (dxOf) => ({ from, to }) => {
  const dx = dxOf(from, to);
  const left = Math.max(0, dx);
  const shared = { x: left, y: 0, width: Math.min(to.width, from.width + dx) - left, height: Math.min(from.height, to.height) };
  const inside = (x, y) => x >= shared.x && x < shared.x + shared.width && y < shared.height;
  return {
    place: (x, y) => (inside(x, y) ? [from.x + x - dx, from.y + y] : [to.x + x, to.y + y]),
    matched: shared,
  };
};
const LOOKS = {
  "old picture": oldPictureMoved(() => 0),
  "old picture at the top centre": oldPictureMoved((from, to) => Math.trunc((to.width - from.width) / 2)),
  "old picture in place": ({ to }) => ({ place: (x, y) => [to.x + x, to.y + y], matched: { x: 0, y: 0, width: to.width, height: to.height } }),
};

// Whether `frame` shows (sampled every 4th pixel both ways) what `old` showed
// where `place` maps the window's pixels: close on the whole, and where either
// has something drawn (the dark background, alike in most pictures, tells
// nothing) few pixels far apart. When `markLike` (frame, index) tells a mark's
// pixels, also no mark pixels anywhere in the window where `old` had none
// within 2 px.
function shows(frame, old, to, place, matched, markLike) {
  let sum = 0;
  let n = 0;
  let drawn = 0;
  let apart = 0;
  const lit = (p, i) => p[i] + p[i + 1] + p[i + 2] > DRAWN;
  for (let y = matched.y; y < matched.y + matched.height; y += 4) {
    for (let x = matched.x; x < matched.x + matched.width; x += 4) {
      const [ox, oy] = place(x, y);
      if (!inArea(to.x + x, to.y + y) || !inArea(ox, oy)) continue;
      const a = at(to.x + x, to.y + y);
      const b = at(ox, oy);
      const d = Math.abs(frame[a] - old[b]) + Math.abs(frame[a + 1] - old[b + 1]) + Math.abs(frame[a + 2] - old[b + 2]);
      sum += d;
      n += 3;
      if (lit(frame, a) || lit(old, b)) {
        drawn++;
        if (d > FAR_APART) apart++;
      }
    }
  }
  if (!(n > 0 && sum / n <= OLD_PICTURE_MATCH && drawn >= MIN_DRAWN && apart <= APART_SHARE * drawn)) return false;
  if (!markLike) return true;
  let fresh = 0;
  for (let y = 0; y < to.height; y++) {
    for (let x = 0; x < to.width; x++) {
      if (!inArea(to.x + x, to.y + y) || !markLike(frame, at(to.x + x, to.y + y))) continue;
      const [ox, oy] = place(x, y);
      let had = false;
      for (let dy = -2; dy <= 2 && !had; dy++) {
        for (let dx = -2; dx <= 2 && !had; dx++) had = inArea(ox + dx, oy + dy) && markLike(old, at(ox + dx, oy + dy));
      }
      if (!had && ++fresh > NEW_MARK_PIXELS) return false;
    }
  }
  return true;
}

// The looks of an old picture that `frame` (an AREA frame) shows after
// `resize`, from one of the frames `before` it: "old picture" (at the window's
// top-left), "old picture at the top centre", "old picture in place" (the
// screen as it was where the window now is). Marks drawn where the old picture
// had none are no old picture's.
export function oldPictureLooks(frame, before, resize, markLike = null) {
  const out = [];
  for (const [look, of] of Object.entries(LOOKS)) {
    const { place, matched } = of(resize);
    if (before.some((old) => shows(frame, old, resize.to, place, matched, markLike))) out.push(look);
  }
  return out;
}

// Whether the bare web view's page (drawn along the window's edges) is drawn
// for window `g`: its right and bottom edges light where `g` has them.
export function edgesShown(frame, g) {
  const light = (x, y) => {
    const i = ((g.y + y - AREA.y) * AREA.width + (g.x + x - AREA.x)) * 3;
    return frame[i] > 180 && frame[i + 1] > 180 && frame[i + 2] > 180;
  };
  let lit = 0;
  let all = 0;
  for (let k = 1; k < 8; k++) {
    lit += light(g.width - 2, Math.round((g.height * k) / 8)) + light(Math.round((g.width * k) / 8), g.height - 2);
    all += 2;
  }
  return lit >= all - 2;
}
