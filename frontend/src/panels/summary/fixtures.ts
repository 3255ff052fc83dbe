// Ended sessions and their counters, for the tests and the preview stills of
// the panels that follow a session.
import type { SessionRecord } from "../../api/types";
import { emptyStats, type LiveTelemetryStats } from "../../session/telemetryStats";

export function endedSession(overrides: Partial<SessionRecord> = {}): SessionRecord {
  return {
    sessionId: "s-ended",
    startedAt: "2026-12-17T09:00:00.000Z",
    endedAt: "2026-12-17T09:25:00.000Z",
    plannedDurationMinutes: 25,
    actualDurationMinutes: 25,
    mode: "Flow",
    intention: null,
    victoryLevel: "Good",
    flowEfficiency: 48,
    longestStreakMinutes: 22,
    distractionAttempts: 1,
    interventionsUsed: 0,
    endReason: "mission_complete",
    endSubReason: null,
    timelineBlocks: [
      { start: 0, end: 10, state: "working" },
      { start: 10, end: 22, state: "flow" },
      { start: 22, end: 23, state: "distracted" },
      { start: 23, end: 25, state: "working" },
    ],
    distractionEvents: [],
    interventionEvents: [],
    whitelistedApps: [],
    whitelistedTabs: [],
    ...overrides,
  };
}

export function counters(overrides: Partial<LiveTelemetryStats> = {}): LiveTelemetryStats {
  return { ...emptyStats(), ...overrides };
}

/** A long Legend session that went through everything the summary can show. */
export function busySession(): SessionRecord {
  const states = ["working", "flow", "distracted", "working", "reset", "working", "flow", "distracted", "flow", "working"] as const;
  const lengths = [6, 14, 2, 5, 5, 8, 18, 3, 21, 8];
  let at = 0;
  const timelineBlocks = states.map((state, i) => {
    const block = { start: at, end: at + lengths[i], state };
    at += lengths[i];
    return block;
  });
  return endedSession({
    sessionId: "s-busy",
    plannedDurationMinutes: 90,
    actualDurationMinutes: at,
    mode: "Legend",
    victoryLevel: "Legend",
    flowEfficiency: 59,
    longestStreakMinutes: 21,
    distractionAttempts: 7,
    interventionsUsed: 5,
    timelineBlocks,
  });
}

export function busyStats(): LiveTelemetryStats {
  return counters({
    totalPenaltyPoints: 37.5,
    totalBonusPoints: 18.2,
    offenseCount: 7,
    interventionCount: 5,
    interventionReturnedCount: 3,
    interventionProceededCount: 2,
    resetRitualsCompleted: 1,
    flowAchievedCount: 3,
    offensesByCategory: { communication: 1, social_media: 3, entertainment: 2, gaming: 1 },
  });
}
