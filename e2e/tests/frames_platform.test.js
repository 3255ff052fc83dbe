// The frame recording's (make bench-frames) tellings of the platform's own
// looks after a resize: which old picture a frame shows, and what kind of
// resize a geometry log holds. No program runs: the frames are made here.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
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
  // Grown to the parking lot's size: kept on the screen, the window moves 20 px left.
  const resize = { from: { x: 1400, y: 80, width: 320, height: 80 }, to: { x: 1380, y: 80, width: 540, height: 640 } };
  const old = picture(frame(), 1400, 80);
  const cases = [
    ["the screen as it was: the old picture at its old place", () => picture(frame(), 1400, 80), ["old picture in place"]],
    ["the old picture at the window's new top-left", () => picture(frame(), 1380, 80), ["old picture"]],
    ["nothing drawn", () => frame(), []],
    ["the screen as it was and a mark where the old picture had none", () => {
      const f = picture(frame(), 1400, 80);
      paint(f, 1700, 400, 6, 6, MARK);
      return f;
    }, []],
    ["the old picture at the top-left and a mark drawn in the grown part", () => {
      const f = picture(frame(), 1380, 80);
      paint(f, 1500, 300, 6, 6, MARK);
      return f;
    }, []],
  ];
  for (const [name, make, looks] of cases) {
    test(name, () => assert.deepEqual(oldPictureLooks(make(), [old], resize, markLike), looks));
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
