// A short break during a session: the four rituals, the countdown of the one
// chosen, what it reports when it ends or is skipped, and what the time spent
// is worth. Points follow the time actually spent, never the plan.
import { RESET_BONUS_PER_MINUTE } from "../../session/bandwidth";

export type RitualType = "breath" | "walk" | "dump" | "personal";

export interface ResetRitual {
  id: RitualType;
  label: string;
  /** Seconds. */
  duration: number;
  description: string;
}

export const RESET_RITUALS: readonly ResetRitual[] = [
  { id: "breath", label: "Breath Reset", duration: 120, description: "Ground yourself with breathing" },
  { id: "walk", label: "Walk Reset", duration: 300, description: "Take a short walk" },
  { id: "dump", label: "Dump Reset", duration: 180, description: "Write down your thoughts" },
  { id: "personal", label: "Personal", duration: 240, description: "Conversation, bathroom break" },
];

export function ritualOf(type: RitualType): ResetRitual {
  return RESET_RITUALS.find((ritual) => ritual.id === type)!;
}

export interface RitualResult {
  ritualType: RitualType;
  /** Seconds. */
  plannedDuration: number;
  /** Whole seconds since the ritual was chosen. */
  actualDuration: number;
  wasSkipped: boolean;
}

/** The ritual being counted down. */
export interface RitualRun {
  type: RitualType;
  secondsLeft: number;
  /** Unix milliseconds of the choice. */
  chosenAt: number;
  plannedDuration: number;
}

export function startRitual(type: RitualType, now: number): RitualRun {
  const { duration } = ritualOf(type);
  return { type, secondsLeft: duration, chosenAt: now, plannedDuration: duration };
}

const secondsSince = (run: RitualRun, now: number) => Math.max(0, Math.floor((now - run.chosenAt) / 1000));

/** One second of the countdown: the run goes on, or it has ended with its result. */
export function tickRitual(run: RitualRun, now: number): { run: RitualRun } | { result: RitualResult } {
  if (run.secondsLeft <= 1) {
    return {
      result: {
        ritualType: run.type,
        plannedDuration: run.plannedDuration,
        actualDuration: secondsSince(run, now),
        wasSkipped: false,
      },
    };
  }
  return { run: { ...run, secondsLeft: run.secondsLeft - 1 } };
}

/** A skip reports the time spent; within the first second there is nothing to report. */
export function skipRitual(run: RitualRun | null, now: number): RitualResult | null {
  if (!run) return null;
  const spent = secondsSince(run, now);
  if (spent <= 0) return null;
  return { ritualType: run.type, plannedDuration: run.plannedDuration, actualDuration: spent, wasSkipped: true };
}

/** 120 -> "2:00". */
export function formatCountdown(seconds: number): string {
  const whole = Math.max(0, Math.floor(seconds));
  return `${Math.floor(whole / 60)}:${String(whole % 60).padStart(2, "0")}`;
}

export function ritualLengthLabel(ritual: ResetRitual): string {
  return `${Math.floor(ritual.duration / 60)} min`;
}

/** A short ritual of at least this many seconds still earns a point. */
export const PARTIAL_CREDIT_SECONDS = 30;

export type RitualAward =
  | { kind: "minutes"; minutes: number; points: number }
  | { kind: "partial"; points: 1 }
  | { kind: "none"; points: 0 };

export function ritualAward(actualSeconds: number): RitualAward {
  const minutes = Math.floor(actualSeconds / 60);
  if (minutes >= 1) return { kind: "minutes", minutes, points: minutes * RESET_BONUS_PER_MINUTE };
  if (actualSeconds >= PARTIAL_CREDIT_SECONDS) return { kind: "partial", points: 1 };
  return { kind: "none", points: 0 };
}
