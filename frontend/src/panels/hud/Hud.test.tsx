import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import type { AppPhase } from "../../flow/phase";
import { installFakeBridge, removeFakeBridge, type FakeBridge } from "../../test/fakeBridge";
import { hudProps } from "../../test/hudProps";
import { Hud, type HudProps } from "./Hud";

function renderHud(overrides: Partial<HudProps> = {}) {
  const props = hudProps(overrides);
  render(<Hud {...props} />);
  return props;
}

// jsdom rewrites colours (hex to rgb); compare against what it makes of ours.
function normalised(property: "color" | "borderColor" | "backgroundColor", value: string): string {
  const probe = document.createElement("div");
  probe.style[property] = value;
  return probe.style[property];
}

const buttonTitles = () => screen.getAllByRole("button").map((b) => [b.textContent, b.title]);

let fake: FakeBridge;
const dragCalls = () => fake.invoke.mock.calls.filter(([cmd]) => cmd === "start_dragging");
beforeEach(() => {
  fake = installFakeBridge();
});
afterEach(() => {
  cleanup();
  removeFakeBridge();
});

describe("looks per phase", () => {
  it.each<[AppPhase, string[][], string[]]>([
    ["not-calibrated", [["☰", "Parking Lot"], ["⚡", "Calibrate Today"]], ["—", "Not Calibrated", "Calibrate today"]],
    ["idle", [["☰", "Parking Lot"], ["▶", "Start Session"]], ["72", "Ready to Work", "Start your session"]],
    ["recovery", [["☰", "Parking Lot"], ["▶", "Start Session"]], ["Ready to Work", "Start your session"]],
    ["post-session", [["☰", "Parking Lot"], ["▶", "Start Session"]], ["Ready to Work", "Start your session"]],
    [
      "session",
      [["☰", "Parking Lot"], ["⏸", "Pause & Reset"], ["⏹", "Stop Session"]],
      ["72", "Legend", "10:00 / 25:00"],
    ],
    [
      "paused",
      [["☰", "Parking Lot"], ["▶", "Resume Session"], ["⏹", "Stop Session"]],
      ["72", "Legend", "10:00 / 25:00"],
    ],
  ])("%s shows its buttons in order and its texts", (mode, buttons, texts) => {
    renderHud({ mode, sessionMode: "Legend", sessionTime: 600, timeRemaining: 900 });
    expect(buttonTitles()).toEqual(buttons);
    for (const text of texts) expect(screen.getByText(text)).toBeTruthy();
  });

  it("shows no score and no particles before calibration", () => {
    renderHud({ mode: "not-calibrated" });
    expect(screen.queryByText("72")).toBeNull();
    expect(screen.queryAllByTestId("hud-particle")).toHaveLength(0);
  });

  it("colours the running score by bandwidth and surrounds it with twinkling particles", () => {
    renderHud({ mode: "session", bandwidth: 49, sessionMode: "Zen" });
    expect(screen.getByTestId("hud-score").style.color).toBe(normalised("color", "#fb923c"));
    const particles = screen.getAllByTestId("hud-particle");
    expect(particles).toHaveLength(6);
    expect(particles[5].className).toContain("animate-twinkle");
    expect(particles[5].style.animationDuration).toBe("3s");
    expect(particles[5].style.animationDelay).toBe("0.75s");
    expect(particles[0].style.backgroundColor).toBe(normalised("backgroundColor", "#34d399"));
    expect(screen.getByTestId("hud-inner-glow").style.opacity).toBe("0.49");
  });

  it("keeps each particle in its own place on the circle while it twinkles", () => {
    renderHud({ mode: "session", bandwidth: 80, sessionMode: "Flow" });
    const particles = screen.getAllByTestId("hud-particle");
    // The twinkle animates the transform, so the element it runs on must not be
    // the one that carries the particle's place.
    for (const particle of particles) expect(particle.style.transform).toBe("");
    const places = particles.map((particle) => (particle.parentElement as HTMLElement).style.transform);
    expect(new Set(places).size).toBe(6);
    expect(places[0]).toContain("translate(");
  });

  it("shows the elapsed time on both sides once the time is up", () => {
    renderHud({ mode: "session", sessionTime: 1625, timeRemaining: 0 });
    expect(screen.getByTestId("hud-time").textContent).toBe("27:05 / 27:05");
  });
});

describe("paused look", () => {
  it("greys the score, dot, name and time and drops particles, disc and inner glow", () => {
    renderHud({ mode: "paused", sessionMode: "Legend", bandwidth: 90 });
    const grey = normalised("color", "#71717a");
    expect(screen.getByTestId("hud-score").style.color).toBe(grey);
    expect(screen.getByTestId("hud-mode-name").style.color).toBe(grey);
    expect(screen.getByTestId("hud-time").style.color).toBe(grey);
    expect(screen.getByTestId("hud-mode-dot").style.backgroundColor).toBe(normalised("backgroundColor", "#71717a"));
    expect(screen.getByTestId("hud-mode-dot").className).not.toContain("animate-pulse");
    expect(screen.queryAllByTestId("hud-particle")).toHaveLength(0);
    expect(screen.queryByTestId("hud-score-disc")).toBeNull();
    expect(screen.queryByTestId("hud-inner-glow")).toBeNull();
    const pill = screen.getByTestId("hud-pill");
    expect(pill.style.opacity).toBe("0.7");
    expect(pill.style.borderColor).toBe(normalised("borderColor", "#3f3f46"));
  });

  it("keeps the flow border while paused", () => {
    renderHud({ mode: "paused", sessionMode: "Legend", isInFlow: true });
    expect(screen.getByTestId("hud-pill").style.borderColor).toBe(normalised("borderColor", "#10b981"));
  });
});

describe("streak chip", () => {
  it("is absent without a streak", () => {
    renderHud({ mode: "idle", streakCount: 0, isStreakAtRisk: true });
    expect(screen.queryByTestId("hud-streak")).toBeNull();
  });

  it("turns amber with a glow and changes the idle prompt when the streak is at risk", () => {
    renderHud({ mode: "idle", streakCount: 3, isStreakAtRisk: true });
    const chip = screen.getByTestId("hud-streak");
    expect(chip.textContent).toBe("🔥3");
    expect(chip.className).toContain("text-amber-400");
    expect(chip.style.boxShadow).toBe("0 0 8px rgba(251, 191, 36, 0.3)");
    expect(screen.getByText("Streak at risk! Start a session")).toBeTruthy();
    expect(screen.queryByText("Start your session")).toBeNull();
  });

  it("stays dark grey without a glow when the streak is safe", () => {
    renderHud({ mode: "session", streakCount: 5 });
    const chip = screen.getByTestId("hud-streak");
    expect(chip.textContent).toBe("🔥5");
    expect(chip.className).not.toContain("amber");
    expect(chip.style.boxShadow).toBe("");
  });
});

describe("buttons and dragging", () => {
  it("pauses and then opens the reset panel from the pause button", () => {
    const calls: string[] = [];
    renderHud({
      mode: "session",
      onPauseSession: () => calls.push("pause"),
      onReset: () => calls.push("reset"),
    });
    fireEvent.click(screen.getByTitle("Pause & Reset"));
    expect(calls).toEqual(["pause", "reset"]);
  });

  it.each<[AppPhase, string, keyof HudProps]>([
    ["idle", "Start Session", "onStartSession"],
    ["idle", "Parking Lot", "onOpenParkingLot"],
    ["not-calibrated", "Calibrate Today", "onCalibrate"],
    ["paused", "Resume Session", "onResumeSession"],
    ["session", "Stop Session", "onStopSession"],
  ])("in %s, %s calls %s", (mode, title, handler) => {
    const props = renderHud({ mode });
    fireEvent.click(screen.getByTitle(title));
    expect(props[handler]).toHaveBeenCalledTimes(1);
  });

  it("starts the window drag from a press on the pill's text", () => {
    renderHud({ mode: "idle" });
    const region = screen.getByText("Ready to Work").closest("[data-drag-region]");
    expect(region).not.toBeNull();
    const notPrevented = fireEvent.mouseDown(screen.getByText("Ready to Work"));
    expect(notPrevented).toBe(false);
    expect(dragCalls()).toHaveLength(1);
  });

  it("never starts a drag from a button", () => {
    renderHud({ mode: "session" });
    for (const button of screen.getAllByRole("button")) {
      fireEvent.mouseDown(button);
      fireEvent.click(button);
    }
    expect(dragCalls()).toEqual([]);
  });
});
