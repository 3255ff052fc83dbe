// PLACEHOLDER: replaced by the HUD's real implementation.
import type { SessionMode } from "../../api/types";
import type { AppPhase } from "../../flow/phase";

export interface HudProps {
  bandwidth: number;
  mode: AppPhase;
  sessionMode: SessionMode;
  sessionTime?: number;
  timeRemaining?: number;
  isInFlow?: boolean;
  streakCount?: number;
  isStreakAtRisk?: boolean;
  onStartSession: () => void;
  onPauseSession: () => void;
  onResumeSession: () => void;
  onStopSession: () => void;
  onOpenParkingLot: () => void;
  onCalibrate: () => void;
  onReset: () => void;
}

export function Hud(_props: HudProps) {
  return <div data-drag-region>hud</div>;
}
