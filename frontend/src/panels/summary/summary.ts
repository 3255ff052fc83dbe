// The figures of the post-session summary: the timeline bar's segments, the
// bandwidth points lost and won with their net, and the chips that count what
// happened. Everything reads the ended record and the live counters; nothing
// is stored.
import type { SessionMode, SessionRecord, TimelineState } from "../../api/types";
import type { LiveTelemetryStats } from "../../session/telemetryStats";

export const SUMMARY_MODE_COLORS: Record<SessionMode, { fill: string; text: string; border: string }> = {
  Zen: { fill: "bg-emerald-500", text: "text-emerald-400", border: "border-emerald-500" },
  Flow: { fill: "bg-cyan-500", text: "text-cyan-400", border: "border-cyan-500" },
  Legend: { fill: "bg-red-500", text: "text-red-400", border: "border-red-500" },
};

export const TIMELINE_STATE_COLORS: Record<TimelineState, string> = {
  flow: "bg-emerald-500",
  working: "bg-cyan-600",
  distracted: "bg-red-500",
  reset: "bg-slate-600",
};

export const TIMELINE_LEGEND: readonly { state: TimelineState; label: string }[] = [
  { state: "flow", label: "Flow" },
  { state: "working", label: "Work" },
  { state: "distracted", label: "Distracted" },
  { state: "reset", label: "Reset" },
];

/** The minutes the bar stands for: a record without a duration counts as one minute. */
export function durationBase(session: SessionRecord): number {
  return session.actualDurationMinutes ?? 1;
}

export interface TimelineSegment {
  state: TimelineState;
  widthPercent: number;
  title: string;
}

/**
 * One segment per block, in order. A block with no length (or a session of no
 * minutes) has no width, so it has no segment either.
 */
export function timelineSegments(session: SessionRecord): TimelineSegment[] {
  const base = durationBase(session);
  const segments: TimelineSegment[] = [];
  for (const block of session.timelineBlocks) {
    const widthPercent = base > 0 ? ((block.end - block.start) / base) * 100 : 0;
    if (!(widthPercent > 0)) continue;
    segments.push({ state: block.state, widthPercent, title: `${block.state}: ${block.start}-${block.end} min` });
  }
  return segments;
}

export interface Chip {
  key: string;
  count: number;
  label: string;
}

export interface BandwidthImpact {
  penalties: string;
  bonuses: string;
  net: string;
  netNegative: boolean;
  offenseChip: Chip | null;
  bonusChips: Chip[];
  /** Present only when the session showed any intervention. */
  interventionResponse: { returned: number; proceeded: number } | null;
  categoryChips: Chip[];
}

// Sums of weighted points carry float noise (0.1 + 0.2 - 0.3), which must not
// turn a zero net red.
const NOISE = 1e-9;

export function bandwidthImpact(stats: LiveTelemetryStats | null): BandwidthImpact {
  const penalty = stats?.totalPenaltyPoints ?? 0;
  const bonus = stats?.totalBonusPoints ?? 0;
  const net = bonus - penalty;
  const netNegative = net < -NOISE;
  const offenses = stats?.offenseCount ?? 0;
  const interventions = stats?.interventionCount ?? 0;
  const counted = (key: string, count: number): Chip[] => (count > 0 ? [{ key, count, label: key }] : []);
  return {
    penalties: `-${penalty.toFixed(1)}`,
    bonuses: `+${bonus.toFixed(1)}`,
    net: netNegative ? net.toFixed(1) : `+${Math.max(net, 0).toFixed(1)}`,
    netNegative,
    offenseChip: offenses > 0 ? { key: "offense", count: offenses, label: offenses === 1 ? "offense" : "offenses" } : null,
    bonusChips: [
      ...counted("reset", stats?.resetRitualsCompleted ?? 0),
      ...counted("return", stats?.interventionReturnedCount ?? 0),
      ...counted("flow", stats?.flowAchievedCount ?? 0),
    ],
    interventionResponse:
      interventions > 0
        ? { returned: stats?.interventionReturnedCount ?? 0, proceeded: stats?.interventionProceededCount ?? 0 }
        : null,
    categoryChips: stats ? categoryChips(stats.offensesByCategory) : [],
  };
}

/** Most offenses first; equal counts keep the order the categories were first met. */
export function categoryChips(offensesByCategory: Record<string, number>): Chip[] {
  return Object.entries(offensesByCategory)
    .map(([key, count]) => ({ key, count, label: key.replaceAll("_", " ") }))
    .sort((a, b) => b.count - a.count);
}
