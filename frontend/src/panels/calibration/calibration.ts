// The daily calibration's rules: the answers' defaults and choices, the score
// they give, and the record that stores them.
import type { CalibrationData } from "../../api/types";

export interface CalibrationAnswers {
  sleepHours: number;
  sleepQuality: number;
  emotionalResidue: number;
  /** "" while no mood is chosen. */
  emotionalState: string;
  /** In the order the user chose them. */
  distractions: string[];
}

/** A fresh set each time: the panel's state must never share the list. */
export function defaultAnswers(): CalibrationAnswers {
  return { sleepHours: 7, sleepQuality: 7, emotionalResidue: 5, emotionalState: "", distractions: [] };
}

export const SLEEP_HOURS_RANGE = { min: 3, max: 12 } as const;
export const SLEEP_QUALITY_RANGE = { min: 1, max: 10 } as const;
export const EMOTIONAL_RESIDUE_RANGE = { min: 1, max: 10 } as const;

export const MOOD_OPTIONS = ["Energized", "Calm", "Anxious", "Tired", "Focused", "Scattered"] as const;

export const DISTRACTION_OPTIONS = [
  "Email",
  "Slack",
  "Social Media",
  "Meetings",
  "Phone Calls",
  "Other Tasks",
] as const;

const MOOD_POINTS: Record<string, number> = {
  Energized: 20,
  Focused: 20,
  Calm: 20,
  Tired: 12,
  Anxious: 5,
  Scattered: 5,
};
const UNKNOWN_MOOD_POINTS = 10;

// Whole-number answers make every part an exact multiple of 0.5; the snap keeps
// a half that binary arithmetic lands a hair below (fractional answers) from
// rounding down.
function roundHalfUp(value: number): number {
  const snapped = Math.round(value * 1e9) / 1e9;
  return Math.floor(snapped + 0.5);
}

/** 0..100 from five parts of up to 20 points each. */
export function calculateCalibrationScore(answers: CalibrationAnswers): number {
  const sleep = Math.min(20, (answers.sleepHours / 8) * 20);
  const quality = (answers.sleepQuality / 10) * 20;
  const residue = ((10 - answers.emotionalResidue) / 10) * 20;
  const mood = MOOD_POINTS[answers.emotionalState] ?? UNKNOWN_MOOD_POINTS;
  const distraction = 20 - Math.min(20, 3.5 * answers.distractions.length);
  const total = sleep + quality + (residue + mood) + distraction;
  return Math.min(100, Math.max(0, roundHalfUp(total)));
}

export function residueLabel(residue: number): string {
  if (residue <= 3) return "Light and clear";
  if (residue <= 6) return "Some weight";
  return "Heavy load";
}

/** A chosen distraction is removed; a new one goes to the end. */
export function toggleDistraction(answers: CalibrationAnswers, item: string): CalibrationAnswers {
  const distractions = answers.distractions.includes(item)
    ? answers.distractions.filter((chosen) => chosen !== item)
    : [...answers.distractions, item];
  return { ...answers, distractions };
}

/** The date part of now in UTC, for when the workday date can't be had. */
export function utcDate(now: Date): string {
  return now.toISOString().slice(0, 10);
}

export function buildCalibrationData(
  answers: CalibrationAnswers,
  date: string,
  timestamp: number,
): CalibrationData {
  return {
    date,
    calibrationScore: calculateCalibrationScore(answers),
    sleepHours: answers.sleepHours,
    sleepQuality: answers.sleepQuality,
    emotionalResidue: answers.emotionalResidue,
    emotionalState: answers.emotionalState,
    distractions: [...answers.distractions],
    timestamp,
  };
}
