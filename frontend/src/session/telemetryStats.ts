// The running session's counters: penalties, bonuses, intervention outcomes, flow
// and rituals, and where the user strayed. Pure updates over LiveTelemetryStats;
// useTelemetryStats.ts decides when they apply. Only the first eight fields are
// stored with the session; the rest feed the badge evaluation and the summary.
import type { SessionTelemetryStats } from "../api/types";

export interface LiveTelemetryStats extends SessionTelemetryStats {
  totalPenaltyPoints: number;
  totalBonusPoints: number;
  offenseCount: number;
  interventionCount: number;
  interventionReturnedCount: number;
  interventionProceededCount: number;
  penaltiesByCategory: Record<string, number>;
  offensesByCategory: Record<string, number>;
  flowAchievedCount: number;
  flowLostCount: number;
  totalFlowMinutes: number;
  resetRitualsCompleted: number;
  resetBonusPoints: number;
}

export type InterventionOutcome = "returned" | "proceeded";

export function emptyStats(): LiveTelemetryStats {
  return {
    appSwitches: 0,
    nonWhitelistedSwitches: 0,
    tabSwitches: 0,
    nonWhitelistedDomains: 0,
    timeInWhitelisted: 0,
    timeInNonWhitelisted: 0,
    appUsage: {},
    domainVisits: {},
    totalPenaltyPoints: 0,
    totalBonusPoints: 0,
    offenseCount: 0,
    interventionCount: 0,
    interventionReturnedCount: 0,
    interventionProceededCount: 0,
    penaltiesByCategory: {},
    offensesByCategory: {},
    flowAchievedCount: 0,
    flowLostCount: 0,
    totalFlowMinutes: 0,
    resetRitualsCompleted: 0,
    resetBonusPoints: 0,
  };
}

// Keys are application names and domains, so only own properties count: a name
// like "constructor" must start from 0 like any other.
function bump(map: Record<string, number>, key: string, by: number): Record<string, number> {
  const before = Object.hasOwn(map, key) ? map[key] : 0;
  return { ...map, [key]: before + by };
}

export function withPenalty(stats: LiveTelemetryStats, points: number, category: string): LiveTelemetryStats {
  const magnitude = Math.abs(points);
  return {
    ...stats,
    totalPenaltyPoints: stats.totalPenaltyPoints + magnitude,
    offenseCount: stats.offenseCount + 1,
    penaltiesByCategory: bump(stats.penaltiesByCategory, category, magnitude),
    offensesByCategory: bump(stats.offensesByCategory, category, 1),
  };
}

export function withBonus(stats: LiveTelemetryStats, points: number): LiveTelemetryStats {
  return { ...stats, totalBonusPoints: stats.totalBonusPoints + points };
}

export function withIntervention(stats: LiveTelemetryStats, outcome: string): LiveTelemetryStats {
  return {
    ...stats,
    interventionCount: stats.interventionCount + 1,
    interventionReturnedCount: stats.interventionReturnedCount + (outcome === "returned" ? 1 : 0),
    interventionProceededCount:
      stats.interventionProceededCount + (outcome === "proceeded" ? 1 : 0),
  };
}

export function withFlowAchieved(stats: LiveTelemetryStats): LiveTelemetryStats {
  return { ...stats, flowAchievedCount: stats.flowAchievedCount + 1 };
}

/** Minutes count from the achievement (not from flow entry), to the nearest minute. */
export function flowMinutesSince(achievedAt: number | null, now: number): number {
  return achievedAt === null ? 0 : Math.round((now - achievedAt) / 60_000);
}

export function withFlowLost(stats: LiveTelemetryStats, minutes: number): LiveTelemetryStats {
  return {
    ...stats,
    flowLostCount: stats.flowLostCount + 1,
    totalFlowMinutes: stats.totalFlowMinutes + minutes,
  };
}

export function withResetRitual(stats: LiveTelemetryStats, points: number): LiveTelemetryStats {
  return {
    ...stats,
    resetRitualsCompleted: stats.resetRitualsCompleted + 1,
    resetBonusPoints: stats.resetBonusPoints + points,
    totalBonusPoints: stats.totalBonusPoints + points,
  };
}

export function withAppSwitch(stats: LiveTelemetryStats, appName: string, whitelisted: boolean): LiveTelemetryStats {
  return {
    ...stats,
    appSwitches: stats.appSwitches + 1,
    nonWhitelistedSwitches: stats.nonWhitelistedSwitches + (whitelisted ? 0 : 1),
    appUsage: bump(stats.appUsage, appName, 1),
  };
}

export function withDomainVisit(stats: LiveTelemetryStats, domain: string, whitelisted: boolean): LiveTelemetryStats {
  return {
    ...stats,
    tabSwitches: stats.tabSwitches + 1,
    nonWhitelistedDomains: stats.nonWhitelistedDomains + (whitelisted ? 0 : 1),
    domainVisits: bump(stats.domainVisits, domain, 1),
  };
}

/** The stored part, in the stored key order. */
export function toStoredStats(stats: LiveTelemetryStats): SessionTelemetryStats {
  return {
    appSwitches: stats.appSwitches,
    nonWhitelistedSwitches: stats.nonWhitelistedSwitches,
    tabSwitches: stats.tabSwitches,
    nonWhitelistedDomains: stats.nonWhitelistedDomains,
    timeInWhitelisted: stats.timeInWhitelisted,
    timeInNonWhitelisted: stats.timeInNonWhitelisted,
    appUsage: stats.appUsage,
    domainVisits: stats.domainVisits,
  };
}

export function withStoredStats(
  stats: LiveTelemetryStats,
  stored: SessionTelemetryStats,
): LiveTelemetryStats {
  return { ...stats, ...toStoredStats({ ...stats, ...stored }) };
}
