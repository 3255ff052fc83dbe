// The hook's choices, its start with the two commands, and what a refused start leaves.
import { act, cleanup, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { QuickStartConfig } from "../../api/types";
import { removeFakeBridge } from "../../test/fakeBridge";
import { configFor, installQuickStartBridge, lastSessionArgs, quietConsole, type QuickStartBridge } from "./testBridge";
import { useQuickStart } from "./useQuickStart";

let bridge: QuickStartBridge;
let consoleSpy: ReturnType<typeof quietConsole>;

beforeEach(() => {
  bridge = installQuickStartBridge();
  consoleSpy = quietConsole();
});
afterEach(() => {
  cleanup();
  removeFakeBridge();
  vi.restoreAllMocks();
});

function hook() {
  return renderHook(() => useQuickStart());
}

async function start(view: ReturnType<typeof hook>) {
  let config: QuickStartConfig | null = null;
  await act(async () => {
    config = await view.result.current.startSession();
  });
  return config;
}

describe("useQuickStart choices", () => {
  it("starts with no mode, 30 minutes, nothing loading and no error", () => {
    const { result } = hook();
    expect(result.current).toMatchObject({
      selectedMode: null,
      duration: 30,
      isLoading: false,
      error: null,
      canStart: false,
      buttonColor: "text-zinc-400",
      buttonBgColor: "bg-zinc-700",
    });
  });

  it.each([
    [3, 5],
    [5, 5],
    [45, 45],
    [120, 120],
    [150, 120],
  ])("setDuration(%i) stores %i", (given, stored) => {
    const { result } = hook();
    act(() => result.current.setDuration(given));
    expect(result.current.duration).toBe(stored);
    expect(consoleSpy.log).toHaveBeenCalledWith("[useQuickStart] Duration set:", stored);
  });

  it("a chosen mode gives the button its colours and allows the start", () => {
    const { result } = hook();
    act(() => result.current.setMode("Zen"));
    expect(result.current).toMatchObject({
      selectedMode: "Zen",
      canStart: true,
      buttonColor: "text-emerald-400",
      buttonBgColor: "bg-emerald-500 hover:bg-emerald-600",
    });
    expect(consoleSpy.log).toHaveBeenCalledWith("[useQuickStart] Mode selected:", "Zen");
  });

  it("choosing again clears an error", async () => {
    const view = hook();
    await start(view);
    expect(view.result.current.error).toBe("Please select a mode");
    act(() => view.result.current.setDuration(60));
    expect(view.result.current.error).toBeNull();
    await start(view);
    act(() => view.result.current.setMode("Legend"));
    expect(view.result.current.error).toBeNull();
  });
});

describe("useQuickStart start", () => {
  it("without a mode asks for one and calls nothing", async () => {
    const view = hook();
    expect(await start(view)).toBeNull();
    expect(view.result.current.error).toBe("Please select a mode");
    expect(bridge.commands()).toEqual([]);
  });

  it("fetches the defaults, keeps them as the last session and returns them", async () => {
    const view = hook();
    act(() => {
      view.result.current.setMode("Legend");
      view.result.current.setDuration(50);
    });
    const config = await start(view);
    expect(config).toEqual(configFor("Legend", 50));
    expect(bridge.commands()).toEqual(["get_quick_start_config", "save_as_last_session"]);
    expect(bridge.argsOf("get_quick_start_config")).toEqual({ mode: "Legend", durationMinutes: 50 });
    expect(bridge.argsOf("save_as_last_session")).toEqual(lastSessionArgs("Legend", 50));
    expect(consoleSpy.log).toHaveBeenCalledWith("[useQuickStart] Got config:", {
      whitelistedApps: 3,
      blockedDomains: 4,
    });
    expect(consoleSpy.log).toHaveBeenCalledWith("[useQuickStart] Saved as Last Session");
    expect(view.result.current.isLoading).toBe(false);
    expect(view.result.current.error).toBeNull();
  });

  it.each([
    ["the defaults refused", "get_quick_start_config", ["get_quick_start_config"]],
    ["the last session not kept", "save_as_last_session", ["get_quick_start_config", "save_as_last_session"]],
  ])("%s: no config, the fixed failure text, the rejection logged", async (_, cmd, called) => {
    const rejection = "database is locked";
    bridge.replies[cmd] = () => Promise.reject(rejection);
    const view = hook();
    act(() => view.result.current.setMode("Flow"));
    expect(await start(view)).toBeNull();
    expect(bridge.commands()).toEqual(called);
    expect(view.result.current.error).toBe("Failed to start session");
    expect(view.result.current.isLoading).toBe(false);
    expect(view.result.current.selectedMode).toBe("Flow");
    expect(consoleSpy.error).toHaveBeenCalledWith("[useQuickStart] Failed to start session:", rejection);
    act(() => view.result.current.clearError());
    expect(view.result.current.error).toBeNull();
  });

  it("a fault in the page itself shows that error's message", async () => {
    bridge.replies.get_quick_start_config = () => Promise.resolve(null);
    const view = hook();
    act(() => view.result.current.setMode("Zen"));
    expect(await start(view)).toBeNull();
    const [, fault] = consoleSpy.error.mock.calls[0];
    expect(fault).toBeInstanceOf(TypeError);
    expect(view.result.current.error).toBe((fault as TypeError).message);
    expect(bridge.commands()).toEqual(["get_quick_start_config"]);
  });

  it("while starting: loading, no second start, and the start keeps its mode", async () => {
    const release = bridge.holdConfig();
    const view = hook();
    act(() => view.result.current.setMode("Flow"));
    let first!: Promise<QuickStartConfig | null>;
    let second!: Promise<QuickStartConfig | null>;
    act(() => {
      first = view.result.current.startSession();
    });
    expect(view.result.current.isLoading).toBe(true);
    expect(view.result.current.canStart).toBe(false);
    act(() => {
      view.result.current.setMode("Zen");
      second = view.result.current.startSession();
    });
    await act(async () => {
      release();
      await first;
    });
    expect(await second).toBeNull();
    expect((await first)?.mode).toBe("Flow");
    expect(bridge.commands()).toEqual(["get_quick_start_config", "save_as_last_session"]);
    expect(view.result.current.isLoading).toBe(false);
  });
});
