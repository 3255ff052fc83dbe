// What the recovery dialog says about an interrupted session: its mode, its
// length, how far it had run, and the small facts of its snapshot. A snapshot
// is read defensively: an older row may lack a field.
import type { RecoveryData } from "../../api/types";

export type RecoveryModeIcon = "sparkles" | "zap" | "shield";
export type RecoveryModeTone = "purple" | "blue" | "amber";

export interface RecoveryFigures {
  /** E.g. "Flow Mode". */
  modeName: string;
  modeIcon: RecoveryModeIcon;
  modeTone: RecoveryModeTone;
  plannedMinutes: number;
  elapsedMinutes: number;
  remainingMinutes: number;
  /** Per cent, 0 to 100. */
  progress: number;
  /** The facts row, in order; empty when the snapshot has none of them. */
  facts: { bandwidth: string | null; apps: string | null; tabs: string | null };
}

const MODE_LOOKS: Record<string, { icon: RecoveryModeIcon; tone: RecoveryModeTone }> = {
  Zen: { icon: "sparkles", tone: "purple" },
  Flow: { icon: "zap", tone: "blue" },
  Legend: { icon: "shield", tone: "amber" },
};

const countOf = (list: readonly string[] | null | undefined, one: string, many: string) => {
  const n = list?.length ?? 0;
  return n === 0 ? null : `${n} ${n === 1 ? one : many} whitelisted`;
};

export function recoveryFigures(record: Partial<RecoveryData>): RecoveryFigures {
  const mode = record.mode || "Flow";
  const look = Object.hasOwn(MODE_LOOKS, mode) ? MODE_LOOKS[mode] : MODE_LOOKS.Flow;
  const planned = record.plannedDurationMinutes || 0;
  const seconds = record.elapsedSeconds || 0;
  const elapsed = Math.floor(seconds / 60);
  const remaining = planned && seconds ? Math.max(0, planned - elapsed) : planned;
  const bandwidth = record.bandwidthAtPause;
  return {
    modeName: `${mode} Mode`,
    modeIcon: look.icon,
    modeTone: look.tone,
    plannedMinutes: planned,
    elapsedMinutes: elapsed,
    remainingMinutes: remaining,
    progress: planned ? Math.min(100, (elapsed / planned) * 100) : 0,
    facts: {
      bandwidth: bandwidth === null || bandwidth === undefined ? null : `Bandwidth: ${Math.round(bandwidth)}%`,
      apps: countOf(record.whitelistedApps, "app", "apps"),
      tabs: countOf(record.whitelistedTabs, "tab", "tabs"),
    },
  };
}
