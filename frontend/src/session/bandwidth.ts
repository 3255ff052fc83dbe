// The arithmetic of the bandwidth score: the per-second drain, the trend over
// recent samples, the prompt thresholds with their re-arming, flow entry and exit,
// the flow clock and the five-minute bonus. Pure functions over EngineState; the
// hook in useBandwidthEngine.ts owns the timers and raises the events these
// functions report.
import type { SessionMode } from "../api/types";

export type BandwidthTrend = "rising" | "falling" | "stable";

export const DRAIN_RATES: Readonly<Record<SessionMode, number>> = {
  Zen: 0.15,
  Flow: 0.25,
  Legend: 0.4,
};
export const CONTEXT_SWITCH_PENALTY = 5;
export const DISTRACTION_PENALTY = 8;
export const FOCUS_BONUS = 1;
export const RESET_BONUS_PER_MINUTE = 2;
export const FRICTION_THRESHOLD = 60;
export const FOCUS_SLIPPING_THRESHOLD = 50;
/** A raised prompt is re-armed once a tick leaves the score this far above its threshold. */
export const REARM_MARGIN = 5;
export const FLOW_ENTRY_THRESHOLD = 70;
export const FLOW_EXIT_THRESHOLD = 60;
export const FLOW_ACHIEVEMENT_MINUTES = 12;
export const FOCUS_BONUS_PERIOD_MS = 300_000;
export const HISTORY_LIMIT = 30;
export const TREND_MIN_SAMPLES = 10;
export const TREND_WINDOW = 5;
export const TREND_DEADBAND = 0.5;

export interface EngineState {
  bandwidth: number;
  trend: BandwidthTrend;
  isInFlow: boolean;
  flowStartedAt: number | null;
  flowDurationMinutes: number;
  contextSwitches: number;
  history: number[];
  frictionRaised: boolean;
  focusSlippingRaised: boolean;
  flowAchievementRaised: boolean;
  lastFocusBonusAt: number;
}

export type ThresholdEvent = "friction" | "focusSlipping";

export function clampBandwidth(value: number): number {
  return Math.min(100, Math.max(0, value));
}

export function initialEngineState(initialBandwidth: number, now: number): EngineState {
  return {
    bandwidth: initialBandwidth,
    trend: "stable",
    isInFlow: false,
    flowStartedAt: null,
    flowDurationMinutes: 0,
    contextSwitches: 0,
    history: [initialBandwidth],
    frictionRaised: false,
    focusSlippingRaised: false,
    flowAchievementRaised: false,
    lastFocusBonusAt: now,
  };
}

const mean = (values: number[]) => values.reduce((sum, v) => sum + v, 0) / values.length;

/** Mean of the last five samples against the five before them; too few samples keep `previous`. */
export function computeTrend(history: readonly number[], previous: BandwidthTrend): BandwidthTrend {
  if (history.length < TREND_MIN_SAMPLES) return previous;
  const recent = mean(history.slice(-TREND_WINDOW));
  const earlier = mean(history.slice(-2 * TREND_WINDOW, -TREND_WINDOW));
  const difference = recent - earlier;
  if (difference > TREND_DEADBAND) return "rising";
  if (difference < -TREND_DEADBAND) return "falling";
  return "stable";
}

export function drainPerSecond(mode: SessionMode, inFlow: boolean): number {
  const perSecond = DRAIN_RATES[mode] / 60;
  return inFlow ? perSecond / 2 : perSecond;
}

/**
 * One second of a running session. Prompts come only from the drain carrying
 * the score across a threshold within this tick: a penalty applied between ticks
 * is already part of `prior`, so it never raises one by itself.
 */
export function engineTick(
  state: EngineState,
  mode: SessionMode,
  now: number,
): { state: EngineState; events: ThresholdEvent[] } {
  const prior = state.bandwidth;
  const value = clampBandwidth(prior - drainPerSecond(mode, state.isInFlow));

  const history = [...state.history, value];
  if (history.length > HISTORY_LIMIT) history.shift();
  const trend = computeTrend(history, state.trend);

  const events: ThresholdEvent[] = [];
  let { frictionRaised, focusSlippingRaised } = state;
  if (value < FOCUS_SLIPPING_THRESHOLD && prior >= FOCUS_SLIPPING_THRESHOLD) {
    if (!focusSlippingRaised) {
      focusSlippingRaised = true;
      events.push("focusSlipping");
    }
  } else if (value < FRICTION_THRESHOLD && prior >= FRICTION_THRESHOLD) {
    if (!frictionRaised) {
      frictionRaised = true;
      events.push("friction");
    }
  }
  if (value >= FRICTION_THRESHOLD + REARM_MARGIN) frictionRaised = false;
  if (value >= FOCUS_SLIPPING_THRESHOLD + REARM_MARGIN) focusSlippingRaised = false;

  let bandwidth = value;
  let lastFocusBonusAt = state.lastFocusBonusAt;
  // The bonus stays out of the history and out of the crossing test.
  if (now - lastFocusBonusAt >= FOCUS_BONUS_PERIOD_MS && prior > FLOW_ENTRY_THRESHOLD) {
    bandwidth = Math.min(100, bandwidth + FOCUS_BONUS);
    lastFocusBonusAt = now;
  }

  return {
    state: {
      ...state,
      bandwidth,
      history,
      trend,
      frictionRaised,
      focusSlippingRaised,
      lastFocusBonusAt,
    },
    events,
  };
}

/** Flow entry and exit; between the two thresholds the flow state holds. */
export function flowCheck(
  state: EngineState,
  now: number,
): { state: EngineState; flowLost: boolean } {
  if (!state.isInFlow && state.bandwidth >= FLOW_ENTRY_THRESHOLD && state.trend !== "falling") {
    return { state: { ...state, isInFlow: true, flowStartedAt: now }, flowLost: false };
  }
  if (state.isInFlow && state.bandwidth < FLOW_EXIT_THRESHOLD) {
    return { state: leaveFlow(state), flowLost: true };
  }
  return { state, flowLost: false };
}

export function leaveFlow(state: EngineState): EngineState {
  return {
    ...state,
    isInFlow: false,
    flowStartedAt: null,
    flowDurationMinutes: 0,
    flowAchievementRaised: false,
  };
}

/** The flow clock's second: wall-clock minutes since entry; achievement once per stay. */
export function flowClockTick(
  state: EngineState,
  now: number,
): { state: EngineState; achieved: boolean } {
  if (!state.isInFlow || state.flowStartedAt === null) return { state, achieved: false };
  const flowDurationMinutes = Math.floor((now - state.flowStartedAt) / 60_000);
  const achieved =
    flowDurationMinutes >= FLOW_ACHIEVEMENT_MINUTES && !state.flowAchievementRaised;
  if (flowDurationMinutes === state.flowDurationMinutes && !achieved) {
    return { state, achieved: false };
  }
  return {
    state: {
      ...state,
      flowDurationMinutes,
      flowAchievementRaised: state.flowAchievementRaised || achieved,
    },
    achieved,
  };
}

export function addPoints(state: EngineState, points: number): EngineState {
  return { ...state, bandwidth: clampBandwidth(state.bandwidth + points) };
}
