// The App's handlers: what it does with what the HUD, the panels and the
// overlays report. Stable for the App's life; they read the latest flow state
// and session through refs.
import { useLayoutEffect, useMemo, useRef, type Dispatch } from "react";
import { backendApi } from "../api/backendApi";
import type { CalibrationData, EndReason, Preset, QuickStartConfig, ReflectionObject } from "../api/types";
import type { BadgeDefinition } from "../badges/definitions";
import { getCachedParkingLotItems } from "../panels/parking-lot/parkingLotCache";
import { ritualCompleted, ritualStarted } from "../panels/reset/ritualActions";
import type { SavePresetState } from "../panels/save-prompt/useSavePreset";
import type { WizardSessionConfig } from "../session/startPaths";
import type { FocusSession } from "../session/useFocusSession";
import {
  acceptBlockScreen,
  proceedPastDelayGate,
  returnFromDelayGate,
  type InterventionTargets,
} from "./interventionActions";
import type { PanelActions } from "./panels";
import { presetConfigurationOf } from "./wizardPath";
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
  closePrompt(): void;
  resetFromPrompt(): void;
  stopFromPrompt(): void;
  closeCelebration(): void;
  shareBadge(badge: BadgeDefinition): void;
  closeBadgeNotifications(): void;
  closeBadgeShare(): void;
  resumeRecovery(): void;
  discardRecovery(): Promise<void>;
  returnFromDelayGate(): void;
  proceedPastDelayGate(): void;
  acceptBlockScreen(): void;
  extendForBlockScreen(minutes: number): void;
}

function interventionTargets(session: FocusSession, close: () => void): InterventionTargets {
  const { manager, engine, stats } = session;
  return { mode: manager.currentSession?.mode, engine, stats, manager, lastWhitelistedApp: session.lastWhitelistedApp, close };
}

/** What the App's other hooks lend the handlers. */
export interface AppActionSources {
  reloadNextSessionItems?: () => void;
  savePreset?: SavePresetState;
}

export function useAppActions(
  state: FlowState,
  dispatch: Dispatch<FlowAction>,
  session: FocusSession,
  rerunStartup: () => Promise<void>,
  sources: AppActionSources = {},
): AppActions {
  const latest = useRef({ state, session, sources });
  useLayoutEffect(() => {
    latest.current = { state, session, sources };
  });

  return useMemo<AppActions>(() => {
    const current = () => latest.current;
    // Once an end has begun the session is not paused or reset any more: the
    // end stores it as it found it.
    const openReset = () => {
      const { session } = current();
      if (session.endHasBegun()) return;
      session.manager.recordIntervention("reset-panel-opened");
      dispatch({ type: "openPanel", panel: "reset" });
    };
    let discarding = false;
    // The hand-over already kept as a preset: a start that failed after its save
    // is retried without storing the preset again.
    let savedWizard: WizardSessionConfig | null = null;
    return {
      open: (panel: PanelName) => dispatch({ type: "openPanel", panel }),
      close: () => dispatch({ type: "closePanel" }),
      reloadNextSessionItems: () => current().sources.reloadNextSessionItems?.(),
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
      startPresetSession: (preset: Preset) => current().session.startSession("preset", preset),

      // The prompt learns whether a preset may still be saved before it opens;
      // the reducer opens it only if the wizard is still the open panel then.
      async completeWizard(config: WizardSessionConfig) {
        await current().sources.savePreset?.checkCanSave();
        dispatch({ type: "wizardCompleted", config });
      },
      // A failed save leaves the prompt open with the configuration still pending.
      async saveAndStart(name: string, icon: string, includeMentalPrep: boolean) {
        const { state, session, sources } = current();
        const pending = state.pendingWizard;
        if (!pending || !sources.savePreset) return;
        if (savedWizard !== pending) {
          const saved = await sources.savePreset.savePreset(name, icon, presetConfigurationOf(pending), includeMentalPrep);
          if (!saved) return;
          savedWizard = pending;
        }
        await session.startSession("wizard", pending);
      },
      async justStart() {
        const { state, session } = current();
        if (state.pendingWizard) await session.startSession("wizard", state.pendingWizard);
      },
      leaveSavePrompt: () => dispatch({ type: "savePromptLeft" }),

      // Thoughts parked during the session are harvested next; with none the day goes on.
      completeReflection(reflection: ReflectionObject) {
        console.log("Reflection saved:", reflection);
        dispatch({ type: "reflectionCompleted", hasParkedItems: getCachedParkingLotItems().length > 0 });
      },

      openReset,
      pause() {
        const { session } = current();
        if (!session.endHasBegun()) void session.pause();
      },
      // Once an end has begun the session stays as the end found it.
      resume() {
        const { state, session } = current();
        if (session.endHasBegun()) return;
        if (state.openPanel === "reset") session.manager.addTimelineBlock("working");
        void session.resumeFromPause();
      },

      // A ritual that starts, finishes or is skipped once an end has begun
      // reaches neither the record nor the score: the end may already have
      // stored them, and the session is not going back to work.
      startRitual(type) {
        const { session } = current();
        if (!session.endHasBegun()) ritualStarted(type, session);
      },
      completeRitual(result) {
        const { session } = current();
        if (session.endHasBegun()) console.log("[Reset] Ritual ended after the session's end began: nothing awarded");
        else ritualCompleted(result, session);
      },
      // Leaving the reset panel goes back to work, whether a ritual ran or not;
      // during an end it only closes.
      closeReset() {
        const { state, session } = current();
        if (session.endHasBegun()) {
          dispatch({ type: "closePanel" });
          return;
        }
        if (state.phase === "paused") void session.manager.resumeSession();
        if (state.phase === "paused" || state.phase === "session") session.manager.addTimelineBlock("working");
        dispatch({ type: "resetClosed" });
      },

      resumeRecovery: () => void current().session.resume(),
      // A refused clear keeps the record and the dialog; the chain runs again only once it is gone.
      async discardRecovery() {
        if (discarding) return;
        discarding = true;
        try {
          await backendApi.clearRecoveryData();
        } catch (error) {
          console.error("[Recovery] Failed to discard session:", error);
          return;
        } finally {
          discarding = false;
        }
        dispatch({ type: "recoveryDiscarded" });
        await rerunStartup();
      },

      openEndDialog: () => dispatch({ type: "endDialogOpened" }),
      cancelEndDialog: () => dispatch({ type: "endDialogClosed" }),
      endSession: (reason, subReason) => void current().session.handleEndSessionConfirm(reason, subReason),
      quickExit: () => void current().session.quickExit(),

      // The prompt's reset leaves the session running; its one stop action asks
      // how the session ends, as the HUD's stop button does.
      closePrompt: () => dispatch({ type: "promptClosed" }),
      resetFromPrompt() {
        dispatch({ type: "promptClosed" });
        openReset();
      },
      stopFromPrompt() {
        dispatch({ type: "promptClosed" });
        dispatch({ type: "endDialogOpened" });
      },
      closeCelebration: () => dispatch({ type: "celebrationClosed" }),
      shareBadge: (badge: BadgeDefinition) => dispatch({ type: "badgeShared", badge }),
      closeBadgeNotifications: () => dispatch({ type: "badgeNotificationsClosed" }),
      closeBadgeShare: () => dispatch({ type: "shareClosed" }),

      // A card that has already closed (its answer and the end of a session can
      // cross) answers nothing more.
      returnFromDelayGate() {
        const { state, session } = current();
        if (!state.delayGate.isOpen) return;
        void returnFromDelayGate(state.delayGate, interventionTargets(session, () => dispatch({ type: "delayGateClosed" })));
      },
      proceedPastDelayGate() {
        const { state, session } = current();
        if (!state.delayGate.isOpen) return;
        proceedPastDelayGate(interventionTargets(session, () => dispatch({ type: "delayGateClosed" })));
      },
      acceptBlockScreen() {
        const { state, session } = current();
        if (!state.blockScreen.isOpen) return;
        void acceptBlockScreen(state.blockScreen, interventionTargets(session, () => dispatch({ type: "blockScreenClosed" })));
      },
      extendForBlockScreen: (minutes: number) => current().session.extendForLegend(minutes),
    };
  }, [dispatch, rerunStartup]);
}
