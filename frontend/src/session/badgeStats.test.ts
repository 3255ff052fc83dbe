import { describe, expect, it } from "vitest";
import type { EndReason } from "../api/types";
import { badgeTelemetryPart, buildBadgeSessionStats, endReasonFlags, type SessionCounts } from "./badgeStats";
import { emptyStats } from "./telemetryStats";

describe("the figures handed to the badge evaluation", () => {
  it("keep the record's key order, round the bandwidth and count gates and blocks alike", () => {
    const stats = buildBadgeSessionStats(
      { sessionId: "s1", mode: "Legend", durationMinutes: 31, finalBandwidth: 61.5, completed: true, quitEarly: false },
      badgeTelemetryPart({
        ...emptyStats(),
        offenseCount: 4,
        interventionCount: 3,
        interventionReturnedCount: 2,
        totalPenaltyPoints: -21.4,
        totalBonusPoints: 6,
      }),
    );
    expect(Object.entries(stats)).toEqual([
      ["sessionId", "s1"],
      ["mode", "Legend"],
      ["durationMinutes", 31],
      ["finalBandwidth", 62],
      ["distractionCount", 4],
      ["delayGatesShown", 3],
      ["delayGatesReturned", 2],
      ["blocksShown", 3],
      ["extensionsSurvived", 0],
      ["totalPenalties", 21.4],
      ["totalBonuses", 6],
      ["completed", true],
      ["quitEarly", false],
    ]);
  });

  it.each<[string, SessionCounts | undefined, number]>([
    ["two extensions of a completed session", { legendExtensions: 2, completed: true }, 2],
    ["extensions of a session that ended early", { legendExtensions: 3, completed: false }, 0],
    ["a completed session without extensions", { legendExtensions: 0, completed: true }, 0],
    ["no counts at all", undefined, 0],
  ])("count as survived extensions: %s", (_, counts, survived) => {
    expect(badgeTelemetryPart(emptyStats(), counts).extensionsSurvived).toBe(survived);
  });

  it("count nothing without the session's counters", () => {
    expect(Object.values(badgeTelemetryPart(null))).toEqual([0, 0, 0, 0, 0, 0, 0]);
  });

  it.each<[EndReason, boolean, boolean]>([
    ["mission_complete", true, false],
    ["stopping_early", false, true],
    ["pulled_away", false, true],
  ])("%s: completed %s, quit early %s", (reason, completed, quitEarly) => {
    expect(endReasonFlags(reason)).toEqual({ completed, quitEarly });
  });
});
