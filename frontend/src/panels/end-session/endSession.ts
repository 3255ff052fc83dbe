// Why a session ends: the three choices in the order they are offered, the
// follow-up asked after the two early ones, and when the answer is complete.
import type { EndReason } from "../../api/types";

export type EndReasonTone = "emerald" | "amber" | "red";

export interface EndReasonChoice {
  reason: EndReason;
  label: string;
  tone: EndReasonTone;
  /** Empty when the choice needs no follow-up. */
  subReasons: readonly string[];
}

export const END_REASON_CHOICES: readonly EndReasonChoice[] = [
  { reason: "mission_complete", label: "I completed what I intended", tone: "emerald", subReasons: [] },
  {
    reason: "stopping_early",
    label: "I'm stopping early",
    tone: "amber",
    subReasons: ["Energy dropped", "New priority came in", "I mis-estimated this session"],
  },
  {
    reason: "pulled_away",
    label: "I got pulled away",
    tone: "red",
    subReasons: ["Message / notification", "Person / meeting", "Random distraction"],
  },
];

export interface EndSessionAnswer {
  reason: EndReason | null;
  subReason: string | null;
}

export const NO_ANSWER: EndSessionAnswer = { reason: null, subReason: null };

export function choiceFor(reason: EndReason): EndReasonChoice {
  const choice = END_REASON_CHOICES.find((c) => c.reason === reason);
  if (!choice) throw new Error(`unknown end reason: ${reason}`);
  return choice;
}

/** A sub-reason belongs to the reason it was picked under, so a new reason drops it. */
export function chooseReason(reason: EndReason): EndSessionAnswer {
  return { reason, subReason: null };
}

export function chooseSubReason(answer: EndSessionAnswer, subReason: string): EndSessionAnswer {
  if (!answer.reason || !choiceFor(answer.reason).subReasons.includes(subReason)) return answer;
  return { ...answer, subReason };
}

export function canContinue(answer: EndSessionAnswer): boolean {
  if (!answer.reason) return false;
  return choiceFor(answer.reason).subReasons.length === 0 || answer.subReason !== null;
}

/** What the session is ended with, or null while the answer is incomplete. */
export function endArguments(answer: EndSessionAnswer): [reason: EndReason, subReason?: string] | null {
  if (!canContinue(answer) || !answer.reason) return null;
  return answer.subReason === null ? [answer.reason] : [answer.reason, answer.subReason];
}
