// How each session mode looks wherever it is picked or named, and the choices
// offered for a session's length. Class strings stay literal so Tailwind finds them.
import type { SessionMode } from "../../api/types";

export interface ModeDisplay {
  icon: string;
  title: string;
  primaryBenefit: string;
  keyCharacteristic: string;
  /** Text colour. */
  color: string;
  bgColor: string;
  borderColor: string;
  /** A filled button's background with its hover. */
  buttonBg: string;
}

export const MODE_DISPLAY: Record<SessionMode, ModeDisplay> = {
  Zen: {
    icon: "\u{1F9D8}",
    title: "Zen",
    primaryBenefit: "Gentle focus",
    keyCharacteristic: "No penalties",
    color: "text-emerald-400",
    bgColor: "bg-emerald-500/10",
    borderColor: "border-emerald-500",
    buttonBg: "bg-emerald-500 hover:bg-emerald-600",
  },
  Flow: {
    icon: "\u{1F30A}",
    title: "Flow",
    primaryBenefit: "Stay on track",
    keyCharacteristic: "Delay gates",
    color: "text-orange-400",
    bgColor: "bg-linear-to-br from-yellow-500/10 to-orange-500/10",
    borderColor: "border-orange-500",
    buttonBg: "bg-linear-to-r from-yellow-500 to-orange-500 hover:from-yellow-600 hover:to-orange-600",
  },
  Legend: {
    icon: "\u{1F525}",
    title: "Legend",
    primaryBenefit: "No escape",
    keyCharacteristic: "Hard blocks",
    color: "text-yellow-400",
    bgColor: "bg-linear-to-br from-yellow-500/10 via-orange-500/10 to-red-500/10",
    borderColor: "border-yellow-500",
    buttonBg: "bg-linear-to-r from-yellow-500 to-orange-500 hover:from-yellow-600 hover:to-orange-600",
  },
};

/** The order of the mode cards and of the keys 1, 2 and 3. */
export const SESSION_MODES: readonly SessionMode[] = ["Zen", "Flow", "Legend"];

/** Minutes. */
export const DURATION_CHOICES: readonly number[] = [15, 25, 30, 45, 60, 90, 120];

export const DURATION_RANGE = { min: 5, max: 120, step: 5 } as const;
