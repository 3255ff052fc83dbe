// The bandwidth engine as a hook of the App's root: one instance for the page.
// It owns the one-second tick, the flow check and the flow clock, applies the
// penalties and bonuses the App's handlers hand it, and raises the friction,
// focus-slipping, flow-achieved and flow-lost events. The numbers come from the
// pure functions in bandwidth.ts.
//
// The state lives in a ref that every operation reads and writes synchronously,
// so a penalty and the next tick always see each other; the rendered copy is
// only for the page.
import { useCallback, useEffect, useLayoutEffect, useRef, useState } from "react";
import type { SessionMode } from "../api/types";
import {
  addPoints,
  clampBandwidth,
  CONTEXT_SWITCH_PENALTY,
  DISTRACTION_PENALTY,
  engineTick,
  FOCUS_BONUS,
  flowCheck,
  flowClockTick,
  initialEngineState,
  leaveFlow,
  RESET_BONUS_PER_MINUTE,
  type BandwidthTrend,
  type EngineState,
} from "./bandwidth";

export interface BandwidthEngineInputs {
  /** The day's calibration score, 75 without one. */
  initialBandwidth: number;
  isSessionActive: boolean;
  isPaused: boolean;
  mode: SessionMode;
  onFrictionTrigger?: () => void;
  onFocusSlippingTrigger?: () => void;
  onFlowAchieved?: () => void;
  onFlowLost?: () => void;
}

export interface BandwidthEngine {
  current: number;
  trend: BandwidthTrend;
  isInFlow: boolean;
  flowDurationMinutes: number;
  contextSwitches: number;
  applyTelemetryPenalty(points: number, label?: string): void;
  applyTelemetryBonus(points: number, label?: string): void;
  applyResetBonus(minutes: number): void;
  applyContextSwitchPenalty(): void;
  applyDistractionPenalty(): void;
  applyFocusBonus(): void;
  resetEngine(): void;
  restoreBandwidth(value: number): void;
}

type EventName = "onFrictionTrigger" | "onFocusSlippingTrigger" | "onFlowLost";

const LOG = "[BandwidthEngine]";

export function useBandwidthEngine(inputs: BandwidthEngineInputs): BandwidthEngine {
  const { initialBandwidth, isSessionActive, isPaused } = inputs;
  const [state, setState] = useState<EngineState>(() =>
    initialEngineState(initialBandwidth, Date.now()),
  );
  const stateRef = useRef(state);
  const inputsRef = useRef(inputs);
  useLayoutEffect(() => {
    inputsRef.current = inputs;
  });

  // Events run as their own task, after the change that caused them is in place.
  const raise = useCallback((name: EventName) => {
    setTimeout(() => inputsRef.current[name]?.(), 0);
  }, []);

  // Every change goes through here, and flow entry and exit are judged right
  // after it while the session runs, so no change can slip past the check.
  const commit = useCallback(
    (next: EngineState) => {
      const { isSessionActive: active, isPaused: paused } = inputsRef.current;
      const { state, flowLost } =
        active && !paused ? flowCheck(next, Date.now()) : { state: next, flowLost: false };
      const entered = state.isInFlow && !stateRef.current.isInFlow;
      stateRef.current = state;
      setState(state);
      if (entered) console.log(`${LOG} Entered flow state`);
      if (flowLost) {
        console.log(`${LOG} Exited flow state`);
        raise("onFlowLost");
      }
    },
    [raise],
  );

  const resetEngine = useCallback(() => {
    commit(initialEngineState(inputsRef.current.initialBandwidth, Date.now()));
    console.log(`${LOG} Engine reset`);
  }, [commit]);

  // Outside a session the score follows the starting value and flow ends quietly,
  // so no flow event can follow a session's end. It does so before the page is
  // drawn, so the HUD never shows the default score once the day's is known.
  useLayoutEffect(() => {
    if (isSessionActive || isPaused) return;
    const s = stateRef.current;
    if (s.bandwidth === initialBandwidth && !s.isInFlow && s.flowStartedAt === null) return;
    commit({ ...leaveFlow(s), bandwidth: initialBandwidth });
  }, [isSessionActive, isPaused, initialBandwidth, commit]);

  // A session that becomes active with the untouched starting score starts fresh.
  useEffect(() => {
    const { isPaused: paused, initialBandwidth: initial } = inputsRef.current;
    if (isSessionActive && !paused && stateRef.current.bandwidth === initial) resetEngine();
  }, [isSessionActive, resetEngine]);

  useEffect(() => {
    if (!isSessionActive || isPaused) return;
    const id = setInterval(() => {
      const { state: next, events } = engineTick(
        stateRef.current,
        inputsRef.current.mode,
        Date.now(),
      );
      commit(next);
      for (const event of events) {
        raise(event === "friction" ? "onFrictionTrigger" : "onFocusSlippingTrigger");
      }
    }, 1000);
    return () => clearInterval(id);
  }, [isSessionActive, isPaused, commit, raise]);

  // A change of the session inputs is judged too (a resume at 70 or more enters flow).
  useEffect(() => {
    if (isSessionActive && !isPaused) commit(stateRef.current);
  }, [isSessionActive, isPaused, commit]);

  // The flow clock measures wall time: it keeps running through a pause.
  useEffect(() => {
    if (!state.isInFlow) return;
    const id = setInterval(() => {
      const { state: next, achieved } = flowClockTick(stateRef.current, Date.now());
      commit(next);
      if (achieved) {
        console.log(`${LOG} Flow achievement unlocked!`);
        inputsRef.current.onFlowAchieved?.();
      }
    }, 1000);
    return () => clearInterval(id);
  }, [state.isInFlow, commit]);

  const applyTelemetryPenalty = useCallback(
    (points: number, label?: string) => {
      if (!(points < 0)) return;
      const before = stateRef.current;
      const next = { ...addPoints(before, points), contextSwitches: before.contextSwitches + 1 };
      commit(next);
      console.log(
        `${LOG} Telemetry penalty: ${points} (${label ?? "unknown"}) | ` +
          `${Math.round(before.bandwidth)} → ${Math.round(next.bandwidth)}`,
      );
    },
    [commit],
  );

  const applyTelemetryBonus = useCallback(
    (points: number, label?: string) => {
      if (!(points > 0)) return;
      const before = stateRef.current;
      const next = addPoints(before, points);
      commit(next);
      console.log(
        `${LOG} Telemetry bonus: +${points} (${label ?? "unknown"}) | ` +
          `${Math.round(before.bandwidth)} → ${Math.round(next.bandwidth)}`,
      );
    },
    [commit],
  );

  const applyResetBonus = useCallback(
    (minutes: number) => {
      const points = minutes * RESET_BONUS_PER_MINUTE;
      commit(addPoints(stateRef.current, points));
      console.log(`${LOG} Reset bonus applied: +${points} points`);
    },
    [commit],
  );

  const applyContextSwitchPenalty = useCallback(() => {
    const s = stateRef.current;
    commit({ ...addPoints(s, -CONTEXT_SWITCH_PENALTY), contextSwitches: s.contextSwitches + 1 });
    console.log(`${LOG} Context switch penalty applied`);
  }, [commit]);

  const applyDistractionPenalty = useCallback(() => {
    commit(addPoints(stateRef.current, -DISTRACTION_PENALTY));
    console.log(`${LOG} Distraction penalty applied`);
  }, [commit]);

  const applyFocusBonus = useCallback(() => {
    commit(addPoints(stateRef.current, FOCUS_BONUS));
    console.log(`${LOG} Focus bonus applied`);
  }, [commit]);

  const restoreBandwidth = useCallback(
    (value: number) => {
      const bandwidth = clampBandwidth(value);
      commit({ ...stateRef.current, bandwidth });
      console.log(`${LOG} Bandwidth restored to: ${bandwidth}`);
    },
    [commit],
  );

  return {
    current: Math.round(state.bandwidth),
    trend: state.trend,
    isInFlow: state.isInFlow,
    flowDurationMinutes: state.flowDurationMinutes,
    contextSwitches: state.contextSwitches,
    applyTelemetryPenalty,
    applyTelemetryBonus,
    applyResetBonus,
    applyContextSwitchPenalty,
    applyDistractionPenalty,
    applyFocusBonus,
    resetEngine,
    restoreBandwidth,
  };
}
