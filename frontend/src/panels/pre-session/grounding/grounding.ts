// The last step before a session: how long to prepare, what to do meanwhile,
// how grounded the user feels, and the countdown that follows.
import type { SelectMenuOption } from "../../../components/ui/SelectMenu";
import { formatDuration } from "../../hud/hud";

export const PREPARATION_MINUTE_OPTIONS: readonly SelectMenuOption<number>[] = [
  { value: 1, label: "1 minute", icon: "⏱" },
  { value: 2, label: "2 minutes", icon: "⏱" },
  { value: 3, label: "3 minutes", icon: "⏱" },
  { value: 5, label: "5 minutes", icon: "⏱" },
];

export const PREPARATION_ACTIONS = [
  "Bathroom break",
  "Coffee & drinks",
  "Snacks",
  "Books / notebooks",
  "Quick phone call",
  "Deep breathing",
  "Meditation",
  "Stretch",
] as const;

export type PreparationAction = (typeof PREPARATION_ACTIONS)[number];

export const GROUNDING_MIN = 1;
export const GROUNDING_MAX = 10;

export type GroundingView = "set-up" | "countdown" | "ready";

/** Before the countdown starts, while it runs, and once it has run out or been cut short. */
export function groundingView(preparing: boolean, secondsLeft: number): GroundingView {
  if (!preparing) return "set-up";
  return secondsLeft > 0 ? "countdown" : "ready";
}

export function preparationSeconds(minutes: number): number {
  return minutes * 60;
}

/** 60 -> "1:00", 5 -> "0:05". */
export const countdownText: (secondsLeft: number) => string = formatDuration;

/** The elapsed share of the countdown, 0 at its start and 1 when it runs out. */
export function countdownProgress(minutes: number, secondsLeft: number): number {
  const total = preparationSeconds(minutes);
  return total > 0 ? (total - secondsLeft) / total : 0;
}

/** Chosen actions keep the order they were chosen in. */
export function toggleAction(chosen: readonly PreparationAction[], action: PreparationAction): PreparationAction[] {
  return chosen.includes(action) ? chosen.filter((a) => a !== action) : [...chosen, action];
}
