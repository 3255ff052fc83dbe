import { act, renderHook, waitFor } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { removeFakeBridge } from "../../test/fakeBridge";
import { ALL, installPresetBridge, preset, presetBridgeForEachTest } from "./fixtures";
import { usePresets } from "./usePresets";

const ctx = presetBridgeForEachTest();

async function loaded() {
  const hook = renderHook(() => usePresets());
  await waitFor(() => expect(hook.result.current.isLoading).toBe(false));
  return hook;
}

describe("loading", () => {
  it("loads once on mount and derives the counts", async () => {
    const { result } = await loaded();
    expect(ctx.bridge.commands()).toEqual(["get_all_presets"]);
    expect(result.current).toMatchObject({
      hasLastSession: true,
      hasUserPresets: true,
      userPresetCount: 2,
      canCreatePreset: true,
      error: null,
    });
    expect(ctx.console.log).toHaveBeenCalledWith("[usePresets] Loaded presets:", "Last Session", 2, 1);
  });

  it("logs None without a last session, and five user presets allow no more", async () => {
    removeFakeBridge();
    const five = ["a", "b", "c", "d", "e"].map((id) => preset(id));
    ctx.bridge = installPresetBridge({ lastSession: null, userPresets: five, defaultPresets: [] });
    const { result } = await loaded();
    expect(result.current.hasLastSession).toBe(false);
    expect(result.current.canCreatePreset).toBe(false);
    expect(ctx.console.log).toHaveBeenCalledWith("[usePresets] Loaded presets:", "None", 5, 0);
  });

  it("shows its own text for a refused load, not the back end's, and loads again on refresh", async () => {
    ctx.bridge.replies.get_all_presets = () => Promise.reject("database is locked");
    const { result } = await loaded();
    expect(result.current.error).toBe("Failed to load presets");
    expect(ctx.console.error).toHaveBeenCalledWith("[usePresets] Failed to load presets:", "database is locked");

    delete ctx.bridge.replies.get_all_presets;
    await act(() => result.current.refreshPresets());
    expect(result.current.error).toBeNull();
    expect(result.current.userPresets).toEqual(ALL.userPresets);
  });
});

describe("commands", () => {
  it("edit and delete reload the lists; using a preset does not", async () => {
    const { result } = await loaded();
    await act(() => result.current.updatePreset({ id: "u1", name: "Deeper" }));
    await act(() => result.current.deletePreset("u2"));
    let used;
    await act(async () => {
      used = await result.current.usePreset("d1");
    });
    expect(used).toEqual(ALL.defaultPresets[0]);
    expect(ctx.bridge.commands()).toEqual([
      "get_all_presets",
      "update_user_preset",
      "get_all_presets",
      "delete_user_preset",
      "get_all_presets",
      "use_preset",
    ]);
    expect(ctx.console.log).toHaveBeenCalledWith("[usePresets] Updated preset:", "Deeper");
    expect(ctx.console.log).toHaveBeenCalledWith("[usePresets] Deleted preset:", "u2");
    expect(ctx.console.log).toHaveBeenCalledWith("[usePresets] Using preset:", "Pomodoro");
  });

  it.each([
    ["create_user_preset", "[usePresets] Failed to create preset:", (h: ReturnType<typeof usePresets>) => h.createPreset({} as never)],
    ["update_user_preset", "[usePresets] Failed to update preset:", (h: ReturnType<typeof usePresets>) => h.updatePreset({ id: "u1" })],
    ["delete_user_preset", "[usePresets] Failed to delete preset:", (h: ReturnType<typeof usePresets>) => h.deletePreset("u1")],
    ["use_preset", "[usePresets] Failed to use preset:", (h: ReturnType<typeof usePresets>) => h.usePreset("u1")],
  ])("a refused %s is logged and passed on", async (cmd, line, run) => {
    const { result } = await loaded();
    ctx.bridge.replies[cmd] = () => Promise.reject("refused");
    await act(async () => {
      await expect(run(result.current)).rejects.toBe("refused");
    });
    expect(ctx.console.error).toHaveBeenCalledWith(line, "refused");
    expect(ctx.bridge.commands().filter((c) => c === "get_all_presets")).toHaveLength(1);
  });
});
