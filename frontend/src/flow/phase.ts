// The App's phase, its one open panel and the overlays of a running session, as
// one pure reducer; and the one surface of them in view, for which the window
// is sized. The session reports its events (session/sessionFlow.ts); the App's
// own handlers add the rest. Nothing here talks to the back end.
import type { CalibrationData, RecoveryData } from "../api/types";
import type { WindowSizeKey } from "../api/window";
import type { BadgeDefinition } from "../badges/definitions";
import type { WizardSessionConfig } from "../session/startPaths";
import {
  CLOSED_BLOCK_SCREEN,
  CLOSED_DELAY_GATE,
  type BlockScreenState,
  type DelayGateState,
  type PromptType,
} from "../session/interventionState";
import type { SessionFlowEvent, SessionFlowView } from "../session/sessionFlow";

export type AppPhase = "loading" | "recovery" | "not-calibrated" | "idle" | "session" | "paused" | "post-session";

export type PanelName =
  | "calibration"
  | "entryPoint"
  | "quickStart"
  | "presetPicker"
  | "preSession"
  | "savePrompt"
  | "reset"
  | "parkingLot"
  | "postSessionSummary"
  | "sessionReflection"
  | "parkingLotHarvest";

export interface FlowState {
  phase: AppPhase;
  openPanel: PanelName | null;
  /**
   * The summary, reflection or harvest that a panel opened from the HUD is to
   * replace once it comes into view; until then closing that panel brings this
   * one back, so an after-session panel is never dropped unseen.
   */
  replacedPanel: PanelName | null;
  calibration: CalibrationData | null;
  recovery: RecoveryData | null;
  streakAtRisk: boolean;
  prompt: { isOpen: boolean; type: PromptType };
  flowCelebrationOpen: boolean;
  delayGate: DelayGateState;
  blockScreen: BlockScreenState;
  endSessionDialogOpen: boolean;
  /** Set while an end sequence or Quick Exit runs; the session clock stands still. */
  sessionEnding: boolean;
  newlyUnlockedBadges: BadgeDefinition[];
  badgeBeingShared: BadgeDefinition | null;
  /** What the wizard handed over, waiting on the save prompt until a session starts from it. */
  pendingWizard: WizardSessionConfig | null;
}

export const initialFlowState: FlowState = {
  phase: "loading",
  openPanel: null,
  replacedPanel: null,
  calibration: null,
  recovery: null,
  streakAtRisk: false,
  prompt: { isOpen: false, type: "friction" },
  flowCelebrationOpen: false,
  delayGate: CLOSED_DELAY_GATE,
  blockScreen: CLOSED_BLOCK_SCREEN,
  endSessionDialogOpen: false,
  sessionEnding: false,
  newlyUnlockedBadges: [],
  badgeBeingShared: null,
  pendingWizard: null,
};

export type FlowAction =
  | SessionFlowEvent
  | { type: "recoveryFound"; record: RecoveryData }
  | { type: "recoveryDiscarded" }
  | { type: "calibrationMissing" }
  | { type: "openPanel"; panel: PanelName }
  | { type: "toggleParkingLot" }
  | { type: "closePanel" }
  | { type: "resetClosed" }
  | { type: "reflectionCompleted"; hasParkedItems: boolean }
  | { type: "wizardCompleted"; config: WizardSessionConfig }
  | { type: "savePromptLeft" }
  | { type: "endDialogOpened" }
  | { type: "promptClosed" }
  | { type: "delayGateClosed" }
  | { type: "blockScreenClosed" }
  | { type: "badgeShared"; badge: BadgeDefinition }
  | { type: "shareClosed" }
  | { type: "badgeNotificationsClosed" }
  /** A badge shown by hand, as if a session had just unlocked it. */
  | { type: "badgeTriggered"; badge: BadgeDefinition };

const SETUP: readonly AppPhase[] = ["idle", "recovery", "post-session"];
const RUNNING: readonly AppPhase[] = ["session", "paused"];
const AFTER: readonly AppPhase[] = ["post-session"];
const ALL_BUT_LOADING: readonly AppPhase[] = ["recovery", "not-calibrated", "idle", "session", "paused", "post-session"];

/** The phases in which each panel may open. */
export const PANEL_PHASES: Readonly<Record<PanelName, readonly AppPhase[]>> = {
  calibration: ["not-calibrated"],
  entryPoint: SETUP,
  quickStart: SETUP,
  presetPicker: SETUP,
  preSession: SETUP,
  savePrompt: SETUP,
  reset: RUNNING,
  parkingLot: ALL_BUT_LOADING,
  postSessionSummary: AFTER,
  sessionReflection: AFTER,
  parkingLotHarvest: AFTER,
};

export function canOpenPanel(panel: PanelName, phase: AppPhase): boolean {
  return PANEL_PHASES[panel].includes(phase);
}

const AFTER_SESSION_PANELS: readonly PanelName[] = ["postSessionSummary", "sessionReflection", "parkingLotHarvest"];
const isAfterSession = (panel: PanelName | null) => panel !== null && AFTER_SESSION_PANELS.includes(panel);

// A panel opened while something else is in view keeps the after-session panel
// it would replace until it comes into view itself (see `settled`).
function withPanel(state: FlowState, panel: PanelName): FlowState {
  if (!canOpenPanel(panel, state.phase)) return state;
  const replaced = state.replacedPanel ?? (isAfterSession(state.openPanel) ? state.openPanel : null);
  return { ...state, openPanel: panel, replacedPanel: replaced };
}

// Closing a panel after a session has ended is how the user leaves it; one that
// never came into view leaves the after-session panel it was to replace.
function closed(state: FlowState): FlowState {
  if (state.replacedPanel) return { ...state, openPanel: state.replacedPanel, replacedPanel: null };
  return { ...state, openPanel: null, phase: state.phase === "post-session" ? "idle" : state.phase };
}

// The replaced after-session panel is let go once the panel replacing it is in
// view, or once the session's aftermath is over.
function settled(state: FlowState): FlowState {
  if (state.replacedPanel === null) return state;
  const gone = state.phase !== "post-session" || state.openPanel === null || isInView(state, state.openPanel);
  return gone ? { ...state, replacedPanel: null } : state;
}

export function flowReducer(state: FlowState, action: FlowAction): FlowState {
  return settled(step(state, action));
}

function step(state: FlowState, action: FlowAction): FlowState {
  switch (action.type) {
    case "recoveryFound":
      return { ...state, recovery: action.record, phase: "recovery" };
    case "recoveryDiscarded":
      // The phase stays until the start-up chain, run again, sets it.
      return { ...state, recovery: null };
    case "calibrationMissing":
      return { ...state, phase: "not-calibrated", openPanel: "calibration" };
    case "calibrationLoaded": {
      // During a session (a resume loads the day's score) the phase stays, and
      // so does a recovery record waiting for the user's choice; once it is
      // discarded, the chain run again settles the phase.
      const settles =
        state.phase === "loading" ||
        state.phase === "not-calibrated" ||
        (state.phase === "recovery" && state.recovery === null);
      return settles
        ? { ...state, calibration: action.data, phase: "idle", openPanel: null }
        : { ...state, calibration: action.data };
    }
    case "streakAtRisk":
      return state.streakAtRisk === action.atRisk ? state : { ...state, streakAtRisk: action.atRisk };
    case "openPanel":
      return withPanel(state, action.panel);
    case "toggleParkingLot":
      if (state.openPanel !== "parkingLot") return withPanel(state, "parkingLot");
      return { ...state, openPanel: state.replacedPanel, replacedPanel: null };
    case "closePanel":
      return closed(state);
    case "reflectionCompleted":
      return action.hasParkedItems ? withPanel(state, "parkingLotHarvest") : closed(state);
    // The preset count is read first; a panel opened meanwhile stays.
    case "wizardCompleted":
      return state.openPanel === "preSession" && canOpenPanel("savePrompt", state.phase)
        ? { ...state, pendingWizard: action.config, openPanel: "savePrompt" }
        : state;
    // Back from the save prompt drops what the wizard handed over; the wizard starts afresh.
    case "savePromptLeft":
      return { ...withPanel(state, "preSession"), pendingWizard: null };
    case "sessionStarted":
      return { ...state, phase: "session", openPanel: null, recovery: null, pendingWizard: null };
    case "paused":
      return state.phase === "session" ? { ...state, phase: "paused" } : state;
    case "resumed":
      if (state.phase !== "paused") return state;
      return { ...state, phase: "session", openPanel: state.openPanel === "reset" ? null : state.openPanel };
    case "resetClosed":
      return { ...state, phase: state.phase === "paused" ? "session" : state.phase, openPanel: null };
    case "endDialogOpened":
      return { ...state, endSessionDialogOpen: true };
    case "endDialogClosed":
      return { ...state, endSessionDialogOpen: false };
    case "overtime":
      if (state.endSessionDialogOpen) return state;
      return { ...state, phase: state.phase === "session" ? "paused" : state.phase, endSessionDialogOpen: true };
    case "endingStarted":
      // An end takes the session's interventions and moments with it, unrecorded.
      return {
        ...state,
        sessionEnding: true,
        delayGate: CLOSED_DELAY_GATE,
        blockScreen: CLOSED_BLOCK_SCREEN,
        prompt: { ...state.prompt, isOpen: false },
        flowCelebrationOpen: false,
      };
    case "endFailed":
      return { ...state, sessionEnding: false };
    case "sessionEnded":
      return { ...state, sessionEnding: false, phase: "post-session", openPanel: "postSessionSummary" };
    case "quickExited":
      return { ...state, sessionEnding: false, phase: "idle", openPanel: null };
    case "promptOpened":
      return { ...state, prompt: { isOpen: true, type: action.prompt } };
    case "promptClosed":
      return { ...state, prompt: { ...state.prompt, isOpen: false } };
    case "celebrationOpened":
      return { ...state, flowCelebrationOpen: true };
    case "celebrationClosed":
      return { ...state, flowCelebrationOpen: false };
    case "delayGateOpened":
      return { ...state, delayGate: action.state, openPanel: null };
    case "delayGateClosed":
      return { ...state, delayGate: CLOSED_DELAY_GATE };
    case "blockScreenOpened":
      return { ...state, blockScreen: action.state, openPanel: null };
    case "blockScreenClosed":
      return { ...state, blockScreen: CLOSED_BLOCK_SCREEN };
    case "badgesUnlocked":
      return { ...state, newlyUnlockedBadges: action.badges };
    case "badgeNotificationsClosed":
      return { ...state, newlyUnlockedBadges: [] };
    case "badgeTriggered":
      return { ...state, newlyUnlockedBadges: [...state.newlyUnlockedBadges, action.badge] };
    case "badgeShared":
      return { ...state, badgeBeingShared: action.badge };
    case "shareClosed":
      return { ...state, badgeBeingShared: null };
  }
}

/** What the running session reads of the flow. */
export function sessionViewOf(state: FlowState): SessionFlowView {
  return {
    isRunning: state.phase === "session",
    isPaused: state.phase === "paused",
    isEnding: state.sessionEnding,
    recovery: state.recovery,
    calibration: state.calibration,
  };
}

/** Everything that can stand in the column besides the HUD and the panels. */
export type Overlay =
  | "recovery"
  | "bandwidthPrompt"
  | "flowCelebration"
  | "endSession"
  | "delayGate"
  | "blockScreen"
  | "badgeNotification"
  | "badgeShareModal";

export type Surface = PanelName | Overlay;

/** Every surface's size is in the window table. */
export type WindowSizeRequest = WindowSizeKey;

/** Whether an overlay is open: it stays mounted while it is, in view or not. */
export function overlayOpen(state: FlowState, overlay: Overlay): boolean {
  switch (overlay) {
    case "recovery":
      return state.phase === "recovery" && state.recovery !== null;
    case "bandwidthPrompt":
      return state.prompt.isOpen;
    case "flowCelebration":
      return state.flowCelebrationOpen;
    case "endSession":
      return state.endSessionDialogOpen;
    case "delayGate":
      return state.delayGate.isOpen;
    case "blockScreen":
      return state.blockScreen.isOpen;
    case "badgeNotification":
      return state.newlyUnlockedBadges.length > 0;
    case "badgeShareModal":
      return state.badgeBeingShared !== null;
  }
}

// The overlays that outrank the open panel, most demanding first.
const ABOVE_PANEL: readonly Overlay[] = [
  "delayGate",
  "blockScreen",
  "endSession",
  "badgeShareModal",
  "badgeNotification",
  "flowCelebration",
  "bandwidthPrompt",
];

/**
 * The one surface in view, or null for the HUD alone. The most demanding thing
 * that is open wins, so closing it falls back to whatever remains: an
 * intervention outranks the end-session dialog, which outranks the badge
 * overlays, the celebration, the prompt, the open panel and the recovery
 * dialog. Everything else that is open waits, mounted but hidden and inert, and
 * the window is sized for this one. `isShown` says whether a surface has
 * anything to render; one that has not counts as closed, so the window never
 * opens onto emptiness.
 */
export function surfaceInView(state: FlowState, isShown: (surface: Surface) => boolean = () => true): Surface | null {
  if (state.phase === "loading") return null;
  const open = (overlay: Overlay) => overlayOpen(state, overlay) && isShown(overlay);
  const overlay = ABOVE_PANEL.find(open);
  if (overlay) return overlay;
  if (state.openPanel && isShown(state.openPanel)) return state.openPanel;
  return open("recovery") ? "recovery" : null;
}

/**
 * Whether a surface is in view: the one surface the window is sized for, and
 * the badge cards beside the share modal, whose queue stays on screen while
 * one of its badges is shared (the share modal's size leaves room for both).
 */
export function isInView(state: FlowState, surface: Surface, isShown: (surface: Surface) => boolean = () => true): boolean {
  const inView = surfaceInView(state, isShown);
  return surface === inView || (surface === "badgeNotification" && inView === "badgeShareModal");
}

/** The size the window must have for the surface in view; the gate and the block screen share one. */
export function windowSizeFor(
  state: FlowState,
  isShown: (surface: Surface) => boolean = () => true,
): WindowSizeRequest {
  const surface = surfaceInView(state, isShown);
  if (surface === null) return "hudOnly";
  return surface === "delayGate" || surface === "blockScreen" ? "intervention" : surface;
}

/** The open panel, when it has a view: it stays mounted while it waits. */
export function mountedPanel(state: FlowState, isShown: (surface: Surface) => boolean = () => true): PanelName | null {
  const panel = state.openPanel;
  return panel && isShown(panel) ? panel : null;
}

/**
 * The panel in view. Anything drawn beside the surface the window is sized for
 * would be cut off: so the open panel shows only while it is that surface, and
 * otherwise waits (hidden, still mounted) behind the prompt, the celebration,
 * the end-session dialog, the badge cards or the share modal until they are
 * gone. The end sequence opens the summary at once, so it shows when the last
 * badge card has gone.
 */
export function shownPanel(state: FlowState, isShown: (surface: Surface) => boolean = () => true): PanelName | null {
  const panel = mountedPanel(state, isShown);
  return panel && isInView(state, panel, isShown) ? panel : null;
}
