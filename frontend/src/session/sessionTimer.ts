// The session clock's arithmetic: running seconds against the planned time plus
// extensions, the one-shot time-up and overtime signals, when a recovery snapshot
// is due, and the snapshot record itself. Pure functions; useSessionTimer.ts owns
// the one-second timer and the saving.
import type { RecoveryData, SessionMode } from "../api/types";

export const OVERTIME_SECONDS = 300;
export const SNAPSHOT_EVERY_SECONDS = 30;

export interface TimerState {
  elapsedSeconds: number;
  isOvertime: boolean;
  extensionMinutes: number;
  lastSnapshotSecond: number;
  timeUpRaised: boolean;
  overtimeRaised: boolean;
}

export function initialTimerState(initialElapsedSeconds: number): TimerState {
  return {
    elapsedSeconds: initialElapsedSeconds,
    isOvertime: false,
    extensionMinutes: 0,
    lastSnapshotSecond: initialElapsedSeconds,
    timeUpRaised: false,
    overtimeRaised: false,
  };
}

export function totalSeconds(plannedDurationMinutes: number, extensionMinutes: number): number {
  return (plannedDurationMinutes + extensionMinutes) * 60;
}

export function timeRemaining(state: TimerState, plannedDurationMinutes: number): number {
  return Math.max(0, totalSeconds(plannedDurationMinutes, state.extensionMinutes) - state.elapsedSeconds);
}

export function overtimeSeconds(state: TimerState, plannedDurationMinutes: number): number {
  return Math.max(0, state.elapsedSeconds - totalSeconds(plannedDurationMinutes, state.extensionMinutes));
}

export interface TickOutcome {
  state: TimerState;
  timeUp: boolean;
  overtime: boolean;
  snapshotDue: boolean;
}

export function timerTick(state: TimerState, plannedDurationMinutes: number): TickOutcome {
  const elapsedSeconds = state.elapsedSeconds + 1;
  const total = totalSeconds(plannedDurationMinutes, state.extensionMinutes);
  const timeUp = elapsedSeconds >= total && !state.timeUpRaised;
  const overtime = elapsedSeconds >= total + OVERTIME_SECONDS && !state.overtimeRaised;
  const snapshotDue = elapsedSeconds - state.lastSnapshotSecond >= SNAPSHOT_EVERY_SECONDS;
  return {
    state: {
      ...state,
      elapsedSeconds,
      timeUpRaised: state.timeUpRaised || timeUp,
      overtimeRaised: state.overtimeRaised || overtime,
      isOvertime: state.isOvertime || overtime,
      lastSnapshotSecond: snapshotDue ? elapsedSeconds : state.lastSnapshotSecond,
    },
    timeUp,
    overtime,
    snapshotDue,
  };
}

/** An extension re-arms both signals, so the time-up comes again at the new total. */
export function extendTimer(state: TimerState, minutes: number): TimerState {
  return {
    ...state,
    extensionMinutes: state.extensionMinutes + minutes,
    timeUpRaised: false,
    overtimeRaised: false,
    isOvertime: false,
  };
}

export interface SnapshotInputs {
  sessionId: string;
  sessionStartedAt: string;
  plannedDurationMinutes: number;
  mode: SessionMode;
  intention: string | null;
  currentBandwidth: number;
  whitelistedApps: readonly string[];
  whitelistedTabs: readonly string[];
}

/** The plan is stored without extensions; a resumed session starts from the plan again. */
export function buildRecoveryData(inputs: SnapshotInputs, elapsedSeconds: number): RecoveryData {
  return {
    sessionId: inputs.sessionId,
    startedAt: inputs.sessionStartedAt,
    plannedDurationMinutes: inputs.plannedDurationMinutes,
    mode: inputs.mode,
    intention: inputs.intention,
    elapsedSeconds,
    bandwidthAtPause: inputs.currentBandwidth,
    whitelistedApps: [...inputs.whitelistedApps],
    whitelistedTabs: [...inputs.whitelistedTabs],
  };
}
