// The block screen's rules: its severity by the offense, the row of flames,
// and when an extension it shows is to be reported.
export type Severity = "warning" | "severe" | "critical";

export function severityFor(offense: number): Severity {
  if (offense <= 2) return "warning";
  if (offense <= 5) return "severe";
  return "critical";
}

/** Literal class strings so Tailwind finds every severity. */
export const SEVERITY_CLASSES: Readonly<
  Record<Severity, { frame: string; text: string; lightText: string; icon: string; accent: string }>
> = {
  warning: {
    frame: "border-red-500/60 shadow-[0_0_40px_rgba(239,68,68,0.4)]",
    text: "text-red-400",
    lightText: "text-red-100",
    icon: "text-red-500",
    accent: "bg-red-500/10",
  },
  severe: {
    frame: "border-red-600/70 shadow-[0_0_50px_rgba(220,38,38,0.5)]",
    text: "text-red-500",
    lightText: "text-red-100",
    icon: "text-red-600",
    accent: "bg-red-600/15",
  },
  critical: {
    frame: "border-red-700/80 shadow-[0_0_60px_rgba(185,28,28,0.6)]",
    text: "text-red-600",
    lightText: "text-red-50",
    icon: "text-red-700",
    accent: "bg-red-700/20",
  },
};

const MAX_FLAMES = 6;

/** No flames before the third offense; then one per offense, at most six. */
export function flameCount(offense: number): number {
  return offense >= 3 ? Math.min(offense, MAX_FLAMES) : 0;
}

export interface ExtensionShown {
  offenseNumber: number;
  triggeredExtension: boolean;
  extensionMinutes: number;
}

/**
 * The minutes to report for what the screen shows, or null: each offense's
 * extension is reported once, however often the screen renders it.
 */
export function extensionToReport(shown: ExtensionShown, lastReported: number | null): number | null {
  const { offenseNumber, triggeredExtension, extensionMinutes } = shown;
  if (!triggeredExtension || extensionMinutes <= 0 || offenseNumber === lastReported) return null;
  return extensionMinutes;
}
