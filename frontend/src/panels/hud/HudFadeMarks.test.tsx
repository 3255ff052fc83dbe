// The HUD's calibrate button and at-risk streak chip drawn by the shell from two
// pictures of the page: when the pictures are taken, how the element looks for
// each, when the mark goes to the shell, and when the page pulses it itself.
// jsdom lays nothing out, so the two elements get boxes here; nothing covers
// them.
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { FadeMark, Mark, Rect } from "../../shell";
import { installFakeBridge, removeFakeBridge } from "../../test/fakeBridge";
import { hudProps } from "../../test/hudProps";
import { Hud, type HudProps } from "./Hud";

const BUTTON_BOX = new DOMRect(270.4, 24, 32, 32);
const CHIP_BOX = new DOMRect(150.5, 14.2, 30, 14);
// Rounded outward, then grown by 1 (the button's edge) or 8 (the chip's glow).
const BUTTON_RECT: Rect = { x: 269, y: 23, width: 35, height: 34 };
const CHIP_RECT: Rect = { x: 142, y: 6, width: 47, height: 31 };

let chipShift = 0;

type Look = "pulse" | "hidden" | "still";
const lookOf = (element: Element): Look =>
  element.classList.contains("animate-pulse") ? "pulse" : element.classList.contains("opacity-0") ? "hidden" : "still";

interface Pending {
  name: string;
  rect: Rect;
  resolve: (value: null) => void;
}

let log: unknown[];
let setMarks: ReturnType<typeof vi.fn<(marks: readonly Mark[]) => Promise<null>>>;
let capturePicture: ReturnType<typeof vi.fn<(name: string, rect: Rect) => Promise<null>>>;
let target: () => HTMLElement;

const fadesIn = (marks: readonly Mark[]) => marks.filter((mark): mark is FadeMark => mark.kind === "fade");
const fadesSent = () => setMarks.mock.calls.map(([marks]) => fadesIn(marks));
const captures = () => capturePicture.mock.calls.map(([name, rect]) => [name, rect]);

// Long enough for a frame (or its fallback timer) and the shell's answers.
const settle = () => act(() => new Promise((resolve) => setTimeout(resolve, 150)));

// An idle pill with a streak at risk, unless a test says otherwise.
const atRiskProps = (overrides: Partial<HudProps>) => hudProps({ streakCount: 3, isStreakAtRisk: true, ...overrides });

function renderHud(overrides: Partial<HudProps> = {}) {
  const view = render(<Hud {...atRiskProps(overrides)} />);
  return { ...view, rerenderHud: (next: Partial<HudProps>) => view.rerender(<Hud {...atRiskProps(next)} />) };
}

const button = () => screen.getByTitle("Calibrate Today");
const chip = () => screen.getByTestId("hud-streak");
const fadeMark = (id: string, rect: Rect): FadeMark => ({
  kind: "fade",
  ...rect,
  under: `${id}:under`,
  over: `${id}:over`,
  motion: "pulse",
  period: 2,
  delay: 0,
});

const TARGETS: [string, Partial<HudProps>, () => HTMLElement, string, Rect][] = [
  ["the calibrate button", { mode: "not-calibrated" }, button, "calibrate", BUTTON_RECT],
  ["the at-risk streak chip", { mode: "idle", streakCount: 3, isStreakAtRisk: true }, chip, "streak", CHIP_RECT],
];

beforeEach(() => {
  chipShift = 0;
  log = [];
  target = () => document.body;
  vi.spyOn(Element.prototype, "getBoundingClientRect").mockImplementation(function (this: Element) {
    if (this.getAttribute("title") === "Calibrate Today") return BUTTON_BOX;
    if (this.getAttribute("data-testid") !== "hud-streak") return new DOMRect(0, 0, 0, 0);
    return new DOMRect(CHIP_BOX.x + chipShift, CHIP_BOX.y, CHIP_BOX.width, CHIP_BOX.height);
  });
  document.elementFromPoint = () => document.body;
  installFakeBridge();
  setMarks = vi.fn((marks: readonly Mark[]) => {
    log.push(["set", fadesIn(marks)]);
    return Promise.resolve(null);
  });
  capturePicture = vi.fn((name: string, rect: Rect) => {
    log.push(["capture", name, rect, lookOf(target())]);
    return Promise.resolve(null);
  });
  window.tarnwell!.window.setMarks = setMarks;
  window.tarnwell!.window.capturePicture = capturePicture;
});

afterEach(() => {
  cleanup();
  removeFakeBridge();
  vi.restoreAllMocks();
});

describe.each(TARGETS)("%s", (_name, props, element, id, rect) => {
  it("is pictured without itself, then with itself, and only then sent, and stays still while the shell draws it", async () => {
    target = element;
    renderHud(props);
    await settle();
    expect(log).toEqual([
      ["set", []],
      ["capture", `${id}:under`, rect, "hidden"],
      ["capture", `${id}:over`, rect, "still"],
      ["set", [fadeMark(id, rect)]],
    ]);
    expect(lookOf(element())).toBe("still");
  });

  it("is not pictured again by the page's own changes once it is sent, however slow the pictures", async () => {
    capturePicture.mockImplementation(() => new Promise((resolve) => setTimeout(() => resolve(null), 40)));
    renderHud(props);
    for (let i = 0; i < 4; i++) await settle();
    window.dispatchEvent(new Event("resize"));
    await settle();
    expect(captures()).toHaveLength(2);
    expect(setMarks).toHaveBeenCalledTimes(2);
  });
});

describe("pictured again", () => {
  it.each<[string, number, (rerender: (next: Partial<HudProps>) => void) => void]>([
    ["the calibrate button, in another palette", 0, (rerender) => rerender({ ...TARGETS[0][1], sessionMode: "Legend" })],
    ["the streak chip, with a longer streak", 1, (rerender) => rerender({ ...TARGETS[1][1], streakCount: 4 })],
    ["after a finished transition", 1, () => document.body.dispatchEvent(new Event("transitionend"))],
  ])("%s", async (_name, which, change) => {
    const [, props, , id, rect] = TARGETS[which];
    const { rerenderHud } = renderHud(props);
    await settle();
    act(() => change(rerenderHud));
    await settle();
    expect(captures()).toEqual([`${id}:under`, `${id}:over`, `${id}:under`, `${id}:over`].map((name) => [name, rect]));
    expect(fadesSent().at(-1)).toEqual([fadeMark(id, rect)]);
  });
});

it("is not pictured again when a transition ends on something away from it", async () => {
  const [, props, , id, rect] = TARGETS[1];
  const { container } = renderHud(props);
  const elsewhere = document.createElement("button");
  elsewhere.getBoundingClientRect = () => new DOMRect(20, 300, 80, 30);
  container.append(elsewhere);
  await settle();
  act(() => {
    elsewhere.dispatchEvent(new Event("transitionend", { bubbles: true }));
  });
  await settle();
  expect(captures()).toEqual([`${id}:under`, `${id}:over`].map((name) => [name, rect]));
});

describe("under the pointer or with the focus", () => {
  it.each<[string, number, (e: HTMLElement) => void, (e: HTMLElement) => void]>([
    ["the pointer over the button", 0, (e) => fireEvent.mouseEnter(e), (e) => fireEvent.mouseLeave(e)],
    ["the button focused", 0, (e) => e.focus(), (e) => e.blur()],
    ["the pointer over the chip", 1, (e) => fireEvent.mouseEnter(e), (e) => fireEvent.mouseLeave(e)],
  ])("%s: the page pulses it and the shell leaves it out, until it is pictured again", async (_name, which, enter, leave) => {
    const [, props, element, id, rect] = TARGETS[which];
    renderHud(props);
    await settle();
    act(() => enter(element()));
    await settle();
    expect(fadesSent().at(-1)).toEqual([]);
    expect(lookOf(element())).toBe("pulse");
    expect(captures()).toHaveLength(2);

    act(() => leave(element()));
    await settle();
    expect(captures().map(([name]) => name)).toEqual([`${id}:under`, `${id}:over`, `${id}:under`, `${id}:over`]);
    expect(fadesSent().at(-1)).toEqual([fadeMark(id, rect)]);
    expect(lookOf(element())).toBe("still");
  });

  it("forgets the pointer over a button that went away under it", async () => {
    const { rerenderHud } = renderHud({ mode: "not-calibrated" });
    await settle();
    act(() => void fireEvent.mouseEnter(button()));
    rerenderHud({ mode: "idle", streakCount: 0 });
    await settle();
    rerenderHud({ mode: "not-calibrated" });
    await settle();
    expect(fadesSent().at(-1)).toEqual([fadeMark("calibrate", BUTTON_RECT)]);
    expect(lookOf(button())).toBe("still");
  });
});

describe("a shell that takes no pictures", () => {
  it.each<[string, () => void]>([
    ["a shell without pictures", () => delete window.tarnwell!.window.capturePicture],
    ["a refused picture", () => capturePicture.mockRejectedValue("snapshot failed")],
  ])("%s: each pulses on the page, and it is said once", async (_name, strip) => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    strip();
    const { rerenderHud } = renderHud({ mode: "not-calibrated" });
    await settle();
    expect(lookOf(button())).toBe("pulse");
    rerenderHud({ mode: "idle", streakCount: 3, isStreakAtRisk: true });
    await settle();
    expect(lookOf(chip())).toBe("pulse");
    expect(fadesSent().flat()).toEqual([]);
    expect(warn).toHaveBeenCalledTimes(1);
  });
});

describe("a change while pictures are being taken", () => {
  it("drops the pictures taken before it and sends only a mark for the new place", async () => {
    const pending: Pending[] = [];
    capturePicture.mockImplementation((name, rect) => new Promise((resolve) => pending.push({ name, rect, resolve })));
    renderHud({ mode: "idle", streakCount: 3, isStreakAtRisk: true });
    await settle();
    expect(pending.map(({ name }) => name)).toEqual(["streak:under"]);

    chipShift = 10;
    window.dispatchEvent(new Event("resize"));
    await settle();
    const moved = { ...CHIP_RECT, x: CHIP_RECT.x + 10 };
    expect(pending.map(({ rect }) => rect)).toEqual([CHIP_RECT, moved]);

    // The newer pictures come first; the older answer comes last.
    await act(async () => pending[1].resolve(null));
    await act(async () => pending[2].resolve(null));
    await act(async () => pending[0].resolve(null));
    await settle();
    expect(captures()).toEqual([
      ["streak:under", CHIP_RECT],
      ["streak:under", moved],
      ["streak:over", moved],
    ]);
    expect(fadesSent().flat()).toEqual([fadeMark("streak", moved)]);
  });
});
