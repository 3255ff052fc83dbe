// The HUD's particles and mode dot drawn by the shell: what it is sent, when,
// and how the page's own copies look meanwhile; and the two pulses the page
// always draws itself. jsdom lays nothing out, so each dot gets a box here, and
// hit testing finds the dot under a point the way a browser does: an invisible
// element is never hit, the point falls through to its parent.
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { AppPhase } from "../../flow/phase";
import type { Mark, Viewport } from "../../shell";
import { installFakeBridge, removeFakeBridge } from "../../test/fakeBridge";
import { holdFrames } from "../../test/heldFrames";
import { FRAMES_TO_SCREEN } from "../../lib/afterPresented";
import { hudProps } from "../../test/hudProps";
import { Hud, type HudProps } from "./Hud";
import { PARTICLES } from "./hud";

const SCORE_CENTRE = { x: 34, y: 40 };
const DOT_CENTRE = { x: 131, y: 27.5 };

let shift = 0;
let covered: Element | null = null;
let coverer: HTMLElement;

function centreOf(element: Element): { x: number; y: number; size: number } | null {
  const id = element.getAttribute("data-testid");
  if (id === "hud-mode-dot") return { ...DOT_CENTRE, size: 6 };
  // The two pulsing elements are laid out too, where nothing covers them.
  if (id === "hud-streak") return { x: 165, y: 21, size: 14 };
  if (element.getAttribute("title") === "Calibrate Today") return { x: 286, y: 40, size: 32 };
  if (id !== "hud-particle") return null;
  const i = screen.getAllByTestId("hud-particle").indexOf(element as HTMLElement);
  return { x: SCORE_CENTRE.x + PARTICLES[i].x, y: SCORE_CENTRE.y + PARTICLES[i].y, size: 4 };
}

function dots(): HTMLElement[] {
  return [...screen.queryAllByTestId("hud-particle"), ...screen.queryAllByTestId("hud-mode-dot")];
}

function hitAt(x: number, y: number): Element | null {
  for (const dot of dots()) {
    const box = dot.getBoundingClientRect();
    if (x < box.left || x > box.right || y < box.top || y > box.bottom) continue;
    if (dot === covered) return coverer;
    return dot.classList.contains("invisible") ? dot.parentElement : dot;
  }
  return document.body;
}

type Settle = (value: null) => void;
let setMarks: ReturnType<typeof vi.fn<(marks: readonly Mark[], viewport: Viewport) => Promise<null>>>;

function installMarkingShell() {
  installFakeBridge();
  setMarks = vi.fn((_marks: readonly Mark[], _viewport: Viewport) => Promise.resolve(null));
  window.tarnwell!.window.setMarks = setMarks;
}

const sent = () => setMarks.mock.calls.map(([marks]) => marks);
const lastSent = () => sent().at(-1);
const JSDOM_VIEWPORT: Viewport = { width: 1024, height: 768 };

// Frames and timers come only when a test says so.
let runFrame: () => void;

async function frame() {
  // What happened before the frame (observed mutations) asks for it first.
  await act(async () => {});
  await act(async () => runFrame());
}

// The frames a set measured on the next one waits for.
async function setSent() {
  for (let i = 0; i < 1 + FRAMES_TO_SCREEN; i++) await frame();
}

// Enough frames for a measurement, the frames its set waits for, and the
// shell's answer.
async function settle() {
  await setSent();
  await frame();
  await act(async () => {});
}

function resizeTo(width: number, height: number) {
  vi.spyOn(window, "innerWidth", "get").mockReturnValue(width);
  vi.spyOn(window, "innerHeight", "get").mockReturnValue(height);
  window.dispatchEvent(new Event("resize"));
}

function renderHud(overrides: Partial<HudProps> = {}) {
  const view = render(<Hud {...hudProps(overrides)} />);
  return { ...view, rerenderHud: (next: Partial<HudProps>) => view.rerender(<Hud {...hudProps(next)} />) };
}

const particleMarks = (color: string, dx = 0): Mark[] =>
  PARTICLES.map((p) => ({
    x: SCORE_CENTRE.x + p.x + dx,
    y: SCORE_CENTRE.y + p.y,
    size: 4,
    color,
    motion: "twinkle",
    period: p.durationSeconds,
    delay: p.delaySeconds,
  }));
const dotMark = (color: string): Mark => ({ ...DOT_CENTRE, size: 6, color, motion: "pulse", period: 2, delay: 0 });

const animated = (element: HTMLElement) =>
  ["animate-twinkle", "animate-pulse"].some((name) => element.classList.contains(name));

beforeEach(() => {
  vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
  runFrame = holdFrames();
  shift = 0;
  covered = null;
  coverer = document.createElement("div");
  vi.spyOn(Element.prototype, "getBoundingClientRect").mockImplementation(function (this: Element) {
    const place = centreOf(this);
    if (!place) return new DOMRect(0, 0, 0, 0);
    return new DOMRect(place.x + shift - place.size / 2, place.y - place.size / 2, place.size, place.size);
  });
  document.elementFromPoint = hitAt;
  installMarkingShell();
});

afterEach(() => {
  cleanup();
  removeFakeBridge();
  vi.restoreAllMocks();
  vi.useRealTimers();
});

describe("with a shell that draws marks", () => {
  it.each<[string, Partial<HudProps>, Mark[]]>([
    ["idle: the six particles", { mode: "idle", sessionMode: "Flow" }, particleMarks("#7dd3fc")],
    [
      "in a session: the particles and the pulsing mode dot",
      { mode: "session", sessionMode: "Legend" },
      [...particleMarks("#fb923c"), dotMark("#fbbf24")],
    ],
  ])("%s are sent, and drawn by the page until the shell takes them", async (_name, props, expected) => {
    let answer!: Settle;
    setMarks.mockImplementationOnce(() => new Promise((resolve) => (answer = resolve)));
    renderHud(props);
    await settle();
    expect(setMarks.mock.calls).toEqual([[expected, JSDOM_VIEWPORT]]);
    expect(dots().every(animated)).toBe(true);

    await act(async () => answer(null));
    for (const dot of dots()) {
      expect(dot.classList.contains("invisible")).toBe(true);
      expect(animated(dot)).toBe(false);
    }
  });

  it.each<[string, AppPhase]>([
    ["paused", "paused"],
    ["not calibrated", "not-calibrated"],
  ])("%s sends no marks and leaves the still dot visible", async (_name, mode) => {
    renderHud({ mode });
    await settle();
    expect(sent()).toEqual([[]]);
    for (const dot of dots()) expect(dot.classList.contains("invisible")).toBe(false);
  });

  it("sends again when the mode, the look or the marks change", async () => {
    const { rerenderHud } = renderHud({ mode: "session", sessionMode: "Flow" });
    await settle();
    rerenderHud({ mode: "session", sessionMode: "Zen" });
    await settle();
    expect(lastSent()).toEqual([...particleMarks("#34d399"), dotMark("#10B981")]);
    rerenderHud({ mode: "paused", sessionMode: "Zen" });
    await settle();
    expect(lastSent()).toEqual([]);
    expect(sent()).toHaveLength(3);
  });

  it.each([
    ["a move under half a pixel is not sent", 0.3, 1],
    ["a move of a pixel is sent", 1, 2],
  ])("%s", async (_name, dx, sends) => {
    renderHud({ mode: "idle", sessionMode: "Flow" });
    await settle();
    shift = dx;
    window.dispatchEvent(new Event("resize"));
    await settle();
    expect(sent()).toHaveLength(sends);
    if (sends > 1) expect(lastSent()).toEqual(particleMarks("#7dd3fc", dx));
  });

  it("re-measures once the page's own dots are hidden, and keeps them all", async () => {
    renderHud({ mode: "session", sessionMode: "Flow" });
    await settle();
    shift = 2;
    document.dispatchEvent(new Event("transitionend"));
    await settle();
    expect(lastSent()).toEqual([...particleMarks("#7dd3fc", 2), { ...dotMark("#38bdf8"), x: DOT_CENTRE.x + 2 }]);
  });

  it("sends a set measured after a resize, with the new viewport, only after its frame has been shown", async () => {
    renderHud({ mode: "idle", sessionMode: "Flow" });
    await setSent();
    expect(setMarks.mock.calls).toEqual([[particleMarks("#7dd3fc"), JSDOM_VIEWPORT]]);

    shift = 50;
    resizeTo(420, 160);
    await frame(); // measured on this frame's layout
    await frame(); // that frame is being drawn
    await frame(); // it is done; the window may still show the one before
    expect(setMarks).toHaveBeenCalledTimes(1);
    await frame();
    expect(setMarks.mock.calls.at(-1)).toEqual([particleMarks("#7dd3fc", 50), { width: 420, height: 160 }]);
  });

  it("sends the same places again for a new window size", async () => {
    renderHud({ mode: "idle", sessionMode: "Flow" });
    await settle();
    resizeTo(1024, 900);
    await settle();
    expect(setMarks.mock.calls.map(([, viewport]) => viewport)).toEqual([JSDOM_VIEWPORT, { width: 1024, height: 900 }]);
    expect(lastSent()).toEqual(particleMarks("#7dd3fc"));
  });

  it("shows a covered mark on the page, still, before the shell lets it go, and hides it once the shell has it back", async () => {
    renderHud({ mode: "session", sessionMode: "Flow" });
    await setSent();
    const dot = screen.getByTestId("hud-mode-dot");
    expect(dot.classList.contains("invisible")).toBe(true);

    // A see-through backdrop comes over the dot.
    covered = dot;
    document.body.appendChild(coverer);
    await frame();
    expect(dot.classList.contains("invisible")).toBe(false);
    expect(animated(dot)).toBe(false);
    expect(sent()).toHaveLength(1);
    for (let i = 0; i < FRAMES_TO_SCREEN; i++) await frame();
    expect(lastSent()).toEqual(particleMarks("#7dd3fc"));
    expect(dot.classList.contains("invisible")).toBe(false);

    // It goes: the shell takes the dot back before the page hides its own.
    let answer!: Settle;
    setMarks.mockImplementationOnce(() => new Promise((resolve) => (answer = resolve)));
    covered = null;
    coverer.remove();
    await setSent();
    expect(lastSent()).toEqual([...particleMarks("#7dd3fc"), dotMark("#38bdf8")]);
    expect(dot.classList.contains("invisible")).toBe(false);
    await act(async () => answer(null));
    expect(dot.classList.contains("invisible")).toBe(true);
    expect(animated(dot)).toBe(false);
  });

  it("sends a waiting set once frames stop coming in a shown window, not before", async () => {
    renderHud({ mode: "idle", sessionMode: "Flow" });
    await frame(); // measured; nothing changed on screen, so no further frame comes
    await act(async () => vi.advanceTimersByTime(900));
    expect(sent()).toEqual([]);
    await act(async () => vi.advanceTimersByTime(100));
    expect(sent()).toEqual([particleMarks("#7dd3fc")]);
  });

  it("measures and sends even where no animation frame comes (a hidden window)", async () => {
    vi.spyOn(document, "hidden", "get").mockReturnValue(true);
    renderHud({ mode: "idle", sessionMode: "Flow" });
    // The fallback timers: one for the measurement, one for its set.
    for (let i = 0; i < 2; i++) await act(async () => vi.advanceTimersByTime(100));
    expect(sent()).toEqual([particleMarks("#7dd3fc")]);
  });

  it("clears the shell's marks when the HUD goes away", async () => {
    const { unmount } = renderHud({ mode: "idle" });
    await settle();
    unmount();
    expect(setMarks.mock.calls.at(-1)).toEqual([[], JSDOM_VIEWPORT]);
  });

  it.each([
    // name, which call the shell refuses, how many sets it is sent in all
    ["the first set", 1, 1],
    ["a later set, after which it is cleared", 2, 3],
  ])("keeps the CSS animation for good once the shell refuses %s, and says so once", async (_name, refused, sends) => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    const refusal = "invalid args `marks` for command `set_marks`: expected a list";
    setMarks.mockImplementation(() => (setMarks.mock.calls.length === refused ? Promise.reject(refusal) : Promise.resolve(null)));
    renderHud({ mode: "session" });
    await settle();
    for (const dx of [1, 2]) {
      shift = dx;
      window.dispatchEvent(new Event("resize"));
      await settle();
    }
    expect(sent()).toHaveLength(sends);
    if (refused > 1) expect(lastSent()).toEqual([]);
    expect(warn).toHaveBeenCalledTimes(1);
    expect(warn.mock.calls[0].at(-1)).toBe(refusal);
    expect(dots().every(animated)).toBe(true);
  });
});

describe("without a shell that draws marks", () => {
  it.each([
    ["a shell without marks", () => delete window.tarnwell!.window.setMarks],
    ["no shell at all", () => removeFakeBridge()],
  ])("%s: nothing is sent and the page animates its own dots", async (_name, strip) => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    strip();
    renderHud({ mode: "session" });
    await settle();
    window.dispatchEvent(new Event("resize"));
    await settle();
    expect(setMarks).not.toHaveBeenCalled();
    expect(warn).not.toHaveBeenCalled();
    expect(dots()).toHaveLength(7);
    expect(dots().every(animated)).toBe(true);
  });
});

describe("the calibrate button and the at-risk streak chip", () => {
  const button = () => screen.getByTitle("Calibrate Today");
  const chip = () => screen.getByTestId("hud-streak");
  const pulses = (element: HTMLElement) => element.classList.contains("animate-pulse");

  it.each<[string, Partial<HudProps>, () => HTMLElement]>([
    ["the calibrate button before calibration", { mode: "not-calibrated" }, button],
    ["the chip of a streak at risk on the idle pill", { mode: "idle", streakCount: 3, isStreakAtRisk: true }, chip],
  ])("%s pulses on the page, under the pointer and with the focus too; the shell gets round marks only", async (_name, props, element) => {
    // A shell that still offers pictures of the page is asked for none.
    const capturePicture = vi.fn(() => Promise.resolve(null));
    Object.assign(window.tarnwell!.window, { capturePicture });
    renderHud(props);
    await settle();
    expect(pulses(element())).toBe(true);
    for (const change of [
      () => fireEvent.mouseEnter(element()),
      () => element().focus(),
      () => fireEvent.mouseLeave(element()),
      () => element().blur(),
    ]) {
      act(() => void change());
      await settle();
      expect(pulses(element())).toBe(true);
    }
    expect(capturePicture).not.toHaveBeenCalled();
    for (const mark of sent().flat()) expect(Object.keys(mark).sort()).toEqual(["color", "delay", "motion", "period", "size", "x", "y"]);
  });

  it.each<[string, Partial<HudProps>]>([
    ["a safe streak on the idle pill", { mode: "idle", streakCount: 3, isStreakAtRisk: false }],
    ["a streak at risk in a session", { mode: "session", streakCount: 3, isStreakAtRisk: true }],
  ])("nothing pulses on the pill but the mode dot with %s", (_name, props) => {
    renderHud(props);
    expect(pulses(chip())).toBe(false);
    for (const element of screen.getAllByRole("button")) expect(pulses(element)).toBe(false);
  });
});
