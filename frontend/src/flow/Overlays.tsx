// The overlays of a running session that sit in the column above the panel.
// The recovery dialog, the bandwidth prompt, the flow celebration, the delay
// gate, the block screen and the badge overlays are held in the flow state and
// join here as they are built.
import { EndSessionDialog } from "../panels/end-session/EndSessionDialog";
import type { FlowState } from "./phase";
import type { AppActions } from "./useAppActions";

export function Overlays({ state, actions }: { state: FlowState; actions: AppActions }) {
  return state.endSessionDialogOpen ? (
    <EndSessionDialog onCancel={actions.cancelEndDialog} onEndSession={actions.endSession} onQuickExit={actions.quickExit} />
  ) : null;
}
