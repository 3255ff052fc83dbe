// The HUD as the App shows it: the running session's figures from the session
// context, the phase and streak from the App's flow, its buttons to the App's handlers.
import { Hud } from "../panels/hud/Hud";
import { useSession } from "../session/SessionContext";
import type { AppActions } from "./useAppActions";
import type { FlowState } from "./phase";

export function HudHost({ state, actions, covered = false }: { state: FlowState; actions: AppActions; covered?: boolean }) {
  const bandwidth = useSession((s) => s.engine.current);
  const isInFlow = useSession((s) => s.engine.isInFlow);
  const sessionMode = useSession((s) => s.mode);
  const elapsed = useSession((s) => s.timer.elapsedSeconds);
  const remaining = useSession((s) => s.timer.timeRemaining);
  const planned = useSession((s) => s.manager.currentSession?.plannedDurationMinutes ?? 0);
  const streak = useSession((s) => s.badges.dailyStreak?.currentCount ?? 0);
  return (
    <Hud
      bandwidth={bandwidth}
      mode={state.phase}
      isCalibrated={state.calibration !== null}
      sessionMode={sessionMode}
      sessionTime={elapsed}
      timeRemaining={remaining}
      totalTime={planned * 60}
      isInFlow={isInFlow}
      streakCount={streak}
      isStreakAtRisk={state.streakAtRisk}
      covered={covered}
      onStartSession={() => actions.open("entryPoint")}
      onPauseSession={actions.pause}
      onResumeSession={actions.resume}
      onStopSession={actions.openEndDialog}
      onOpenParkingLot={actions.toggleParkingLot}
      onCalibrate={() => actions.open("calibration")}
      onReset={actions.openReset}
    />
  );
}
