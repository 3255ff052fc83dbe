// The session record's arithmetic: minutes on the session's clock, the initial
// and the final SessionRecord, the victory level, flow efficiency and the longest
// focused streak. Pure functions; useSessionManager.ts holds the running lists.
//
// A session's clock reads wall time since its start, pauses included. A session
// resumed after an interruption carries the seconds it had already run as an
// offset, so its minutes, timeline and outcome count the time before the
// interruption too.
import type {
  DistractionEvent,
  EndReason,
  InterventionEvent,
  SessionMode,
  SessionRecord,
  TimelineBlock,
  TimelineState,
  VictoryLevel,
} from "../api/types";

export interface SessionStartConfig {
  mode: SessionMode;
  durationMinutes: number;
  /** May be empty; an empty intention is stored as null. */
  intention: string;
  whitelistedApps: string[];
  /** Domains. */
  whitelistedTabs: string[];
  /** Seconds the session had run before an interruption; 0 or absent for a new one. */
  initialElapsedSeconds?: number;
}

/** The session's own clock: where it started and how much it had run before that. */
export interface SessionClock {
  startTime: number;
  offsetMs: number;
}

export function sessionElapsedMs(clock: SessionClock, now: number): number {
  return now - clock.startTime + clock.offsetMs;
}

/** Elapsed minutes are rounded down. */
export function sessionElapsedMinutes(clock: SessionClock, now: number): number {
  return Math.floor(sessionElapsedMs(clock, now) / 60_000);
}

/** ISO 8601 in UTC with milliseconds and "Z". */
export function isoTime(ms: number): string {
  return new Date(ms).toISOString();
}

export function buildInitialRecord(
  sessionId: string,
  startedAt: string,
  config: SessionStartConfig,
): SessionRecord {
  return {
    sessionId,
    startedAt,
    endedAt: null,
    plannedDurationMinutes: config.durationMinutes,
    actualDurationMinutes: null,
    mode: config.mode,
    intention: config.intention === "" ? null : config.intention,
    victoryLevel: null,
    flowEfficiency: null,
    longestStreakMinutes: 0,
    distractionAttempts: 0,
    interventionsUsed: 0,
    endReason: null,
    endSubReason: null,
    timelineBlocks: [],
    distractionEvents: [],
    interventionEvents: [],
    whitelistedApps: config.whitelistedApps.map((appName) => ({ appName, purpose: null })),
    whitelistedTabs: config.whitelistedTabs.map((url) => ({ url, title: "", purpose: null })),
  };
}

/**
 * The timeline as a session starts at `firstMinute` of its clock. A resumed
 * session's minutes before the interruption were stored only as a count, so
 * they are one "working" block ahead of the one that opens now.
 */
export function initialTimeline(firstMinute: number): TimelineBlock[] {
  const open: TimelineBlock = { start: firstMinute, end: firstMinute, state: "working" };
  return firstMinute > 0 ? [{ start: 0, end: firstMinute, state: "working" }, open] : [open];
}

/** Closes the open block at `minute` and opens one in `state`. */
export function withTimelineChange(
  timeline: readonly TimelineBlock[],
  minute: number,
  state: TimelineState,
): TimelineBlock[] {
  const closed = timeline.map((block, i) =>
    i === timeline.length - 1 ? { ...block, end: minute } : block,
  );
  return [...closed, { start: minute, end: minute, state }];
}

export function victoryLevelFor(
  actualMinutes: number,
  plannedMinutes: number,
  reason: EndReason,
): VictoryLevel {
  if (reason === "pulled_away") return "Missed";
  // Extensions are not part of the plan, so an extended session can exceed 1.
  const ratio = actualMinutes / plannedMinutes;
  if (ratio >= 1) return "Legend";
  if (ratio >= 0.8) return "Good";
  if (ratio >= 0.6) return "Minimum";
  return "Missed";
}

/** Per cent of the session spent in "flow" blocks, whole number, halves up. */
export function flowEfficiencyFor(timeline: readonly TimelineBlock[], actualMinutes: number): number {
  if (actualMinutes <= 0) return 0;
  const flow = timeline
    .filter((block) => block.state === "flow")
    .reduce((sum, block) => sum + (block.end - block.start), 0);
  return Math.round((flow / actualMinutes) * 100);
}

/** Longest run of consecutive "flow"/"working" minutes; a distraction or reset breaks it. */
export function computeLongestStreak(timeline: readonly TimelineBlock[]): number {
  let run = 0;
  let best = 0;
  for (const block of timeline) {
    if (block.state === "flow" || block.state === "working") {
      run += block.end - block.start;
      best = Math.max(best, run);
    } else {
      run = 0;
    }
  }
  return best;
}

export interface SessionLists {
  timeline: readonly TimelineBlock[];
  distractions: readonly DistractionEvent[];
  interventions: readonly InterventionEvent[];
}

/** The record as stored at the end; the whitelists stay as the session started. */
export function buildFinalRecord(
  initial: SessionRecord,
  lists: SessionLists,
  clock: SessionClock,
  endTime: number,
  reason: EndReason,
  subReason: string | null,
): SessionRecord {
  const actual = sessionElapsedMinutes(clock, endTime);
  const last = lists.timeline.length - 1;
  const timelineBlocks = lists.timeline.map((block, i) =>
    i === last ? { ...block, end: actual } : { ...block },
  );
  return {
    ...initial,
    endedAt: isoTime(endTime),
    actualDurationMinutes: actual,
    victoryLevel: victoryLevelFor(actual, initial.plannedDurationMinutes, reason),
    flowEfficiency: flowEfficiencyFor(timelineBlocks, actual),
    longestStreakMinutes: computeLongestStreak(timelineBlocks),
    distractionAttempts: lists.distractions.length,
    interventionsUsed: lists.interventions.length,
    endReason: reason,
    endSubReason: subReason,
    timelineBlocks,
    distractionEvents: [...lists.distractions],
    interventionEvents: [...lists.interventions],
  };
}
