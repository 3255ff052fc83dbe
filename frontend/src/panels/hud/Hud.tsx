// The always-visible pill: score, the running session's mode, time and streak
// (or a prompt when none runs), and the session buttons. The App re-renders it
// with fresh inputs; all it keeps itself is whether the shell draws its endless
// dots (useNativeMarks). The calibrate button's and the at-risk chip's pulses
// are the page's own, stepped with its other endless animations
// (lib/endlessAnimations): no dot the shell could draw looks like them. Pressing
// anywhere on it but a button drags the frameless window.
import type { MouseEvent } from "react";
import { handleDragRegionMouseDown } from "../../api";
import type { SessionMode } from "../../api/types";
import type { AppPhase } from "../../flow/phase";
import { useNativeMarks, type NativeMarks, type PageLook } from "../../hooks/useNativeMarks";
import { cn } from "../../lib/cn";
import {
  bandwidthColor,
  formatTimeLine,
  hudButtons,
  hudMarks,
  hudModeFor,
  innerGlow,
  modePalette,
  MODE_DOT_MARK_ID,
  MUTED_GREY,
  particleMarkId,
  PARTICLES,
  pillLook,
  STREAK_RISK_GLOW,
  type HudAction,
  type HudMode,
  type ModePalette,
  type Particle,
} from "./hud";

export interface HudProps {
  bandwidth: number;
  mode: AppPhase;
  sessionMode: SessionMode;
  /** The look follows the phase; accepted so the App can pass what it knows. */
  isCalibrated?: boolean;
  sessionTime?: number;
  timeRemaining?: number;
  /** Planned seconds; the time line already gets them through `timeRemaining`. */
  totalTime?: number;
  isInFlow?: boolean;
  streakCount?: number;
  isStreakAtRisk?: boolean;
  /**
   * Something the page draws lies over the HUD (the developer panel's blurred
   * backdrop): its pulses hold still, as its dots do, so they dim with the rest
   * and the window is not blurred again at every step.
   */
  covered?: boolean;
  onStartSession: () => void;
  onPauseSession: () => void;
  onResumeSession: () => void;
  onStopSession: () => void;
  onOpenParkingLot: () => void;
  onCalibrate: () => void;
  onReset: () => void;
}

const BUTTON_TONES: Record<HudAction, string> = {
  parkingLot: "bg-zinc-800/90 text-zinc-300 hover:bg-zinc-700",
  calibrate: "bg-emerald-500/20 text-emerald-400 hover:bg-emerald-500/30",
  start: "bg-emerald-500/20 text-emerald-400 hover:bg-emerald-500/30",
  resume: "bg-emerald-500/20 text-emerald-400 hover:bg-emerald-500/30",
  pause: "bg-cyan-500/20 text-cyan-400 hover:bg-cyan-500/30",
  stop: "bg-red-500/20 text-red-400 hover:bg-red-500/30",
};

// The mode dot's classes while the page draws it; still, it shows its resting look.
const DOT_CLASSES: Record<PageLook, string> = { animated: "animate-pulse", hidden: "invisible", still: "" };

export function Hud(props: HudProps) {
  const { bandwidth, mode: phase, sessionMode, isInFlow = false } = props;
  const mode = hudModeFor(phase);
  const paused = mode === "paused";
  const palette = modePalette(sessionMode);
  const look = pillLook(mode, palette, isInFlow);
  const glow = innerGlow(palette, bandwidth);
  const marks = useNativeMarks(hudMarks(mode, palette));

  const actions: Record<HudAction, () => void> = {
    parkingLot: props.onOpenParkingLot,
    calibrate: props.onCalibrate,
    start: props.onStartSession,
    pause: () => {
      props.onPauseSession();
      props.onReset();
    },
    resume: props.onResumeSession,
    stop: props.onStopSession,
  };

  return (
    <div
      data-drag-region
      onMouseDown={handleDragRegionMouseDown}
      className="flex h-[80px] w-[320px] cursor-grab items-center justify-center select-none active:cursor-grabbing"
    >
      {/* No backdrop blur on the pill: the page has nothing behind it to blur (the
          desktop behind a transparent window is not part of the page), and a blur
          under the particles made every animation frame cost a full core. */}
      <div
        data-testid="hud-pill"
        className="relative h-[60px] w-[320px] overflow-hidden rounded-full border-2 bg-background/90 transition-all duration-500"
        style={look}
      >
        {!paused && (
          <div
            data-testid="hud-inner-glow"
            className="pointer-events-none absolute inset-0 rounded-full transition-opacity duration-1000"
            style={glow}
          />
        )}
        <ScoreCircle mode={mode} bandwidth={bandwidth} palette={palette} marks={marks} />
        <div className="absolute inset-y-0 right-[80px] left-[56px] flex flex-col items-center justify-center gap-0.5">
          <Middle {...props} hudMode={mode} palette={palette} marks={marks} />
        </div>
        <div className="absolute inset-y-0 right-2.5 flex items-center gap-1">
          {hudButtons(mode).map((button) => (
            <button
              key={button.action}
              type="button"
              title={button.title}
              onMouseDown={stopAtButton}
              onClick={(event) => {
                stopAtButton(event);
                actions[button.action]();
              }}
              className={cn(
                "flex size-8 cursor-pointer items-center justify-center rounded-full text-base leading-none transition-colors",
                BUTTON_TONES[button.action],
                button.action === "calibrate" && !props.covered && "animate-pulse",
              )}
            >
              {button.glyph}
            </button>
          ))}
        </div>
      </div>
    </div>
  );
}

// The pill must never see a press meant for a button.
function stopAtButton(event: MouseEvent) {
  event.stopPropagation();
}

interface ScoreCircleProps {
  mode: HudMode;
  bandwidth: number;
  palette: ModePalette;
  marks: NativeMarks;
}

function ScoreCircle({ mode, bandwidth, palette, marks }: ScoreCircleProps) {
  const paused = mode === "paused";
  const calibrated = mode !== "not-calibrated";
  return (
    <div className="absolute inset-y-0 left-0 flex w-16 items-center justify-center">
      {!paused && (
        <div
          data-testid="hud-score-disc"
          className="absolute size-12 rounded-full opacity-40 blur-md"
          style={{ background: `radial-gradient(circle, ${palette.color} 0%, transparent 70%)` }}
        />
      )}
      {calibrated ? (
        <span
          data-testid="hud-score"
          className="relative text-2xl leading-none font-bold tabular-nums transition-colors duration-1000"
          style={{ color: paused ? MUTED_GREY : bandwidthColor(bandwidth) }}
        >
          {bandwidth}
        </span>
      ) : (
        <span data-testid="hud-score" className="relative text-2xl leading-none font-bold" style={{ color: MUTED_GREY }}>
          —
        </span>
      )}
      {!paused &&
        calibrated &&
        PARTICLES.map((particle, i) => (
          <ParticleDot key={i} particle={particle} color={palette.particle} id={particleMarkId(i)} marks={marks} />
        ))}
    </div>
  );
}

interface ParticleDotProps {
  particle: Particle;
  color: string;
  id: string;
  marks: NativeMarks;
}

// The twinkle scales its element, which would replace a translate on the same
// element and pile every particle up on the score: the place is the outer
// span's, the twinkle the inner one's. While the shell draws the particle, the
// inner span only holds its place; still, it shows its resting look.
function ParticleDot({ particle, color, id, marks }: ParticleDotProps) {
  const look = marks.look(id);
  return (
    <span
      className="absolute top-1/2 left-1/2"
      style={{ transform: `translate(calc(${particle.x}px - 50%), calc(${particle.y}px - 50%))` }}
    >
      <span
        ref={marks.ref(id)}
        data-testid="hud-particle"
        className={cn(
          "block size-1 rounded-full",
          look === "hidden" && "invisible",
          look === "animated" && "animate-twinkle will-change-transform",
        )}
        style={{
          backgroundColor: color,
          opacity: 0.6,
          ...(look === "animated" && {
            animationDuration: `${particle.durationSeconds}s`,
            animationDelay: `${particle.delaySeconds}s`,
            animationTimingFunction: "ease-in-out",
            animationIterationCount: "infinite",
          }),
        }}
      />
    </span>
  );
}

type MiddleProps = HudProps & { hudMode: HudMode; palette: ModePalette; marks: NativeMarks };

function Middle({ hudMode, palette, marks, sessionMode, sessionTime = 0, timeRemaining = 0, streakCount = 0, isStreakAtRisk = false, covered = false }: MiddleProps) {
  if (hudMode === "not-calibrated") {
    return (
      <>
        <span className="text-sm font-medium" style={{ color: MUTED_GREY }}>
          Not Calibrated
        </span>
        <span className="text-[10px] text-emerald-400">Calibrate today</span>
      </>
    );
  }
  if (hudMode === "idle") {
    return (
      <>
        <div className="flex items-center gap-2">
          <span className="text-sm font-medium text-zinc-100">Ready to Work</span>
          <StreakChip count={streakCount} atRisk={isStreakAtRisk} pulses={!covered} />
        </div>
        <span className={cn("text-[10px]", isStreakAtRisk ? "text-amber-400" : "text-zinc-500")}>
          {isStreakAtRisk ? "Streak at risk! Start a session" : "Start your session"}
        </span>
      </>
    );
  }
  const paused = hudMode === "paused";
  const accent = paused ? MUTED_GREY : palette.color;
  return (
    <>
      <div className="flex items-center gap-1.5">
        <span
          ref={marks.ref(MODE_DOT_MARK_ID)}
          data-testid="hud-mode-dot"
          className={cn("size-1.5 rounded-full transition-colors duration-500", !paused && DOT_CLASSES[marks.look(MODE_DOT_MARK_ID)])}
          style={{ backgroundColor: accent }}
        />
        <span data-testid="hud-mode-name" className="text-xs font-semibold transition-colors duration-500" style={{ color: accent }}>
          {sessionMode}
        </span>
        <StreakChip count={streakCount} atRisk={isStreakAtRisk} />
      </div>
      <span
        data-testid="hud-time"
        className={cn("font-mono text-xs tabular-nums", !paused && "text-emerald-400")}
        style={paused ? { color: MUTED_GREY } : undefined}
      >
        {formatTimeLine(sessionTime, timeRemaining)}
      </span>
    </>
  );
}

/** With `pulses`, an at-risk chip pulses (on the idle pill). */
function StreakChip({ count, atRisk, pulses = false }: { count: number; atRisk: boolean; pulses?: boolean }) {
  if (count <= 0) return null;
  return (
    <span
      data-testid="hud-streak"
      className={cn(
        "flex items-center gap-0.5 rounded-full px-1.5 py-px text-[10px] leading-tight font-semibold",
        atRisk ? "bg-amber-500/20 text-amber-400" : "bg-zinc-800 text-zinc-400",
        atRisk && pulses && "animate-pulse",
      )}
      style={atRisk ? { boxShadow: STREAK_RISK_GLOW } : undefined}
    >
      🔥{count}
    </span>
  );
}
