// What the recovery dialog makes of a snapshot.
import { describe, expect, it } from "vitest";
import type { RecoveryData } from "../../api/types";
import { recoveryFigures } from "./recovery";

const SNAPSHOT: RecoveryData = {
  sessionId: "s1",
  startedAt: "2025-03-04T09:00:00.000Z",
  plannedDurationMinutes: 25,
  mode: "Flow",
  intention: null,
  elapsedSeconds: 610,
  bandwidthAtPause: null,
  whitelistedApps: [],
  whitelistedTabs: [],
};
const snapshot = (patch: Partial<RecoveryData>) => ({ ...SNAPSHOT, ...patch });

describe("how far the session had run", () => {
  it.each([
    ["ten minutes into twenty-five", {}, [25, 10, 15, 40]],
    ["past its planned time", { elapsedSeconds: 1800 }, [25, 30, 0, 100]],
    ["in its first minute", { elapsedSeconds: 59 }, [25, 0, 25, 0]],
    ["before its first second", { elapsedSeconds: 0 }, [25, 0, 25, 0]],
    ["without a planned length", { plannedDurationMinutes: 0 }, [0, 10, 0, 0]],
  ])("%s", (_, patch, [planned, elapsed, remaining, progress]) => {
    expect(recoveryFigures(snapshot(patch))).toMatchObject({
      plannedMinutes: planned,
      elapsedMinutes: elapsed,
      remainingMinutes: remaining,
      progress,
    });
  });

  it("reads an older row without the figures as an empty Flow session", () => {
    expect(recoveryFigures({})).toMatchObject({
      modeName: "Flow Mode",
      plannedMinutes: 0,
      elapsedMinutes: 0,
      remainingMinutes: 0,
      progress: 0,
      facts: { bandwidth: null, apps: null, tabs: null },
    });
  });
});

describe("the mode", () => {
  it.each([
    ["Zen", "Zen Mode", "sparkles", "purple"],
    ["Flow", "Flow Mode", "zap", "blue"],
    ["Legend", "Legend Mode", "shield", "amber"],
    ["Sprint", "Sprint Mode", "zap", "blue"],
    ["constructor", "constructor Mode", "zap", "blue"],
  ])("%s", (mode, modeName, modeIcon, modeTone) => {
    expect(recoveryFigures(snapshot({ mode: mode as RecoveryData["mode"] }))).toMatchObject({ modeName, modeIcon, modeTone });
  });
});

describe("the small facts", () => {
  it.each([
    ["none at all", {}, { bandwidth: null, apps: null, tabs: null }],
    ["a bandwidth is rounded", { bandwidthAtPause: 61.6 }, { bandwidth: "Bandwidth: 62%", apps: null, tabs: null }],
    ["a bandwidth of zero is still a fact", { bandwidthAtPause: 0 }, { bandwidth: "Bandwidth: 0%", apps: null, tabs: null }],
    ["one app, one tab", { whitelistedApps: ["code"], whitelistedTabs: ["github.com"] }, { bandwidth: null, apps: "1 app whitelisted", tabs: "1 tab whitelisted" }],
    ["two of each", { whitelistedApps: ["code", "kitty"], whitelistedTabs: ["a.com", "b.com"] }, { bandwidth: null, apps: "2 apps whitelisted", tabs: "2 tabs whitelisted" }],
  ])("%s", (_, patch, facts) => {
    expect(recoveryFigures(snapshot(patch)).facts).toEqual(facts);
  });
});
