// What the HUD pill shows, decided from the App's inputs alone: the look, the
// colours, the time line and the buttons. The component only lays these out.
import type { AppPhase } from "../../flow/phase";
import type { NativeMark } from "../../hooks/nativeMarks";

export type HudMode = "not-calibrated" | "session" | "paused" | "idle";

export function hudModeFor(phase: AppPhase): HudMode {
  switch (phase) {
    case "not-calibrated":
    case "session":
    case "paused":
      return phase;
    default:
      return "idle";
  }
}

export interface ModePalette {
  color: string;
  glow: string;
  particle: string;
}

const LEGEND: ModePalette = { color: "#fbbf24", glow: "rgba(251, 191, 36, 0.4)", particle: "#fb923c" };
const FLOW: ModePalette = { color: "#38bdf8", glow: "rgba(56, 189, 248, 0.4)", particle: "#7dd3fc" };
const ZEN: ModePalette = { color: "#10B981", glow: "rgba(16, 185, 129, 0.3)", particle: "#34d399" };

/** Any mode the HUD does not know takes Zen's calm palette. */
export function modePalette(sessionMode: string): ModePalette {
  if (sessionMode === "Legend") return LEGEND;
  if (sessionMode === "Flow") return FLOW;
  return ZEN;
}

export const MUTED_GREY = "#71717a";
export const PAUSED_BORDER = "#3f3f46";
export const FLOW_BORDER = "#10b981";
export const STREAK_RISK_GLOW = "0 0 8px rgba(251, 191, 36, 0.3)";

const BANDWIDTH_COLOURS: ReadonlyArray<readonly [number, string]> = [
  [85, "#10B981"],
  [70, "#34D399"],
  [60, "#a3e635"],
  [50, "#fbbf24"],
  [40, "#fb923c"],
  [25, "#ef4444"],
];

export function bandwidthColor(score: number): string {
  for (const [bound, colour] of BANDWIDTH_COLOURS) {
    if (score >= bound) return colour;
  }
  return "#dc2626";
}

/** Whole minutes (unpadded, past 59), a colon, two-digit seconds. */
export function formatDuration(seconds: number): string {
  const whole = Math.max(0, Math.floor(seconds));
  const minutes = Math.floor(whole / 60);
  const rest = whole % 60;
  return `${minutes}:${String(rest).padStart(2, "0")}`;
}

/**
 * Elapsed over the planned end (planned time plus extensions). Once the time is
 * up nothing remains, so both sides show the elapsed time and overtime keeps
 * counting on both.
 */
export function formatTimeLine(elapsedSeconds: number, remainingSeconds: number): string {
  const end = elapsedSeconds + Math.max(0, remainingSeconds);
  return `${formatDuration(elapsedSeconds)} / ${formatDuration(end)}`;
}

export interface PillLook {
  borderColor: string;
  boxShadow: string;
  opacity: number;
}

export function pillLook(mode: HudMode, palette: ModePalette, isInFlow: boolean): PillLook {
  const paused = mode === "paused";
  // A pause does not end flow, so the flow border wins over the paused one.
  const borderColor = isInFlow ? FLOW_BORDER : paused ? PAUSED_BORDER : palette.color;
  return {
    borderColor,
    boxShadow: paused
      ? "0 8px 32px rgba(0, 0, 0, 0.6)"
      : `0 8px 32px rgba(0, 0, 0, 0.8), 0 0 60px ${palette.glow}`,
    opacity: paused ? 0.7 : 1,
  };
}

export function innerGlow(palette: ModePalette, bandwidth: number): { boxShadow: string; opacity: number } {
  return {
    boxShadow: `inset 0 0 20px ${palette.glow}, inset 0 0 40px ${palette.glow}`,
    opacity: Math.min(1, Math.max(0, bandwidth / 100)),
  };
}

export interface Particle {
  /** Offset from the circle's centre, in pixels. */
  x: number;
  y: number;
  durationSeconds: number;
  delaySeconds: number;
}

const PARTICLE_RADIUS = 20;

export const PARTICLES: readonly Particle[] = Array.from({ length: 6 }, (_, i) => {
  const angle = (i * 60 * Math.PI) / 180;
  return {
    x: Math.round(Math.cos(angle) * PARTICLE_RADIUS * 100) / 100,
    y: Math.round(Math.sin(angle) * PARTICLE_RADIUS * 100) / 100,
    durationSeconds: Math.round((2 + 0.2 * i) * 100) / 100,
    delaySeconds: Math.round(0.15 * i * 100) / 100,
  };
});

export const particleMarkId = (index: number) => `particle-${index}`;
export const MODE_DOT_MARK_ID = "mode-dot";

// Tailwind's animate-pulse, which the dot runs when the page draws it.
const PULSE_SECONDS = 2;

/**
 * The HUD's endless dots, for the shell to draw: the particles wherever they
 * twinkle, and the mode dot while it pulses (a running session).
 */
export function hudMarks(mode: HudMode, palette: ModePalette): NativeMark[] {
  const marks: NativeMark[] = [];
  if (mode === "idle" || mode === "session") {
    PARTICLES.forEach((particle, i) =>
      marks.push({
        id: particleMarkId(i),
        motion: "twinkle",
        period: particle.durationSeconds,
        delay: particle.delaySeconds,
        size: 4,
        color: palette.particle,
      }),
    );
  }
  if (mode === "session") {
    marks.push({ id: MODE_DOT_MARK_ID, motion: "pulse", period: PULSE_SECONDS, delay: 0, size: 6, color: palette.color });
  }
  return marks;
}

export type HudAction = "parkingLot" | "calibrate" | "start" | "pause" | "resume" | "stop";

export interface HudButton {
  action: HudAction;
  glyph: string;
  title: string;
}

const PARKING_LOT: HudButton = { action: "parkingLot", glyph: "☰", title: "Parking Lot" };
const STOP: HudButton = { action: "stop", glyph: "⏹", title: "Stop Session" };

const BUTTONS: Record<HudMode, readonly HudButton[]> = {
  "not-calibrated": [PARKING_LOT, { action: "calibrate", glyph: "⚡", title: "Calibrate Today" }],
  idle: [PARKING_LOT, { action: "start", glyph: "▶", title: "Start Session" }],
  session: [PARKING_LOT, { action: "pause", glyph: "⏸", title: "Pause & Reset" }, STOP],
  paused: [PARKING_LOT, { action: "resume", glyph: "▶", title: "Resume Session" }, STOP],
};

/** The buttons of a look, left to right. */
export function hudButtons(mode: HudMode): readonly HudButton[] {
  return BUTTONS[mode];
}
