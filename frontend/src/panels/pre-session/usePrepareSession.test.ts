// The configuring phase against the fake back end: its status line and
// progress in order, its pauses, the two scans one after the other, and a
// failed scan passed over with what had loaded.
import { act, renderHook } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import type { SessionMode } from "../../api/types";
import { app, APPS, BROWSERS, installWizardBridge, wizardTestsOnFakeTimers, type WizardBackEnd } from "./fixtures";
import { usePrepareSession } from "./usePrepareSession";

wizardTestsOnFakeTimers();

function mount(backEnd: WizardBackEnd = {}) {
  const bridge = installWizardBridge(backEnd);
  // Every distinct (status, progress, configuring) the hook rendered, in order.
  const trail: [string, number, boolean][] = [];
  const hook = renderHook(() => {
    const state = usePrepareSession();
    const last = trail.at(-1);
    const now: [string, number, boolean] = [state.status, state.progress, state.configuring];
    if (!last || last.some((value, i) => value !== now[i])) trail.push(now);
    return state;
  });
  const onReady = vi.fn();
  const run = (mode: SessionMode = "Flow") => act(() => void hook.result.current.prepareSession(mode, onReady));
  const pass = async (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));
  return { bridge, hook, trail, onReady, run, pass };
}

describe("a configuring pass", () => {
  it("walks its statuses with its pauses, scanning apps and then browsers", async () => {
    const { bridge, hook, trail, onReady, run, pass } = mount();
    const releaseApps = bridge.hold("get_system_apps");
    const releaseBrowsers = bridge.hold("get_system_browsers");
    run("Legend");
    await pass(49);
    expect(bridge.commands()).toEqual([]);
    await pass(1);
    expect(bridge.commands()).toEqual(["get_system_apps"]);
    await act(async () => releaseApps());
    expect(bridge.commands()).toEqual(["get_system_apps", "get_system_browsers"]);
    await act(async () => releaseBrowsers());
    await pass(399);
    expect(hook.result.current.progress).toBe(85);
    await pass(1);
    await pass(299);
    expect(onReady).not.toHaveBeenCalled();
    await pass(1);
    expect(onReady).toHaveBeenCalledOnce();

    expect(trail).toEqual([
      ["", 0, false],
      ["Initializing session configuration...", 0, true],
      ["Scanning installed applications...", 10, true],
      ["Detecting browsers...", 40, true],
      ["Configuring Legend mode interventions...", 85, true],
      ["Ready to configure whitelist...", 100, true],
      ["Ready to configure whitelist...", 100, false],
    ]);
    expect(hook.result.current).toMatchObject({ installedApps: APPS, browsers: BROWSERS, browser: "Google Chrome" });
  });

  it("keeps a browser chosen before, None too, when it runs again", async () => {
    const { hook, run, pass } = mount();
    run();
    await pass(750);
    expect(hook.result.current.browser).toBe("Google Chrome");
    act(() => hook.result.current.setBrowser("None"));
    run();
    await pass(750);
    expect(hook.result.current.browser).toBe("None");
  });

  it("leaves the browser unchosen when the scan finds none", async () => {
    const { hook, run, pass } = mount({ browsers: [] });
    run();
    await pass(750);
    expect(hook.result.current).toMatchObject({ browsers: [], browser: "", configuring: false });
  });
});

describe("a failed scan", () => {
  it.each([
    { failing: "get_system_apps", commands: ["get_system_apps"], apps: [], progress: 10 },
    { failing: "get_system_browsers", commands: ["get_system_apps", "get_system_browsers"], apps: APPS, progress: 40 },
  ])("$failing: logged, announced for a second, then on with what loaded", async ({ failing, commands, apps, progress }) => {
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    const { bridge, hook, onReady, run, pass } = mount();
    bridge.fail(failing, "scan refused");
    run();
    await pass(50);
    expect(bridge.commands()).toEqual(commands);
    expect(error).toHaveBeenCalledWith("[PreSession] Failed to prepare session:", "scan refused");
    expect(hook.result.current).toMatchObject({ status: "Configuration failed. Proceeding anyway...", progress, configuring: true });
    await pass(999);
    expect(onReady).not.toHaveBeenCalled();
    await pass(1);
    expect(onReady).toHaveBeenCalledOnce();
    expect(hook.result.current).toMatchObject({ configuring: false, installedApps: apps, browsers: [], browser: "" });
  });

  it("keeps the lists of an earlier pass", async () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    const { bridge, hook, run, pass } = mount({ apps: [app("Slack")] });
    run();
    await pass(750);
    bridge.fail("get_system_apps", "scan refused");
    run();
    await pass(1050);
    expect(hook.result.current).toMatchObject({ installedApps: [app("Slack")], browsers: BROWSERS, browser: "Google Chrome" });
  });
});

it("a wizard closed during the phase never moves on", async () => {
  const { hook, onReady, run, pass } = mount();
  run();
  await pass(100);
  hook.unmount();
  await pass(2000);
  expect(onReady).not.toHaveBeenCalled();
});
