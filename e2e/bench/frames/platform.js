// What a resize shows before the web view's first picture at the new size,
// told apart from what the program shows: without a compositor a window that
// shrinks is blank (or keeps the top-left of its old picture for a frame), and
// one that grows (and moves) keeps its old picture at its top-left, until
// WebKit's first frame at the new size. The bare web view, its page drawn along
// the window's edges, shows which of these looks each kind of resize gives and
// how long its first picture at the new size takes, in the same run.
import { AREA } from "./record.js";

// A poll answers some ms after the X server changed the window.
const SLACK = 25;
const OLD_PICTURE_MATCH = 6;

const same = (a, b) => a.x === b.x && a.y === b.y && a.width === b.width && a.height === b.height;

// The window's resizes in a geometry log: { t, from, to, kind }, kind "shrink"
// (neither side longer), "grow" (neither side shorter) or "other".
export function resizesIn(entries) {
  const out = [];
  let last = null;
  for (const e of entries) {
    if (e.none) continue;
    const open = out.at(-1);
    // A size and a move asked for apart land apart: the resize is to where it ends.
    if (open && e.t - open.t < 100 && e.width === open.to.width && e.height === open.to.height) open.to = e;
    else if (last && (last.width !== e.width || last.height !== e.height)) {
      const shrink = e.width <= last.width && e.height <= last.height;
      const grow = e.width >= last.width && e.height >= last.height;
      out.push({ t: e.t, from: last, to: e, kind: shrink ? "shrink" : grow ? "grow" : "other", looks: new Set() });
    }
    if (!last || !same(last, e)) last = e;
  }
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

// Whether `frame` (an AREA frame) shows, at the resized window's top-left, the
// picture one of the frames `before` the resize had at the old place.
export function keepsOldPicture(frame, before, resize) {
  const { from, to } = resize;
  const width = Math.min(from.width, to.width);
  const height = Math.min(from.height, to.height);
  const at = (x, y) => (y - AREA.y) * AREA.width + (x - AREA.x);
  const inArea = (x, y) => x >= AREA.x && x < AREA.x + AREA.width && y >= AREA.y && y < AREA.y + AREA.height;
  return before.some((old) => {
    let sum = 0;
    let n = 0;
    for (let y = 0; y < height; y += 4) {
      for (let x = 0; x < width; x += 4) {
        if (!inArea(to.x + x, to.y + y) || !inArea(from.x + x, from.y + y)) continue;
        const a = at(to.x + x, to.y + y) * 3;
        const b = at(from.x + x, from.y + y) * 3;
        sum += Math.abs(frame[a] - old[b]) + Math.abs(frame[a + 1] - old[b + 1]) + Math.abs(frame[a + 2] - old[b + 2]);
        n += 3;
      }
    }
    return n > 0 && sum / n <= OLD_PICTURE_MATCH;
  });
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
