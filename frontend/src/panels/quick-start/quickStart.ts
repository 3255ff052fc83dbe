// Quick Start's rules without the DOM: the duration bounds, the keys that pick a
// mode, and how the card follows the chosen mode.
import type { SessionMode } from "../../api/types";
import { DURATION_RANGE, SESSION_MODES } from "../../components/mode/modes";

export const INITIAL_DURATION = 30;

export function clampDuration(minutes: number): number {
  return Math.min(DURATION_RANGE.max, Math.max(DURATION_RANGE.min, minutes));
}

/** "1", "2" and "3" pick the modes in card order. */
export function modeForKey(key: string): SessionMode | null {
  const index = ["1", "2", "3"].indexOf(key);
  return index < 0 ? null : SESSION_MODES[index];
}

export interface QuickStartLook {
  card: string;
  header: string;
  /** The bar under the header, empty until a mode is chosen. */
  bar: string;
}

const NO_MODE: QuickStartLook = {
  card: "border-emerald-500/40 bg-background/90",
  header: "text-emerald-400",
  bar: "w-0",
};

const LOOKS: Record<SessionMode, QuickStartLook> = {
  Zen: {
    card: "border-emerald-500/40 bg-background/90",
    header: "text-emerald-400",
    bar: "w-full bg-linear-to-r from-emerald-500 to-emerald-400",
  },
  Flow: {
    card: "border-sky-500/50 bg-background/90",
    header: "text-sky-400",
    bar: "w-full bg-linear-to-r from-sky-500 to-cyan-400",
  },
  Legend: {
    card: "border-yellow-500/60 bg-background/90 bg-linear-to-br from-yellow-500/10 via-orange-500/10 to-red-500/10",
    header: "text-yellow-400",
    bar: "w-full bg-linear-to-r from-yellow-500 to-orange-500",
  },
};

export function quickStartLook(mode: SessionMode | null): QuickStartLook {
  return mode ? LOOKS[mode] : NO_MODE;
}
