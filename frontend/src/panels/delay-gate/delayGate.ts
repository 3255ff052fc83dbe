// The delay gate's rules: its colour tier by the seconds left, one step of its
// countdown, the bar's fill, and the bonus its return button promises.
import { calculateBonus } from "../../session/scoring";

export type GateTier = "cyan" | "amber" | "red";

export function gateTier(secondsLeft: number): GateTier {
  if (secondsLeft > 7) return "cyan";
  if (secondsLeft >= 4) return "amber";
  return "red";
}

/** Literal class strings so Tailwind finds every tier. */
export const TIER_CLASSES: Readonly<
  Record<GateTier, { frame: string; text: string; lightText: string; accent: string; bar: string }>
> = {
  cyan: {
    frame: "border-cyan-500/50 shadow-[0_0_30px_rgba(6,182,212,0.3)]",
    text: "text-cyan-400",
    lightText: "text-cyan-100",
    accent: "bg-cyan-500/10",
    bar: "bg-cyan-500",
  },
  amber: {
    frame: "border-amber-500/50 shadow-[0_0_30px_rgba(245,158,11,0.3)]",
    text: "text-amber-400",
    lightText: "text-amber-100",
    accent: "bg-amber-500/10",
    bar: "bg-amber-500",
  },
  red: {
    frame: "border-red-500/50 shadow-[0_0_30px_rgba(239,68,68,0.3)]",
    text: "text-red-400",
    lightText: "text-red-100",
    accent: "bg-red-500/10",
    bar: "bg-red-500",
  },
};

/**
 * One second of the countdown. The last second ends the gate instead of
 * showing 0, so a 10-second gate shows 10 down to 1 and proceeds on the tenth.
 */
export function countdownStep(secondsLeft: number): { secondsLeft: number; proceeds: boolean } {
  return secondsLeft <= 1 ? { secondsLeft: 0, proceeds: true } : { secondsLeft: secondsLeft - 1, proceeds: false };
}

export function barPercent(secondsLeft: number, delaySeconds: number): number {
  return delaySeconds > 0 ? (secondsLeft / delaySeconds) * 100 : 0;
}

// The gate opens only in Flow, so the promise is the Flow bonus, which is what
// returning gives.
export const GATE_RETURN_BONUS = calculateBonus("delay_gate_returned", "Flow").finalBonus;
export const GATE_RETURN_LABEL = `(+${GATE_RETURN_BONUS} bonus)`;

/** A category as both intervention cards show it: "social_media" reads "social media". */
export function categoryLabel(category: string): string {
  return category.replaceAll("_", " ");
}
