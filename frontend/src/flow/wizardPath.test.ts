// The wizard's hand-over waits on the save prompt: a session starts from it only
// after a save that worked, or by "Just Start"; "← Back" drops it.
import { renderHook } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import type { SavePresetState } from "../panels/save-prompt/useSavePreset";
import type { WizardSessionConfig } from "../session/startPaths";
import type { FocusSession } from "../session/useFocusSession";
import { flowReducer, initialFlowState, type FlowAction, type FlowState } from "./phase";
import { useAppActions } from "./useAppActions";

const CONFIG: WizardSessionConfig = {
  mode: "Legend",
  durationMinutes: 45,
  intention: "  ship the parser ",
  whitelistedApps: ["Code", "Terminal"],
  whitelistedTabs: ["github.com"],
};

const idle: FlowState = { ...initialFlowState, phase: "idle", openPanel: "preSession" };

describe("the wizard's hand-over in the flow", () => {
  it.each<[string, FlowState, FlowAction, Partial<FlowState>]>([
    ["completing the wizard opens the save prompt with it", idle, { type: "wizardCompleted", config: CONFIG }, { openPanel: "savePrompt", pendingWizard: CONFIG }],
    ["back from the prompt reopens the wizard without it", { ...idle, openPanel: "savePrompt", pendingWizard: CONFIG }, { type: "savePromptLeft" }, { openPanel: "preSession", pendingWizard: null }],
    ["a started session takes it", { ...idle, openPanel: "savePrompt", pendingWizard: CONFIG }, { type: "sessionStarted" }, { phase: "session", openPanel: null, pendingWizard: null }],
    ["a wizard finishing during a session is not kept", { ...initialFlowState, phase: "session" }, { type: "wizardCompleted", config: CONFIG }, { openPanel: null, pendingWizard: null }],
  ])("%s", (_, from, action, expected) => {
    expect(flowReducer(from, action)).toMatchObject(expected);
  });
});

function setUp(state: FlowState, saved = true) {
  const calls: string[] = [];
  const savePreset = {
    checkCanSave: vi.fn(async () => void calls.push("checkCanSave")),
    savePreset: vi.fn(async () => {
      calls.push("savePreset");
      return saved;
    }),
  } as unknown as SavePresetState;
  const session = {
    startSession: vi.fn(async (path: string) => void calls.push(`start ${path}`)),
  } as unknown as FocusSession;
  const dispatch = vi.fn((action: FlowAction) => void calls.push(action.type));
  const { result } = renderHook(() => useAppActions(state, dispatch, session, async () => {}, { savePreset }));
  return { actions: result.current, calls, savePreset, session };
}

describe("the App's handlers on the wizard path", () => {
  it("checks whether a preset may be saved before the prompt opens", async () => {
    const { actions, calls } = setUp(idle);
    await actions.completeWizard(CONFIG);
    expect(calls).toEqual(["checkCanSave", "wizardCompleted"]);
  });

  it("saves the hand-over as a preset, tabs as domains and the default blocklist on, then starts it", async () => {
    const { actions, calls, savePreset, session } = setUp({ ...idle, openPanel: "savePrompt", pendingWizard: CONFIG });
    await actions.saveAndStart("Parser day", "🔥", true);
    expect(savePreset.savePreset).toHaveBeenCalledWith(
      "Parser day",
      "🔥",
      { mode: "Legend", durationMinutes: 45, whitelistedApps: ["Code", "Terminal"], whitelistedDomains: ["github.com"], useDefaultBlocklist: true },
      true,
    );
    expect(session.startSession).toHaveBeenCalledWith("wizard", CONFIG);
    expect(calls).toEqual(["savePreset", "start wizard"]);
  });

  it("starts nothing when the save fails", async () => {
    const { actions, calls } = setUp({ ...idle, openPanel: "savePrompt", pendingWizard: CONFIG }, false);
    await actions.saveAndStart("Parser day", "🔥", true);
    expect(calls).toEqual(["savePreset"]);
  });

  it("Just Start starts the hand-over without saving", async () => {
    const { actions, calls, session } = setUp({ ...idle, openPanel: "savePrompt", pendingWizard: CONFIG });
    await actions.justStart();
    expect(session.startSession).toHaveBeenCalledWith("wizard", CONFIG);
    expect(calls).toEqual(["start wizard"]);
  });

  it("does nothing from the prompt without a pending hand-over", async () => {
    const { actions, calls } = setUp({ ...idle, openPanel: "savePrompt" });
    await actions.saveAndStart("Parser day", "🔥", true);
    await actions.justStart();
    expect(calls).toEqual([]);
  });
});
