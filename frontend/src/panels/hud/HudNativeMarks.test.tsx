// The HUD's particles and mode dot drawn by the shell: what it is sent, when,
// and how the page's own copies look meanwhile. jsdom lays nothing out, so each
// dot gets a box here, and hit testing finds the dot under a point the way a
// browser does: an invisible element is never hit, the point falls through to
// its parent.
import { act, cleanup, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { AppPhase } from "../../flow/phase";
import type { Mark } from "../../shell";
import { installFakeBridge, removeFakeBridge } from "../../test/fakeBridge";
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
let setMarks: ReturnType<typeof vi.fn<(marks: readonly Mark[]) => Promise<null>>>;

function installMarkingShell() {
  installFakeBridge();
  setMarks = vi.fn((_marks: readonly Mark[]) => Promise.resolve(null));
  window.tarnwell!.window.setMarks = setMarks;
}

const sent = () => setMarks.mock.calls.map(([marks]) => marks);
const lastSent = () => sent().at(-1);

// Long enough for a frame (or its fallback timer) and the shell's answer.
const settle = () => act(() => new Promise((resolve) => setTimeout(resolve, 150)));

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
    expect(sent()).toEqual([expected]);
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

  it("leaves out a mark something else covers, as it would hide the page's own", async () => {
    renderHud({ mode: "session", sessionMode: "Flow" });
    await settle();
    covered = screen.getByTestId("hud-mode-dot");
    document.body.appendChild(coverer);
    await settle();
    expect(lastSent()).toEqual(particleMarks("#7dd3fc"));
    coverer.remove();
  });

  it("measures even where no animation frame comes (a hidden window)", async () => {
    vi.spyOn(window, "requestAnimationFrame").mockImplementation(() => 0);
    renderHud({ mode: "idle", sessionMode: "Flow" });
    await settle();
    expect(sent()).toEqual([particleMarks("#7dd3fc")]);
  });

  it("clears the shell's marks when the HUD goes away", async () => {
    const { unmount } = renderHud({ mode: "idle" });
    await settle();
    unmount();
    expect(lastSent()).toEqual([]);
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
