// The outcome rules on their own: victory level, flow efficiency and the longest streak.
import { describe, expect, it } from "vitest";
import type { EndReason, TimelineBlock, TimelineState } from "../api/types";
import { computeLongestStreak, flowEfficiencyFor, victoryLevelFor } from "./sessionRecord";

const blocks = (...rows: [number, number, TimelineState][]): TimelineBlock[] =>
  rows.map(([start, end, state]) => ({ start, end, state }));

describe("session outcome", () => {
  it.each<[number, number, EndReason, string]>([
    [30, 30, "mission_complete", "Legend"],
    [24, 30, "stopping_early", "Good"],
    [23, 30, "stopping_early", "Minimum"],
    [18, 30, "stopping_early", "Minimum"],
    [17, 30, "mission_complete", "Missed"],
    [40, 30, "pulled_away", "Missed"],
    [0, 0, "mission_complete", "Missed"],
  ])("%i of %i minutes, %s: %s", (actual, planned, reason, level) => {
    expect(victoryLevelFor(actual, planned, reason)).toBe(level);
  });

  it.each<[string, TimelineBlock[], number, number, number]>([
    ["working then flow", blocks([0, 10, "working"], [10, 22, "flow"], [22, 23, "distracted"], [23, 25, "working"]), 25, 48, 22],
    ["a reset breaks the run", blocks([0, 5, "flow"], [5, 6, "reset"], [6, 9, "working"]), 9, 56, 5],
    ["flow and working join into one run", blocks([0, 3, "working"], [3, 7, "flow"], [7, 8, "working"]), 8, 50, 8],
    ["an exact half rounds up", blocks([0, 7, "working"], [7, 8, "flow"]), 8, 13, 8],
    ["nothing focused", blocks([0, 4, "distracted"]), 4, 0, 0],
    ["no minutes", blocks([0, 0, "flow"]), 0, 0, 0],
  ])("%s", (_case, timeline, actual, efficiency, longest) => {
    expect(flowEfficiencyFor(timeline, actual)).toBe(efficiency);
    expect(computeLongestStreak(timeline)).toBe(longest);
  });
});
