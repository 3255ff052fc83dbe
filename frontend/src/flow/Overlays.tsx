// The overlays of the column above the panel: the recovery dialog, the
// bandwidth prompt, the flow celebration, the badge cards and the share modal,
// the end-session dialog, the delay gate and the block screen. Each is mounted
// while it is open; only what the flow names in view is drawn (the one surface
// the window is sized for), and the others wait hidden and inert until they are
// in view again, as a waiting panel does.
import type { ReactNode } from "react";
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
import { isInView, overlayOpen, type FlowState, type Overlay } from "./phase";
import type { AppActions } from "./useAppActions";
import { WaitingBox } from "./WaitingBox";

interface OverlaysProps {
  state: FlowState;
  actions: AppActions;
}

export function Overlays({ state, actions }: OverlaysProps) {
  return (
    <>
      <Slot state={state} overlay="recovery">
        <RecoveryDialog isOpen recoveryData={state.recovery} onResume={actions.resumeRecovery} onDiscard={actions.discardRecovery} />
      </Slot>
      <SessionMoments state={state} actions={actions} />
      <Slot state={state} overlay="badgeNotification">
        <BadgeNotificationQueue
          badges={state.newlyUnlockedBadges}
          onShare={actions.shareBadge}
          onAllClosed={actions.closeBadgeNotifications}
        />
      </Slot>
      <Slot state={state} overlay="badgeShareModal">
        <BadgeShare badge={state.badgeBeingShared} onClose={actions.closeBadgeShare} />
      </Slot>
      <Slot state={state} overlay="endSession">
        <EndSessionDialog onCancel={actions.cancelEndDialog} onEndSession={actions.endSession} onQuickExit={actions.quickExit} />
      </Slot>
      <Slot state={state} overlay="delayGate">
        <DelayGate {...state.delayGate} onReturnToWork={actions.returnFromDelayGate} onProceed={actions.proceedPastDelayGate} />
      </Slot>
      <Slot state={state} overlay="blockScreen">
        <BlockScreen {...state.blockScreen} onAccept={actions.acceptBlockScreen} onExtension={actions.extendForBlockScreen} />
      </Slot>
    </>
  );
}

// One overlay, mounted while it is open and waiting while it is not in view.
// Each keeps its own place, so one opening or closing leaves the others mounted.
function Slot({ state, overlay, children }: { state: FlowState; overlay: Overlay; children: ReactNode }) {
  if (!overlayOpen(state, overlay)) return null;
  return <WaitingBox waiting={!isInView(state, overlay, hasView)}>{children}</WaitingBox>;
}

// The bandwidth prompt and the flow celebration, in the running session's mode.
function SessionMoments({ state, actions }: OverlaysProps) {
  const mode = useSession((s) => s.mode);
  const bandwidth = useSession((s) => s.engine.current);
  return (
    <>
      {/* Mounted from its opening, so its ten seconds count from then, in view or not. */}
      <Slot state={state} overlay="bandwidthPrompt">
        <InterventionOverlay
          isOpen
          type={state.prompt.type}
          mode={mode}
          currentBandwidth={bandwidth}
          onDismiss={actions.closePrompt}
          onReset={actions.resetFromPrompt}
          onStopSession={actions.stopFromPrompt}
        />
      </Slot>
      <Slot state={state} overlay="flowCelebration">
        <FlowCelebration isOpen mode={mode} onDismiss={actions.closeCelebration} />
      </Slot>
    </>
  );
}
