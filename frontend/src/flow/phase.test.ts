import { describe, expect, it } from "vitest";
import type { CalibrationData, RecoveryData } from "../api/types";
import type { BadgeDefinition } from "../badges/definitions";
import { CLOSED_BLOCK_SCREEN, CLOSED_DELAY_GATE } from "../session/interventionState";
import {
  flowReducer,
  initialFlowState,
  isInView,
  shownPanel,
  surfaceInView,
  windowSizeFor,
  type AppPhase,
  type FlowAction,
  type FlowState,
  type PanelName,
  type Surface,
} from "./phase";

const CALIBRATION = { date: "2025-03-04", calibrationScore: 81 } as CalibrationData;
const RECORD = { sessionId: "old", elapsedSeconds: 600 } as RecoveryData;
const BADGE = { id: "first_session" } as BadgeDefinition;
const GATE = { ...CLOSED_DELAY_GATE, isOpen: true, triggerName: "twitter" };
const BLOCK = { ...CLOSED_BLOCK_SCREEN, isOpen: true, triggerName: "steam" };

const at = (phase: AppPhase, more: Partial<FlowState> = {}): FlowState => ({ ...initialFlowState, phase, ...more });
const run = (state: FlowState, ...actions: FlowAction[]) => actions.reduce(flowReducer, state);
const view = (s: FlowState) => ({ phase: s.phase, panel: s.openPanel, dialog: s.endSessionDialogOpen });

describe("phase transitions", () => {
  it.each<[string, FlowState, FlowAction, AppPhase, PanelName | null]>([
    ["start-up finds a recovery record", at("loading"), { type: "recoveryFound", record: RECORD }, "recovery", null],
    ["start-up finds today's calibration", at("loading"), { type: "calibrationLoaded", data: CALIBRATION }, "idle", null],
    ["start-up finds none, or fails", at("loading"), { type: "calibrationMissing" }, "not-calibrated", "calibration"],
    ["discarding keeps the phase until the chain sets it", at("recovery", { recovery: RECORD }), { type: "recoveryDiscarded" }, "recovery", null],
    ["today's calibration beside a waiting recovery record keeps its dialog", at("recovery", { recovery: RECORD }), { type: "calibrationLoaded", data: CALIBRATION }, "recovery", null],
    ["today's calibration keeps a panel opened over the recovery dialog", at("recovery", { recovery: RECORD, openPanel: "entryPoint" }), { type: "calibrationLoaded", data: CALIBRATION }, "recovery", "entryPoint"],
    ["the re-run chain settles a discarded recovery", at("recovery"), { type: "calibrationLoaded", data: CALIBRATION }, "idle", null],
    ["calibration complete", at("not-calibrated", { openPanel: "calibration" }), { type: "calibrationLoaded", data: CALIBRATION }, "idle", null],
    ["a resumed session's calibration keeps the phase", at("session"), { type: "calibrationLoaded", data: CALIBRATION }, "session", null],
    ["a start from idle", at("idle", { openPanel: "quickStart" }), { type: "sessionStarted" }, "session", null],
    ["a start from recovery (resume)", at("recovery", { recovery: RECORD }), { type: "sessionStarted" }, "session", null],
    ["a start after a session", at("post-session", { openPanel: "entryPoint" }), { type: "sessionStarted" }, "session", null],
    ["pause", at("session"), { type: "paused" }, "paused", null],
    ["resume", at("paused", { openPanel: "parkingLot" }), { type: "resumed" }, "session", "parkingLot"],
    ["resume closes an open reset panel", at("paused", { openPanel: "reset" }), { type: "resumed" }, "session", null],
    ["closing the reset panel while paused", at("paused", { openPanel: "reset" }), { type: "resetClosed" }, "session", null],
    ["closing the reset panel while running", at("session", { openPanel: "reset" }), { type: "resetClosed" }, "session", null],
    ["overtime with the dialog closed pauses", at("session"), { type: "overtime" }, "paused", null],
    ["the end sequence finishes", at("session", { sessionEnding: true }), { type: "sessionEnded" }, "post-session", "postSessionSummary"],
    ["the end sequence finishes while paused", at("paused"), { type: "sessionEnded" }, "post-session", "postSessionSummary"],
    ["Quick Exit", at("session", { openPanel: "parkingLot" }), { type: "quickExited" }, "idle", null],
    ["Quick Exit while paused", at("paused"), { type: "quickExited" }, "idle", null],
    ["closing a panel after a session", at("post-session", { openPanel: "postSessionSummary" }), { type: "closePanel" }, "idle", null],
    ["a reflection with nothing parked", at("post-session", { openPanel: "sessionReflection" }), { type: "reflectionCompleted", hasParkedItems: false }, "idle", null],
    ["a reflection with parked thoughts", at("post-session", { openPanel: "sessionReflection" }), { type: "reflectionCompleted", hasParkedItems: true }, "post-session", "parkingLotHarvest"],
    ["closing a panel in another phase", at("not-calibrated", { openPanel: "calibration" }), { type: "closePanel" }, "not-calibrated", null],
  ])("%s", (_, from, action, phase, panel) => {
    const next = flowReducer(from, action);
    expect([next.phase, next.openPanel]).toEqual([phase, panel]);
  });

  it("overtime with the dialog open changes nothing", () => {
    const from = at("session", { endSessionDialogOpen: true });
    expect(flowReducer(from, { type: "overtime" })).toBe(from);
  });

  it("overtime with the dialog closed opens it", () => {
    expect(view(flowReducer(at("session"), { type: "overtime" }))).toEqual({ phase: "paused", panel: null, dialog: true });
  });

  it("the end-session dialog neither pauses nor closes the open panel", () => {
    const next = flowReducer(at("session", { openPanel: "reset" }), { type: "endDialogOpened" });
    expect(view(next)).toEqual({ phase: "session", panel: "reset", dialog: true });
  });

  it("a start takes the recovery record with it", () => {
    expect(flowReducer(at("recovery", { recovery: RECORD }), { type: "sessionStarted" }).recovery).toBeNull();
  });

  it.each<AppPhase>(["idle", "not-calibrated", "post-session", "loading"])("pause and resume do nothing in %s", (phase) => {
    const from = at(phase);
    expect(run(from, { type: "paused" }, { type: "resumed" })).toBe(from);
  });
});

describe("panels", () => {
  const everyPhase: AppPhase[] = ["loading", "recovery", "not-calibrated", "idle", "session", "paused", "post-session"];
  it.each<[PanelName, AppPhase[]]>([
    ["calibration", ["not-calibrated"]],
    ["entryPoint", ["recovery", "idle", "post-session"]],
    ["quickStart", ["recovery", "idle", "post-session"]],
    ["presetPicker", ["recovery", "idle", "post-session"]],
    ["preSession", ["recovery", "idle", "post-session"]],
    ["reset", ["session", "paused"]],
    ["parkingLot", ["recovery", "not-calibrated", "idle", "session", "paused", "post-session"]],
    ["postSessionSummary", ["post-session"]],
    ["parkingLotHarvest", ["post-session"]],
  ])("%s opens only in %j", (panel, phases) => {
    const opensIn = everyPhase.filter((phase) => flowReducer(at(phase), { type: "openPanel", panel }).openPanel === panel);
    expect(opensIn).toEqual(phases);
  });

  it("opening one panel replaces the other", () => {
    expect(run(at("idle"), { type: "openPanel", panel: "entryPoint" }, { type: "openPanel", panel: "quickStart" }).openPanel).toBe("quickStart");
  });

  it("the parking-lot button opens the panel and, pressed again, closes it without changing the phase", () => {
    const opened = flowReducer(at("post-session", { openPanel: "postSessionSummary" }), { type: "toggleParkingLot" });
    expect(view(opened)).toEqual({ phase: "post-session", panel: "parkingLot", dialog: false });
    expect(view(flowReducer(opened, { type: "toggleParkingLot" }))).toEqual({ phase: "post-session", panel: null, dialog: false });
  });

  it.each<[string, FlowAction]>([
    ["delay gate", { type: "delayGateOpened", state: GATE }],
    ["block screen", { type: "blockScreenOpened", state: BLOCK }],
  ])("opening a %s closes the open panel", (_, action) => {
    expect(flowReducer(at("session", { openPanel: "parkingLot" }), action).openPanel).toBeNull();
  });
});

describe("overlays", () => {
  it("a prompt raised while one is open changes its type", () => {
    const next = run(at("session"), { type: "promptOpened", prompt: "friction" }, { type: "promptOpened", prompt: "focus-slipping" });
    expect(next.prompt).toEqual({ isOpen: true, type: "focus-slipping" });
  });

  it("an end under way closes the gate, the block screen, the prompt and the celebration, and keeps the rest", () => {
    const from = at("session", {
      delayGate: GATE,
      blockScreen: BLOCK,
      prompt: { isOpen: true, type: "focus-slipping" },
      flowCelebrationOpen: true,
      endSessionDialogOpen: true,
    });
    const next = flowReducer(from, { type: "endingStarted" });
    expect(next).toEqual({
      ...from,
      sessionEnding: true,
      delayGate: CLOSED_DELAY_GATE,
      blockScreen: CLOSED_BLOCK_SCREEN,
      prompt: { isOpen: false, type: "focus-slipping" },
      flowCelebrationOpen: false,
    });
  });

  it.each<[string, FlowAction, AppPhase]>([
    ["a failed end lifts the mark and keeps the phase", { type: "endFailed" }, "session"],
    ["a finished end lifts the mark", { type: "sessionEnded" }, "post-session"],
    ["a Quick Exit lifts the mark", { type: "quickExited" }, "idle"],
  ])("%s", (_, action, phase) => {
    const next = flowReducer(at("session", { sessionEnding: true }), action);
    expect([next.sessionEnding, next.phase]).toEqual([false, phase]);
  });

  it("badges wait as notifications until closed; a share lasts until its close", () => {
    const unlocked = run(at("post-session"), { type: "badgesUnlocked", badges: [BADGE] }, { type: "badgeShared", badge: BADGE });
    expect([unlocked.newlyUnlockedBadges, unlocked.badgeBeingShared]).toEqual([[BADGE], BADGE]);
    const closed = run(unlocked, { type: "shareClosed" }, { type: "badgeNotificationsClosed" });
    expect([closed.newlyUnlockedBadges, closed.badgeBeingShared]).toEqual([[], null]);
  });

  it("a badge triggered by hand joins the badges already waiting, in any phase", () => {
    const OTHER = { id: "first_blood" } as BadgeDefinition;
    const waiting = run(at("post-session"), { type: "badgesUnlocked", badges: [BADGE] }, { type: "badgeTriggered", badge: OTHER });
    expect(waiting.newlyUnlockedBadges).toEqual([BADGE, OTHER]);
    expect(run(at("idle"), { type: "badgeTriggered", badge: OTHER }).newlyUnlockedBadges).toEqual([OTHER]);
  });
});

describe("window size", () => {
  it.each<[string, FlowState, string]>([
    ["loading", at("loading", { openPanel: "calibration" }), "hudOnly"],
    ["the HUD alone", at("idle"), "hudOnly"],
    ["an open panel", at("not-calibrated", { openPanel: "calibration" }), "calibration"],
    ["a recovery record", at("recovery", { recovery: RECORD }), "recovery"],
    ["a panel opened over the recovery dialog", at("recovery", { recovery: RECORD, openPanel: "entryPoint" }), "entryPoint"],
    ["a discarded record", at("recovery"), "hudOnly"],
    ["the end-session dialog over a panel", at("session", { openPanel: "reset", endSessionDialogOpen: true }), "endSession"],
    ["badges waiting before the summary", at("post-session", { openPanel: "postSessionSummary", newlyUnlockedBadges: [BADGE] }), "badgeNotification"],
    ["a badge shared", at("post-session", { openPanel: "postSessionSummary", newlyUnlockedBadges: [BADGE], badgeBeingShared: BADGE }), "badgeShareModal"],
    ["the flow celebration over a panel", at("session", { openPanel: "parkingLot", flowCelebrationOpen: true }), "flowCelebration"],
    ["the bandwidth prompt", at("session", { openPanel: "parkingLot", prompt: { isOpen: true, type: "friction" } }), "bandwidthPrompt"],
    ["a delay gate", at("session", { delayGate: GATE, endSessionDialogOpen: true }), "intervention"],
    ["a block screen", at("session", { blockScreen: BLOCK, flowCelebrationOpen: true }), "intervention"],
  ])("%s", (_, state, size) => {
    expect(windowSizeFor(state)).toBe(size);
  });

  it("closing what is open, one at a time, falls back to what remains", () => {
    const from = at("session", { openPanel: "parkingLot", delayGate: GATE, endSessionDialogOpen: true, prompt: { isOpen: true, type: "friction" } });
    const closing: FlowAction[] = [{ type: "delayGateClosed" }, { type: "endDialogClosed" }, { type: "promptClosed" }, { type: "closePanel" }];
    const states = closing.reduce((seen, action) => [...seen, flowReducer(seen.at(-1)!, action)], [from]);
    expect(states.map((s) => windowSizeFor(s))).toEqual(["intervention", "endSession", "bandwidthPrompt", "parkingLot", "hudOnly"]);
  });

  it("leaving the recovery dialog for a session gives the window back to the HUD", () => {
    expect(windowSizeFor(flowReducer(at("recovery", { recovery: RECORD }), { type: "sessionStarted" }))).toBe("hudOnly");
  });

  it("a surface with nothing to show counts as closed", () => {
    const built = (surface: Surface) => surface !== "postSessionSummary" && surface !== "flowCelebration";
    expect(windowSizeFor(at("post-session", { openPanel: "postSessionSummary" }), built)).toBe("hudOnly");
    expect(windowSizeFor(at("session", { openPanel: "parkingLot", flowCelebrationOpen: true }), built)).toBe("parkingLot");
  });
});

describe("a panel waits behind the prompt, the celebration, the end-session dialog and a gate", () => {
  const prompt = { isOpen: true, type: "friction" as const };
  it.each<[string, FlowState, PanelName | null]>([
    ["the reset panel under a prompt", at("paused", { openPanel: "reset", prompt }), null],
    ["the parking lot under the celebration", at("session", { openPanel: "parkingLot", flowCelebrationOpen: true }), null],
    ["the parking lot once the prompt has gone", at("session", { openPanel: "parkingLot" }), "parkingLot"],
    ["the reset panel under the end-session dialog", at("paused", { openPanel: "reset", endSessionDialogOpen: true }), null],
    ["the parking lot opened under a delay gate", at("session", { openPanel: "parkingLot", delayGate: GATE }), null],
    ["a panel opened over the recovery dialog", at("recovery", { recovery: RECORD, openPanel: "entryPoint" }), "entryPoint"],
  ])("%s", (_, state, shown) => {
    expect(shownPanel(state)).toBe(shown);
  });
});

describe("the panels after a session wait behind the badges", () => {
  const summary = (more: Partial<FlowState> = {}) => at("post-session", { openPanel: "postSessionSummary", ...more });
  it.each<[string, FlowState, PanelName | null]>([
    ["nothing waiting", summary(), "postSessionSummary"],
    ["a notification waiting", summary({ newlyUnlockedBadges: [BADGE] }), null],
    ["a badge being shared", summary({ badgeBeingShared: BADGE }), null],
    ["the reflection behind a notification", at("post-session", { openPanel: "sessionReflection", newlyUnlockedBadges: [BADGE] }), null],
    ["the harvest behind a share", at("post-session", { openPanel: "parkingLotHarvest", badgeBeingShared: BADGE }), null],
    ["the entry point opened from the HUD behind a card", at("post-session", { openPanel: "entryPoint", newlyUnlockedBadges: [BADGE] }), null],
    ["the parking lot opened from the HUD behind a share", at("post-session", { openPanel: "parkingLot", badgeBeingShared: BADGE }), null],
    ["the entry point once the cards are gone", at("post-session", { openPanel: "entryPoint" }), "entryPoint"],
    ["a panel of a running session behind a card shown by hand", at("session", { openPanel: "parkingLot", newlyUnlockedBadges: [BADGE] }), null],
  ])("%s", (_, state, shown) => {
    expect(shownPanel(state)).toBe(shown);
  });

  it("badge cards that have no view hold nothing back", () => {
    const built = (surface: Surface) => surface !== "badgeNotification" && surface !== "badgeShareModal";
    expect(shownPanel(summary({ newlyUnlockedBadges: [BADGE], badgeBeingShared: BADGE }), built)).toBe("postSessionSummary");
  });
});

describe("what is in view", () => {
  const prompt = { isOpen: true, type: "friction" as const };
  const EVERY: Surface[] = [
    "recovery", "bandwidthPrompt", "flowCelebration", "endSession", "delayGate", "blockScreen",
    "badgeNotification", "badgeShareModal", "parkingLot", "postSessionSummary", "entryPoint",
  ];
  it.each<[string, FlowState, Surface | null, Surface[]]>([
    ["the HUD alone", at("idle"), null, []],
    ["the end-session dialog over a prompt", at("session", { prompt, endSessionDialogOpen: true }), "endSession", ["endSession"]],
    ["the dialog over the cards and the summary after a time-up", at("post-session", { openPanel: "postSessionSummary", endSessionDialogOpen: true, newlyUnlockedBadges: [BADGE] }), "endSession", ["endSession"]],
    ["a card with its share modal", at("post-session", { openPanel: "postSessionSummary", newlyUnlockedBadges: [BADGE], badgeBeingShared: BADGE }), "badgeShareModal", ["badgeNotification", "badgeShareModal"]],
    ["a gate over a card and its share modal", at("session", { delayGate: GATE, newlyUnlockedBadges: [BADGE], badgeBeingShared: BADGE }), "delayGate", ["delayGate"]],
    ["a gate over the dialog and a prompt", at("session", { delayGate: GATE, endSessionDialogOpen: true, prompt }), "delayGate", ["delayGate"]],
    ["a block screen over the celebration", at("session", { blockScreen: BLOCK, flowCelebrationOpen: true }), "blockScreen", ["blockScreen"]],
    ["a panel opened over the recovery dialog", at("recovery", { recovery: RECORD, openPanel: "entryPoint" }), "entryPoint", ["entryPoint"]],
    ["the recovery dialog alone", at("recovery", { recovery: RECORD }), "recovery", ["recovery"]],
  ])("%s", (_, state, surface, inView) => {
    expect(surfaceInView(state)).toBe(surface);
    expect(EVERY.filter((s) => isInView(state, s))).toEqual(inView);
  });

  it("the gate and the block screen share the intervention's size; every other surface has its own", () => {
    expect(windowSizeFor(at("session", { blockScreen: BLOCK }))).toBe("intervention");
    expect(windowSizeFor(at("session", { delayGate: GATE, endSessionDialogOpen: true }))).toBe("intervention");
    expect(windowSizeFor(at("session", { prompt, endSessionDialogOpen: true }))).toBe("endSession");
  });
});

describe("a panel opened from the HUD under a badge card after a session", () => {
  const CARD = { newlyUnlockedBadges: [BADGE] };
  const toggle: FlowAction = { type: "toggleParkingLot" };
  const open = (panel: PanelName): FlowAction => ({ type: "openPanel", panel });
  it.each<[string, FlowState, FlowAction[], AppPhase, PanelName | null]>([
    ["pressed twice before it shows, leaves the summary", at("post-session", { openPanel: "postSessionSummary", ...CARD }), [toggle, toggle], "post-session", "postSessionSummary"],
    ["pressed twice behind a share, leaves the reflection", at("post-session", { openPanel: "sessionReflection", badgeBeingShared: BADGE }), [toggle, toggle], "post-session", "sessionReflection"],
    ["replaced by the start, then the parking lot, still leaves the harvest", at("post-session", { openPanel: "parkingLotHarvest", ...CARD }), [open("entryPoint"), toggle, toggle], "post-session", "parkingLotHarvest"],
    ["closed by any means before it shows, leaves the summary", at("post-session", { openPanel: "postSessionSummary", ...CARD }), [open("entryPoint"), { type: "closePanel" }], "post-session", "postSessionSummary"],
    ["once in view it has replaced the summary", at("post-session", { openPanel: "postSessionSummary", ...CARD }), [toggle, { type: "badgeNotificationsClosed" }, toggle], "post-session", null],
    ["with nothing up it replaces the summary at once", at("post-session", { openPanel: "postSessionSummary" }), [toggle, toggle], "post-session", null],
    ["in a session it replaces no after-session panel", at("paused", { openPanel: "reset", ...CARD }), [toggle, toggle], "paused", null],
  ])("%s", (_, from, actions, phase, panel) => {
    const next = run(from, ...actions);
    expect([next.phase, next.openPanel, next.replacedPanel]).toEqual([phase, panel, null]);
  });

  it("keeps the panel it would replace only while it waits", () => {
    const waiting = run(at("post-session", { openPanel: "postSessionSummary", ...CARD }), { type: "toggleParkingLot" });
    expect([waiting.openPanel, waiting.replacedPanel, shownPanel(waiting)]).toEqual(["parkingLot", "postSessionSummary", null]);
    const shown = flowReducer(waiting, { type: "badgeNotificationsClosed" });
    expect([shown.openPanel, shown.replacedPanel, shownPanel(shown)]).toEqual(["parkingLot", null, "parkingLot"]);
  });
});
