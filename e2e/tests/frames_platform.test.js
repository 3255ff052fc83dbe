// The frame recording's (make bench-frames) tellings of the platform's own
// looks after a resize: which old picture a frame shows, and what kind of
// resize a geometry log holds; and a frame of the HUD alone in a window about
// to shrink. No program runs: the frames are made here.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { checkFrame, prepare } from "../bench/frames/check.js";
import { oldPictureLooks, resizesIn } from "../bench/frames/platform.js";
import { AREA } from "../bench/frames/record.js";

const BORDER = [230, 240, 255];
const MARK = [90, 200, 250];
const markLike = (p, i) => p[i] === MARK[0] && p[i + 1] === MARK[1] && p[i + 2] === MARK[2];

function frame() {
  return Buffer.alloc(AREA.width * AREA.height * 3);
}
function paint(f, x, y, width, height, colour) {
  for (let yy = y; yy < y + height; yy++) {
    for (let xx = x; xx < x + width; xx++) {
      const i = ((yy - AREA.y) * AREA.width + (xx - AREA.x)) * 3;
      f.set(colour, i);
    }
  }
}
// The HUD-sized window at (x, y): a border, a line of "text" and a mark.
function picture(f, x, y) {
  paint(f, x, y, 320, 4, BORDER);
  paint(f, x, y + 76, 320, 4, BORDER);
  paint(f, x, y, 4, 80, BORDER);
  paint(f, x + 316, y, 4, 80, BORDER);
  paint(f, x + 100, y + 30, 120, 12, BORDER);
  paint(f, x + 40, y + 36, 6, 6, MARK);
  return f;
}

describe("the old picture a frame shows after a resize that moves the window", () => {
  // Kept on the screen, the window moves 220 px left when it grows to the
  // parking lot's size, and back when it shrinks; the X server keeps the old
  // picture's top centre, where the page keeps the HUD, and the toolkit draws
  // the web view's last frame at the top-left.
  const grow = { from: { x: 1400, y: 80, width: 320, height: 80 }, to: { x: 1180, y: 80, width: 540, height: 640 } };
  const shrink = { from: grow.to, to: grow.from };
  const hud = () => picture(frame(), 1400, 80);
  // The larger window's picture: the HUD at its top centre.
  const large = () => picture(frame(), 1290, 80);
  const cases = [
    ["the screen as it was: the old picture at its old place", grow, hud, () => picture(frame(), 1400, 80), ["old picture in place"]],
    ["the old picture at the grown window's top centre", grow, hud, () => picture(frame(), 1290, 80), ["old picture at the top centre"]],
    ["the old picture at the grown window's top-left", grow, hud, () => picture(frame(), 1180, 80), ["old picture"]],
    ["the old picture a little off the top centre", grow, hud, () => picture(frame(), 1260, 80), []],
    ["nothing drawn", grow, hud, () => frame(), []],
    ["the screen as it was and a mark where the old picture had none", grow, hud, () => {
      const f = picture(frame(), 1400, 80);
      paint(f, 1500, 400, 6, 6, MARK);
      return f;
    }, []],
    ["the old picture at the top centre and a mark drawn in the grown part", grow, hud, () => {
      const f = picture(frame(), 1290, 80);
      paint(f, 1300, 300, 6, 6, MARK);
      return f;
    }, []],
    ["the top centre of the old picture in the shrunk window", shrink, large, () => picture(frame(), 1400, 80), ["old picture at the top centre"]],
    ["the top-left of the old picture in the shrunk window", shrink, large, () => picture(frame(), 1510, 80), ["old picture"]],
  ];
  for (const [name, resize, old, make, looks] of cases) {
    test(name, () => assert.deepEqual(oldPictureLooks(make(), [old()], resize, markLike), looks));
  }
});

describe("the kind of a resize in the geometry log", () => {
  const at = (t, x, width, height) => ({ t, x, y: 80, width, height });
  const cases = [
    ["moved and resized in one request", [at(0, 1400, 320, 80), at(20, 1380, 540, 640)], "grow and move", 1400],
    ["a poll that saw the move before the resize", [at(0, 1400, 320, 80), at(20, 1380, 320, 80), at(35, 1380, 540, 640)], "grow and move", 1400],
    ["a poll that saw the resize before the move", [at(0, 1380, 540, 640), at(20, 1380, 320, 80), at(35, 1400, 320, 80)], "shrink and move", 1380],
    ["resized where it is", [at(0, 1400, 420, 720), at(20, 1400, 320, 80)], "shrink", 1400],
  ];
  for (const [name, entries, kind, fromX] of cases) {
    test(name, () => {
      const resizes = resizesIn(entries);
      assert.equal(resizes.length, 1);
      assert.equal(resizes[0].kind, kind);
      assert.equal(resizes[0].from.x, fromX);
      assert.equal(resizes[0].to.x, entries.at(-1).x);
    });
  }
});

describe("a window about to shrink that shows the HUD alone at its place", () => {
  // The HUD's window, and a larger one where the HUD sits 165 px in, drawn dim
  // under a backdrop while the panel is open.
  const PILL = [120, 60, 40];
  const DIM = [20, 30, 40];
  const still = (width, height, pill, colour) => {
    const s = Buffer.alloc(width * height * 3);
    for (let y = pill.y; y < pill.y + pill.height; y++) for (let x = pill.x; x < pill.x + pill.width; x++) s.set(colour, (y * width + x) * 3);
    return s;
  };
  const hudPill = { x: 10, y: 10, width: 300, height: 60 };
  const bigPill = { ...hudPill, x: 175 };
  const hud = prepare({ width: 320, height: 80, pill: hudPill, particles: [{ x: 40, y: 36, width: 6, height: 6 }], particleColor: MARK, stills: [still(320, 80, hudPill, PILL)] });
  const big = prepare({ width: 650, height: 700, pill: bigPill, particles: [], particleColor: MARK, stills: [still(650, 700, bigPill, DIM)] });
  const refs = { "320x80": hud, "650x700": big };
  const g = { x: 1270, y: 80, width: 650, height: 700 };
  const hudAt = (dx) => {
    const f = frame();
    paint(f, g.x + 165 + dx + hudPill.x, g.y + hudPill.y, hudPill.width, hudPill.height, PILL);
    paint(f, g.x + 165 + dx + 40, g.y + 36, 6, 6, MARK);
    return f;
  };
  const cases = [
    ["at its place with its marks", () => hudAt(0), []],
    ["with a mark elsewhere in the window", () => {
      const f = hudAt(0);
      paint(f, g.x + 300, g.y + 400, 6, 6, MARK);
      return f;
    }, ["mark pixels where the page has none (72)"]],
    ["drawn 30 px off its place", () => hudAt(30), ["mark pixels where the page has none (36)"]],
  ];
  for (const [name, make, failures] of cases) {
    test(name, () => assert.deepEqual(checkFrame({ frame: make(), g, refs, pulse: false, state: {} }).failures, failures));
  }
});
