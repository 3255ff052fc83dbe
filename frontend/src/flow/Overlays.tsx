// The overlays of a running session that sit in the column above the panel.
// The recovery dialog, the bandwidth prompt, the flow celebration, the delay
// gate, the block screen and the badge overlays are held in the flow state and
// join here as they are built.
import { BadgeNotificationQueue } from "../panels/badge-notifications/BadgeNotificationQueue";
import { BadgeShare } from "../panels/badge-share/BadgeSharePanel";
import { BlockScreen } from "../panels/block-screen/BlockScreenPanel";
import { DelayGate } from "../panels/delay-gate/DelayGatePanel";
import { EndSessionDialog } from "../panels/end-session/EndSessionDialog";
import { FlowCelebration } from "../panels/flow-celebration/FlowCelebration";
import { InterventionOverlay } from "../panels/prompts/InterventionOverlay";
import { RecoveryDialog } from "../panels/recovery/RecoveryDialog";
import { useSession } from "../session/SessionContext";
import { hasView } from "./panels";
import { windowSizeFor, type FlowState } from "./phase";
import type { AppActions } from "./useAppActions";

export function Overlays({ state, actions }: { state: FlowState; actions: AppActions }) {
  // An open gate or block screen outranks the rest of the column, as it does
  // the window's size; whatever else is open shows again once it closes.
  if (state.delayGate.isOpen || state.blockScreen.isOpen) {
    return (
      <>
        <DelayGate {...state.delayGate} onReturnToWork={actions.returnFromDelayGate} onProceed={actions.proceedPastDelayGate} />
        <BlockScreen {...state.blockScreen} onAccept={actions.acceptBlockScreen} onExtension={actions.extendForBlockScreen} />
      </>
    );
  }
  return (
    <>
      {/* Shown while the window is sized for it: a panel opened from the HUD (a new
          start) stands in for the dialog until it closes. */}
      <RecoveryDialog
        isOpen={windowSizeFor(state, hasView) === "recovery"}
        recoveryData={state.recovery}
        onResume={actions.resumeRecovery}
        onDiscard={actions.discardRecovery}
      />
      <SessionMoments state={state} actions={actions} />
      {state.newlyUnlockedBadges.length > 0 && (
        <BadgeNotificationQueue
          badges={state.newlyUnlockedBadges}
          onShare={actions.shareBadge}
          onAllClosed={actions.closeBadgeNotifications}
        />
      )}
      <BadgeShare badge={state.badgeBeingShared} onClose={actions.closeBadgeShare} />
      {state.endSessionDialogOpen && (
        <EndSessionDialog onCancel={actions.cancelEndDialog} onEndSession={actions.endSession} onQuickExit={actions.quickExit} />
      )}
    </>
  );
}

// The bandwidth prompt and the flow celebration, in the running session's mode.
function SessionMoments({ state, actions }: { state: FlowState; actions: AppActions }) {
  const mode = useSession((s) => s.mode);
  const bandwidth = useSession((s) => s.engine.current);
  return (
    <>
      <InterventionOverlay
        isOpen={state.prompt.isOpen}
        type={state.prompt.type}
        mode={mode}
        currentBandwidth={bandwidth}
        onDismiss={actions.closePrompt}
        onReset={actions.resetFromPrompt}
        onStopSession={actions.stopFromPrompt}
      />
      <FlowCelebration isOpen={state.flowCelebrationOpen} mode={mode} onDismiss={actions.closeCelebration} />
    </>
  );
}
