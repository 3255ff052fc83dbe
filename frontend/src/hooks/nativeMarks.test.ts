import { afterEach, describe, expect, it, vi } from "vitest";
import type { FadeMark, Mark, Rect } from "../shell";
import { fadeRect, isTopmost, marksOf, sameMarks, type MarkLook } from "./nativeMarks";

const fade: FadeMark = {
  kind: "fade",
  x: 142,
  y: 6,
  width: 47,
  height: 31,
  under: "streak:under",
  over: "streak:over",
  motion: "pulse",
  period: 2,
  delay: 0,
};

const mark: Mark = { x: 30, y: 40, size: 4, color: "#7dd3fc", motion: "twinkle", period: 2.2, delay: 0.15 };

describe("sameMarks", () => {
  it.each<[string, Mark[], Mark[], boolean]>([
    ["the same set", [mark], [{ ...mark }], true],
    ["moved under half a pixel both ways", [mark], [{ ...mark, x: 30.49, y: 39.51 }], true],
    ["moved half a pixel across", [mark], [{ ...mark, x: 30.5 }], false],
    ["moved half a pixel down", [mark], [{ ...mark, y: 39.5 }], false],
    ["another colour", [mark], [{ ...mark, color: "#fb923c" }], false],
    ["another size", [mark], [{ ...mark, size: 6 }], false],
    ["another motion", [mark], [{ ...mark, motion: "pulse" }], false],
    ["another period", [mark], [{ ...mark, period: 2 }], false],
    ["another delay", [mark], [{ ...mark, delay: 0 }], false],
    ["one mark more", [mark], [mark, { ...mark, x: 50 }], false],
    ["none against one", [], [mark], false],
    ["the same marks in another order", [mark, { ...mark, x: 50 }], [{ ...mark, x: 50 }, mark], false],
    ["a round mark said to be one", [mark], [{ ...mark, kind: "disc" }], true],
    ["the same fade", [fade], [{ ...fade }], true],
    ["a fade a pixel across", [fade], [{ ...fade, x: 143 }], false],
    ["a fade a pixel taller", [fade], [{ ...fade, height: 32 }], false],
    ["a fade from other pictures", [fade], [{ ...fade, over: "calibrate:over" }], false],
    ["a fade of another period", [fade], [{ ...fade, period: 3 }], false],
    ["a fade against a round mark", [fade], [mark], false],
  ])("%s", (_name, a, b, same) => {
    expect(sameMarks(a, b)).toBe(same);
  });
});

describe("isTopmost", () => {
  const outer = document.createElement("div");
  const element = outer.appendChild(document.createElement("span"));
  const inner = element.appendChild(document.createElement("b"));
  const other = document.createElement("div");

  it.each<[string, Element | null, boolean]>([
    ["the element itself", element, true],
    ["something inside it", inner, true],
    ["its parent, where the hidden element lets the point through", outer, true],
    ["something else over it", other, false],
    ["nothing (outside the viewport)", null, false],
  ])("a hit on %s", (_name, hit, topmost) => {
    expect(isTopmost(element, hit)).toBe(topmost);
  });
});

describe("marksOf", () => {
  afterEach(() => {
    vi.restoreAllMocks();
    document.body.replaceChildren();
  });

  it("places each mark at its element's centre and leaves out an element that is not laid out", () => {
    const look: MarkLook = { size: 6, color: "#38bdf8", motion: "pulse", period: 2, delay: 0 };
    // Nothing covers either: the point falls on the page's body.
    const shown = document.body.appendChild(document.createElement("span"));
    const gone = document.body.appendChild(document.createElement("span"));
    vi.spyOn(shown, "getBoundingClientRect").mockReturnValue(new DOMRect(128, 24.5, 6, 6));
    vi.spyOn(gone, "getBoundingClientRect").mockReturnValue(new DOMRect(0, 0, 0, 0));
    const doc = { elementFromPoint: () => document.body } as unknown as Document;
    expect(marksOf([{ look, element: shown }, { look, element: gone }], doc)).toEqual([{ ...look, x: 131, y: 27.5 }]);
  });
});

describe("fadeRect", () => {
  const viewport = { width: 320, height: 80 };
  it.each<[string, DOMRect, number, Rect | null]>([
    ["rounded outward to whole pixels", new DOMRect(150.5, 14.2, 30, 14), 0, { x: 150, y: 14, width: 31, height: 15 }],
    ["grown by the shadow on every side", new DOMRect(150, 14, 30, 14), 8, { x: 142, y: 6, width: 46, height: 30 }],
    ["cut at the viewport's top left", new DOMRect(2, 3, 20, 20), 8, { x: 0, y: 0, width: 30, height: 31 }],
    ["cut at the viewport's bottom right", new DOMRect(300, 60, 20, 20), 1, { x: 299, y: 59, width: 21, height: 21 }],
    ["none for an element that is not laid out", new DOMRect(10, 10, 0, 0), 8, null],
    ["none for an element outside the viewport", new DOMRect(330, 10, 20, 20), 1, null],
    ["none for one too large to picture", new DOMRect(0, 0, 300, 20), 0, null],
  ])("%s", (_name, box, spread, expected) => {
    expect(fadeRect(box, spread, viewport)).toEqual(expected);
  });
});
