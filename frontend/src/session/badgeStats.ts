// The figures of an ended session that the badge evaluation reads.
import type { EndReason, SessionStatsForBadges } from "../api/types";
import type { LiveTelemetryStats } from "./telemetryStats";

export type BadgeSessionPart = Pick<
  SessionStatsForBadges,
  "sessionId" | "mode" | "durationMinutes" | "finalBandwidth" | "completed" | "quitEarly"
>;

export type BadgeTelemetryPart = Omit<SessionStatsForBadges, keyof BadgeSessionPart>;

/** Keys in the order the evaluation's record lists them. */
export function buildBadgeSessionStats(session: BadgeSessionPart, telemetry: BadgeTelemetryPart): SessionStatsForBadges {
  return {
    sessionId: session.sessionId,
    mode: session.mode,
    durationMinutes: session.durationMinutes,
    finalBandwidth: Math.round(session.finalBandwidth),
    distractionCount: telemetry.distractionCount,
    delayGatesShown: telemetry.delayGatesShown,
    delayGatesReturned: telemetry.delayGatesReturned,
    blocksShown: telemetry.blocksShown,
    extensionsSurvived: telemetry.extensionsSurvived,
    totalPenalties: telemetry.totalPenalties,
    totalBonuses: telemetry.totalBonuses,
    completed: session.completed,
    quitEarly: session.quitEarly,
  };
}

export function endReasonFlags(reason: EndReason): { completed: boolean; quitEarly: boolean } {
  return { completed: reason === "mission_complete", quitEarly: reason !== "mission_complete" };
}

/** What the session itself counted beside the telemetry counters. */
export interface SessionCounts {
  /** Legend extensions received: one per block-screen offense that added its minutes. */
  legendExtensions: number;
  completed: boolean;
}

/**
 * The telemetry part from the session's counters. Gates and block screens are
 * counted together, so both "shown" figures carry the same number. Extensions
 * are survived only by a session that ran to completion; the flow
 * celebration's extra minutes are a reward, not an extension.
 */
export function badgeTelemetryPart(stats: LiveTelemetryStats | null, counts?: SessionCounts): BadgeTelemetryPart {
  return {
    distractionCount: stats?.offenseCount ?? 0,
    delayGatesShown: stats?.interventionCount ?? 0,
    delayGatesReturned: stats?.interventionReturnedCount ?? 0,
    blocksShown: stats?.interventionCount ?? 0,
    extensionsSurvived: counts?.completed ? counts.legendExtensions : 0,
    totalPenalties: Math.abs(stats?.totalPenaltyPoints ?? 0),
    totalBonuses: stats?.totalBonusPoints ?? 0,
  };
}
