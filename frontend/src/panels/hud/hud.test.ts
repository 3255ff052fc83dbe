import { describe, expect, it } from "vitest";
import type { AppPhase } from "../../flow/phase";
import {
  bandwidthColor,
  formatDuration,
  formatTimeLine,
  hudModeFor,
  innerGlow,
  modePalette,
  PARTICLES,
  pillLook,
  type HudMode,
} from "./hud";

describe("bandwidthColor", () => {
  it.each([
    [100, "#10B981"],
    [85, "#10B981"],
    [84, "#34D399"],
    [70, "#34D399"],
    [69, "#a3e635"],
    [60, "#a3e635"],
    [59, "#fbbf24"],
    [50, "#fbbf24"],
    [49, "#fb923c"],
    [40, "#fb923c"],
    [39, "#ef4444"],
    [25, "#ef4444"],
    [24, "#dc2626"],
    [0, "#dc2626"],
  ])("score %i is %s", (score, colour) => {
    expect(bandwidthColor(score)).toBe(colour);
  });
});

describe("time formatting", () => {
  it.each([
    [0, "0:00"],
    [5, "0:05"],
    [1500, "25:00"],
    [5400, "90:00"],
    [3725, "62:05"],
    [59.9, "0:59"],
  ])("%d s is %s", (seconds, text) => {
    expect(formatDuration(seconds)).toBe(text);
  });

  it("shows elapsed over the planned end until the time is up", () => {
    expect(formatTimeLine(0, 1500)).toBe("0:00 / 25:00");
    expect(formatTimeLine(600, 1200)).toBe("10:00 / 30:00");
  });

  it("shows the elapsed time on both sides once the time is up", () => {
    expect(formatTimeLine(1500, 0)).toBe("25:00 / 25:00");
    expect(formatTimeLine(1625, 0)).toBe("27:05 / 27:05");
    expect(formatTimeLine(1625, -125)).toBe("27:05 / 27:05");
  });
});

describe("hudModeFor", () => {
  it.each<[AppPhase, HudMode]>([
    ["not-calibrated", "not-calibrated"],
    ["session", "session"],
    ["paused", "paused"],
    ["idle", "idle"],
    ["recovery", "idle"],
    ["post-session", "idle"],
  ])("phase %s has the %s look", (phase, mode) => {
    expect(hudModeFor(phase)).toBe(mode);
  });
});

describe("palette and pill", () => {
  it("falls back to the Zen palette for a mode it does not know", () => {
    expect(modePalette("Legend").color).toBe("#fbbf24");
    expect(modePalette("Flow").particle).toBe("#7dd3fc");
    expect(modePalette("Zen")).toEqual(modePalette("Sprint"));
    expect(modePalette("Zen").glow).toBe("rgba(16, 185, 129, 0.3)");
  });

  it.each<[HudMode, boolean, string, string, number]>([
    ["session", false, "#fbbf24", "0 8px 32px rgba(0, 0, 0, 0.8), 0 0 60px rgba(251, 191, 36, 0.4)", 1],
    ["session", true, "#10b981", "0 8px 32px rgba(0, 0, 0, 0.8), 0 0 60px rgba(251, 191, 36, 0.4)", 1],
    ["paused", false, "#3f3f46", "0 8px 32px rgba(0, 0, 0, 0.6)", 0.7],
    ["paused", true, "#10b981", "0 8px 32px rgba(0, 0, 0, 0.6)", 0.7],
    ["idle", false, "#fbbf24", "0 8px 32px rgba(0, 0, 0, 0.8), 0 0 60px rgba(251, 191, 36, 0.4)", 1],
  ])("a Legend pill in %s (flow %s) has border %s", (mode, inFlow, borderColor, boxShadow, opacity) => {
    expect(pillLook(mode, modePalette("Legend"), inFlow)).toEqual({ borderColor, boxShadow, opacity });
  });

  it("glows inside as strongly as the score, within 0..1", () => {
    const zen = modePalette("Zen");
    expect(innerGlow(zen, 72)).toEqual({
      boxShadow: "inset 0 0 20px rgba(16, 185, 129, 0.3), inset 0 0 40px rgba(16, 185, 129, 0.3)",
      opacity: 0.72,
    });
    expect(innerGlow(zen, 130).opacity).toBe(1);
    expect(innerGlow(zen, -5).opacity).toBe(0);
  });

  it("places six particles every 60 degrees on a 20 px circle with staggered timing", () => {
    expect(PARTICLES.map((p) => [p.durationSeconds, p.delaySeconds])).toEqual([
      [2, 0],
      [2.2, 0.15],
      [2.4, 0.3],
      [2.6, 0.45],
      [2.8, 0.6],
      [3, 0.75],
    ]);
    expect(PARTICLES[0]).toMatchObject({ x: 20, y: 0 });
    expect(PARTICLES[3]).toMatchObject({ x: -20, y: 0 });
    expect(PARTICLES[1].y).toBeCloseTo(17.32, 2);
    for (const p of PARTICLES) expect(Math.hypot(p.x, p.y)).toBeCloseTo(20, 1);
  });
});
