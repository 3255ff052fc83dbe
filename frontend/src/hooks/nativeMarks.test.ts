import { afterEach, describe, expect, it, vi } from "vitest";
import type { Mark } from "../shell";
import { isTopmost, placeMarks, sameMarks, sameViewport, type MarkLook } from "./nativeMarks";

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

describe("placeMarks", () => {
  afterEach(() => {
    vi.restoreAllMocks();
    document.body.replaceChildren();
  });

  it("places each mark seen at its element's centre, names the covered ones, and leaves out one not laid out", () => {
    const look: MarkLook = { size: 6, color: "#38bdf8", motion: "pulse", period: 2, delay: 0 };
    const element = (box: DOMRect) => {
      const made = document.body.appendChild(document.createElement("span"));
      vi.spyOn(made, "getBoundingClientRect").mockReturnValue(box);
      return made;
    };
    const shown = element(new DOMRect(128, 24.5, 6, 6));
    const gone = element(new DOMRect(0, 0, 0, 0));
    const covered = element(new DOMRect(20, 30, 4, 4));
    const backdrop = document.body.appendChild(document.createElement("div"));
    // Nothing covers the first: the point falls on the page's body.
    const doc = { elementFromPoint: (x: number) => (x === 22 ? backdrop : document.body) } as unknown as Document;
    const placed = [
      { id: "shown", look, element: shown },
      { id: "gone", look, element: gone },
      { id: "covered", look, element: covered },
    ];
    expect(placeMarks(placed, doc)).toEqual({ marks: [{ ...look, x: 131, y: 27.5 }], ids: ["shown"], covered: ["covered"] });
  });
});

describe("sameViewport", () => {
  it.each([
    [{ width: 320, height: 80 }, true],
    [{ width: 420, height: 80 }, false],
    [{ width: 320, height: 560 }, false],
  ])("%o against 320 × 80: %s", (other, same) => {
    expect(sameViewport({ width: 320, height: 80 }, other)).toBe(same);
  });
});
