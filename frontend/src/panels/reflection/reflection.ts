// The debrief's rules: when the friction question is asked, how the questions
// are numbered, and the reflection that a save or a skip stores.
import type { ReflectionObject, SessionRecord } from "../../api/types";

export const CLOSING_ENERGY_OPTIONS = [
  { value: 1, emoji: "😫", label: "Drained" },
  { value: 2, emoji: "😐", label: "Meh" },
  { value: 3, emoji: "😊", label: "Okay" },
  { value: 4, emoji: "😄", label: "Energized" },
  { value: 5, emoji: "🔥", label: "Fire" },
] as const;

export const DEFAULT_CLOSING_ENERGY = 3;

/** Below this flow efficiency the session is asked about its friction. */
export const FRICTION_THRESHOLD = 60;

/** A session that has no figure counts as all flow. */
export function reflectionFlowEfficiency(session: SessionRecord): number {
  return session.flowEfficiency ?? 100;
}

export function asksFriction(session: SessionRecord): boolean {
  return reflectionFlowEfficiency(session) < FRICTION_THRESHOLD;
}

/** The energy question follows the friction question when there is one. */
export function energyQuestionNumber(session: SessionRecord): number {
  return asksFriction(session) ? 3 : 2;
}

export interface ReflectionAnswers {
  whatWentWell: string;
  frictionNotes: string;
  closingEnergy: number;
}

export const EMPTY_ANSWERS: ReflectionAnswers = {
  whatWentWell: "",
  frictionNotes: "",
  closingEnergy: DEFAULT_CLOSING_ENERGY,
};

export function canSave(answers: ReflectionAnswers): boolean {
  return answers.whatWentWell.trim() !== "";
}

/** The answers as typed; friction notes only when the question was asked. */
export function savedReflection(session: SessionRecord, answers: ReflectionAnswers, now: Date): ReflectionObject {
  return {
    sessionId: session.sessionId,
    whatWentWell: answers.whatWentWell,
    frictionNotes: asksFriction(session) ? answers.frictionNotes : null,
    closingEnergy: answers.closingEnergy,
    skipped: false,
    createdAt: now.toISOString(),
  };
}

export function skippedReflection(session: SessionRecord, now: Date): ReflectionObject {
  return {
    sessionId: session.sessionId,
    whatWentWell: "",
    frictionNotes: null,
    closingEnergy: DEFAULT_CLOSING_ENERGY,
    skipped: true,
    createdAt: now.toISOString(),
  };
}
