// The App's handlers: what it does with what the HUD, the panels and the
// overlays report. Stable for the App's life; they read the latest flow state
// and session through refs.
import { useLayoutEffect, useMemo, useRef, type Dispatch } from "react";
import { backendApi } from "../api/backendApi";
import type { CalibrationData, EndReason, QuickStartConfig } from "../api/types";
import type { FocusSession } from "../session/useFocusSession";
import type { PanelActions } from "./panels";
import type { FlowAction, FlowState, PanelName } from "./phase";

export interface AppActions extends PanelActions {
  toggleParkingLot(): void;
  openReset(): void;
  pause(): void;
  resume(): void;
  openEndDialog(): void;
  cancelEndDialog(): void;
  endSession(reason: EndReason, subReason?: string): void;
  quickExit(): void;
}

export function useAppActions(state: FlowState, dispatch: Dispatch<FlowAction>, session: FocusSession): AppActions {
  const latest = useRef({ state, session });
  useLayoutEffect(() => {
    latest.current = { state, session };
  });

  return useMemo<AppActions>(() => {
    const current = () => latest.current;
    return {
      open: (panel: PanelName) => dispatch({ type: "openPanel", panel }),
      close: () => dispatch({ type: "closePanel" }),
      toggleParkingLot: () => dispatch({ type: "toggleParkingLot" }),

      // The panel keeps its answers when the save fails, so the rejection goes back to it.
      async completeCalibration(data: CalibrationData) {
        try {
          await backendApi.saveCalibration(data);
        } catch (error) {
          console.error("Failed to save calibration:", error);
          throw error;
        }
        dispatch({ type: "calibrationLoaded", data });
      },

      startQuickSession: (config: QuickStartConfig) => current().session.startSession("quickStart", config),

      openReset() {
        current().session.manager.recordIntervention("reset-panel-opened");
        dispatch({ type: "openPanel", panel: "reset" });
      },
      pause: () => void current().session.pause(),
      resume() {
        const { state, session } = current();
        if (state.openPanel === "reset") session.manager.addTimelineBlock("working");
        void session.resumeFromPause();
      },

      openEndDialog: () => dispatch({ type: "endDialogOpened" }),
      cancelEndDialog: () => dispatch({ type: "endDialogClosed" }),
      endSession: (reason, subReason) => void current().session.handleEndSessionConfirm(reason, subReason),
      quickExit: () => void current().session.quickExit(),
    };
  }, [dispatch]);
}
