// The boundary between a session and the App's flow: what the session reads of
// the App's state, and the events it reports for the App to turn into phase,
// panel and overlay changes. The session never decides what is shown.
import { backendApi } from "../api/backendApi";
import type { CalibrationData, RecoveryData } from "../api/types";
import type { BadgeDefinition } from "../badges/definitions";
import type { BlockScreenState, DelayGateState, PromptType } from "./interventionState";

export interface SessionFlowView {
  /** Phase "session". */
  isRunning: boolean;
  /** Phase "paused". */
  isPaused: boolean;
  /** The ending mark: an end sequence or Quick Exit is under way. */
  isEnding: boolean;
  recovery: RecoveryData | null;
  calibration: CalibrationData | null;
}

export type SessionFlowEvent =
  | { type: "sessionStarted" }
  | { type: "calibrationLoaded"; data: CalibrationData }
  | { type: "paused" }
  | { type: "resumed" }
  | { type: "endDialogClosed" }
  | { type: "overtime" }
  | { type: "endingStarted" }
  | { type: "endFailed" }
  | { type: "sessionEnded" }
  | { type: "quickExited" }
  | { type: "promptOpened"; prompt: PromptType }
  | { type: "celebrationOpened" }
  | { type: "celebrationClosed" }
  | { type: "delayGateOpened"; state: DelayGateState }
  | { type: "blockScreenOpened"; state: BlockScreenState }
  | { type: "badgesUnlocked"; badges: BadgeDefinition[] }
  | { type: "streakAtRisk"; atRisk: boolean };

export type SendFlowEvent = (event: SessionFlowEvent) => void;

/**
 * Today's calibration, only read: the day's score for a session started beside
 * or from a recovery record. A failed read is logged and changes nothing.
 */
export async function loadTodaysCalibration(send: SendFlowEvent): Promise<void> {
  try {
    const data = await backendApi.loadCalibration();
    if (data) send({ type: "calibrationLoaded", data });
  } catch (error) {
    console.error("[Recovery] Failed to load calibration:", error);
  }
}
