import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeBridge, removeFakeBridge, type FakeBridge } from "../../test/fakeBridge";
import { quietConsole } from "../quick-start/testBridge";
import type { SavePresetConfiguration } from "./savePrompt";
import { useSavePreset } from "./useSavePreset";

let bridge: FakeBridge;
let logs: ReturnType<typeof quietConsole>;

beforeEach(() => {
  bridge = installFakeBridge();
  logs = quietConsole();
});

afterEach(() => {
  removeFakeBridge();
  vi.restoreAllMocks();
});

const CONFIG: SavePresetConfiguration = {
  mode: "Legend",
  durationMinutes: 90,
  whitelistedApps: ["code", "gnome-terminal"],
  whitelistedDomains: ["github.com"],
  useDefaultBlocklist: true,
};

describe("checkCanSave", () => {
  it("starts out allowing a save, before any check", () => {
    const { result } = renderHook(() => useSavePreset());
    expect(result.current).toMatchObject({ canSave: true, presetCount: 0, isSaving: false, error: null });
  });

  it.each([
    [0, true],
    [4, true],
    [5, false],
  ])("with %i user presets canSave is %s", async (count, canSave) => {
    bridge.invoke.mockResolvedValue(count);
    const { result } = renderHook(() => useSavePreset());
    await act(() => result.current.checkCanSave());
    expect(bridge.invoke).toHaveBeenCalledWith("get_user_preset_count", {});
    expect(result.current).toMatchObject({ canSave, presetCount: count });
  });

  it("a refused count is logged and still offers saving", async () => {
    bridge.invoke.mockResolvedValueOnce(5).mockRejectedValueOnce("database is locked");
    const { result } = renderHook(() => useSavePreset());
    await act(() => result.current.checkCanSave());
    expect(result.current.canSave).toBe(false);
    await act(() => result.current.checkCanSave());
    expect(result.current.canSave).toBe(true);
    expect(logs.error).toHaveBeenCalledWith("[useSavePreset] Failed to check preset count:", "database is locked");
  });
});

describe("savePreset", () => {
  it("creates the preset from exactly the preset's fields and reports true", async () => {
    const { result } = renderHook(() => useSavePreset());
    const fromWizard = { ...CONFIG, intention: "Ship it", whitelistedTabs: ["github.com"] };
    let saved: boolean | undefined;
    await act(async () => {
      saved = await result.current.savePreset("Deep Work", "\u{1F680}", fromWizard, true);
    });
    expect(saved).toBe(true);
    expect(bridge.invoke).toHaveBeenCalledWith("create_user_preset", {
      input: {
        name: "Deep Work",
        icon: "\u{1F680}",
        mode: "Legend",
        durationMinutes: 90,
        whitelistedApps: ["code", "gnome-terminal"],
        whitelistedDomains: ["github.com"],
        useDefaultBlocklist: true,
        includeMentalPrep: true,
      },
    });
    expect(logs.log).toHaveBeenCalledWith("[useSavePreset] Preset saved:", "Deep Work");
    expect(result.current).toMatchObject({ isSaving: false, error: null });
  });

  it("is saving while the command runs", async () => {
    let settle = () => {};
    bridge.invoke.mockImplementation(() => new Promise((resolve) => (settle = () => resolve(null))));
    const { result } = renderHook(() => useSavePreset());
    let saving: Promise<boolean> = Promise.resolve(false);
    act(() => void (saving = result.current.savePreset("A", "\u2728", CONFIG, false)));
    expect(result.current.isSaving).toBe(true);
    await act(async () => {
      settle();
      await saving;
    });
    expect(result.current.isSaving).toBe(false);
  });

  it("a refusal shows the hook's own text, reports false, and the next save or clearError drops it", async () => {
    bridge.invoke.mockRejectedValueOnce("Maximum of 5 presets allowed. Please delete one first.");
    const { result } = renderHook(() => useSavePreset());
    let saved: boolean | undefined;
    await act(async () => {
      saved = await result.current.savePreset("Sixth", "\u{1F3AF}", CONFIG, true);
    });
    expect(saved).toBe(false);
    expect(result.current).toMatchObject({ isSaving: false, error: "Failed to save preset" });
    expect(logs.error).toHaveBeenCalledWith(
      "[useSavePreset] Failed to save preset:",
      "Maximum of 5 presets allowed. Please delete one first.",
    );

    act(() => result.current.clearError());
    expect(result.current.error).toBeNull();

    bridge.invoke.mockRejectedValueOnce("database is locked");
    await act(() => result.current.savePreset("Sixth", "\u{1F3AF}", CONFIG, true));
    expect(result.current.error).toBe("Failed to save preset");
    await act(() => result.current.savePreset("Sixth", "\u{1F3AF}", CONFIG, true));
    expect(result.current.error).toBeNull();
  });
});
