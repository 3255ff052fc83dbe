// The session clock as a hook of the App's root: counts running seconds, signals
// the time-up and, five minutes after it, the overtime, and saves a recovery
// snapshot every 30 running seconds, on entering a pause and on every change of
// the snapshot while paused. It neither ticks nor saves while the App marks the
// session as ending (both inputs false then), so no snapshot outlives a session.
import { useCallback, useEffect, useLayoutEffect, useRef, useState } from "react";
import { backendApi } from "../api/backendApi";
import type { SessionMode } from "../api/types";
import {
  buildRecoveryData,
  extendTimer,
  initialTimerState,
  overtimeSeconds,
  timeRemaining,
  timerTick,
  type TimerState,
} from "./sessionTimer";

export interface SessionTimerInputs {
  isActive: boolean;
  isPaused: boolean;
  plannedDurationMinutes: number;
  sessionId: string;
  sessionStartedAt: string;
  mode: SessionMode;
  intention: string | null;
  currentBandwidth: number;
  whitelistedApps: readonly string[];
  whitelistedTabs: readonly string[];
  /** Non-zero only for a resumed session. */
  initialElapsedSeconds?: number;
  onTimeUp?: () => void;
  onOvertime?: () => void;
}

export interface SessionTimer {
  elapsedSeconds: number;
  timeRemaining: number;
  isOvertime: boolean;
  overtimeSeconds: number;
  extensionMinutes: number;
  extendSession(minutes: number): void;
}

export function useSessionTimer(inputs: SessionTimerInputs): SessionTimer {
  const { isActive, isPaused, sessionId, plannedDurationMinutes } = inputs;
  const initialElapsedSeconds = inputs.initialElapsedSeconds ?? 0;
  const [state, setState] = useState<TimerState>(() => initialTimerState(initialElapsedSeconds));
  const stateRef = useRef(state);
  const inputsRef = useRef(inputs);
  useLayoutEffect(() => {
    inputsRef.current = inputs;
  });

  const commit = useCallback((next: TimerState) => {
    stateRef.current = next;
    setState(next);
  }, []);

  const saveSnapshot = useCallback((elapsedSeconds: number) => {
    const current = inputsRef.current;
    if (!current.sessionId) return;
    backendApi
      .saveRecoveryData(buildRecoveryData(current, elapsedSeconds))
      .then(() => console.log("[Timer] Recovery data saved at", elapsedSeconds, "seconds"))
      .catch((error: unknown) => console.error("[Timer] Failed to save recovery data:", error));
  }, []);

  // A new session (or a resume under a new id) restarts the clock where it left off.
  useEffect(() => {
    if (sessionId) commit(initialTimerState(initialElapsedSeconds));
  }, [sessionId, initialElapsedSeconds, commit]);

  useEffect(() => {
    if (!isActive || isPaused) return;
    const id = setInterval(() => {
      const outcome = timerTick(stateRef.current, inputsRef.current.plannedDurationMinutes);
      commit(outcome.state);
      // The App's answers run after the clock has moved, as their own tasks.
      if (outcome.timeUp) setTimeout(() => inputsRef.current.onTimeUp?.(), 0);
      if (outcome.overtime) setTimeout(() => inputsRef.current.onOvertime?.(), 0);
      if (outcome.snapshotDue) saveSnapshot(outcome.state.elapsedSeconds);
    }, 1000);
    return () => clearInterval(id);
  }, [isActive, isPaused, commit, saveSnapshot]);

  // While paused, the snapshot is saved on entry and again whenever any of its
  // values changes (the bandwidth after a ritual, for instance).
  const pausedSnapshot =
    isPaused && sessionId ? JSON.stringify(buildRecoveryData(inputs, state.elapsedSeconds)) : null;
  useEffect(() => {
    if (pausedSnapshot !== null) saveSnapshot(stateRef.current.elapsedSeconds);
  }, [pausedSnapshot, saveSnapshot]);

  const extendSession = useCallback(
    (minutes: number) => {
      const next = extendTimer(stateRef.current, minutes);
      commit(next);
      console.log(
        `[Session] Extended by ${minutes} minutes (total extensions: ${next.extensionMinutes} min)`,
      );
    },
    [commit],
  );

  return {
    elapsedSeconds: state.elapsedSeconds,
    timeRemaining: timeRemaining(state, plannedDurationMinutes),
    isOvertime: state.isOvertime,
    overtimeSeconds: overtimeSeconds(state, plannedDurationMinutes),
    extensionMinutes: state.extensionMinutes,
    extendSession,
  };
}
