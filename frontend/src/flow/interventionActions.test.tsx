// The delay gate and the block screen in a running session: opened by the
// monitor's events, answered through the App's handlers, with the scoring, the
// counters, the window and the commands that follow.
import { act, fireEvent, render, screen } from "@testing-library/react";
import { useReducer } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { CalibrationData, EndReason, QuickStartConfig, SessionMode, SessionStatsForBadges } from "../api/types";
import { WINDOW_SIZES } from "../api/window";
import { setPlatformReader } from "../session/platform";
import { SessionProvider } from "../session/SessionContext";
import { useFocusSession, type FocusSession } from "../session/useFocusSession";
import { installFakeBridge, type FakeBridge } from "../test/fakeBridge";
import { tearDownSessionTest } from "../test/sessionTeardown";
import { Overlays } from "./Overlays";
import { flowReducer, initialFlowState, sessionViewOf, type FlowState } from "./phase";
import { useAppActions } from "./useAppActions";
import { useWindowSize, useWindowSizer } from "./useWindow";
import { pageShown } from "../test/heldFrames";

// High enough that one offense leaves the bandwidth above the friction prompt's threshold.
const CALIBRATION = { date: "2025-03-04", calibrationScore: 90 } as CalibrationData;
const config = (mode: SessionMode): QuickStartConfig => ({
  mode,
  durationMinutes: 25,
  whitelistedApps: ["code"],
  whitelistedDomains: ["github.com"],
  blockedApps: [],
  blockedDomains: [],
});

let fake: FakeBridge;
let replies: Record<string, () => Promise<unknown>>;
/** The back end's commands after the session has started, with their arguments. */
let sent: [string, unknown][];
let logs: ReturnType<typeof vi.spyOn>;
let errors: ReturnType<typeof vi.spyOn>;
let app: { state: FlowState; session: FocusSession };

beforeEach(() => {
  setPlatformReader(() => "linux");
  fake = installFakeBridge();
  sent = [];
  replies = {
    generate_uuid: () => Promise.resolve("id-1"),
    get_badges: () => Promise.resolve([]),
    get_streaks: () => Promise.resolve([]),
  };
  fake.invoke.mockImplementation((cmd, args) => {
    sent.push([cmd, args]);
    return (replies[cmd] ?? (() => Promise.resolve(null)))();
  });
  logs = vi.spyOn(console, "log").mockImplementation(() => {});
  errors = vi.spyOn(console, "error").mockImplementation(() => {});
});
afterEach(tearDownSessionTest);

function Host() {
  const [state, dispatch] = useReducer(flowReducer, { ...initialFlowState, phase: "idle", calibration: CALIBRATION });
  const session = useFocusSession({ flow: sessionViewOf(state), send: dispatch });
  useWindowSize(state, useWindowSizer());
  const actions = useAppActions(state, dispatch, session, () => Promise.resolve());
  app = { state, session };
  return (
    <SessionProvider value={session}>
      <Overlays state={state} actions={actions} />
    </SessionProvider>
  );
}

async function started(mode: SessionMode) {
  render(<Host />);
  await act(async () => {});
  await act(() => app.session.startSession("quickStart", config(mode)));
  sent = [];
}

const appInfo = (appName: string) => ({ appName, bundleId: null, windowTitle: null, activeSince: 0 });
const backTo = (appName: string) =>
  act(() => fake.emit("telemetry:return-to-whitelisted", { eventType: "return_to_whitelisted", appInfo: appInfo(appName), browserTab: null }));
const switchTo = (appName: string) =>
  act(() => fake.emit("telemetry:non-whitelisted-app", { eventType: "non_whitelisted_app", appInfo: appInfo(appName), browserTab: null }));
const tabTo = (domain: string, browser: string) =>
  act(() => fake.emit("telemetry:tab-switch", { eventType: "tab_switch", appInfo: null, browserTab: { domain, browser, title: null } }));

const commands = () => sent.map(([cmd, args]) => [cmd, args] as const).filter(([cmd]) => cmd !== "resize_window");
const sizes = () =>
  sent
    .filter(([cmd]) => cmd === "resize_window")
    .map(([, args]) => Object.keys(WINDOW_SIZES).find((key) => {
      const { width, height } = WINDOW_SIZES[key as keyof typeof WINDOW_SIZES];
      const a = args as { width: number; height: number };
      return a.width === width && a.height === height;
    }));
const press = (name: RegExp) => act(async () => fireEvent.click(screen.getByRole("button", { name })));
const figures = () => {
  const { stats } = app.session.stats;
  return {
    interventions: stats.interventionCount,
    returned: stats.interventionReturnedCount,
    proceeded: stats.interventionProceededCount,
    bonus: stats.totalBonusPoints,
  };
};
// The record's timeline is the manager's own until the end; its changes are logged.
const blocks = () =>
  logs.mock.calls.filter(([text]: unknown[]) => text === "[SessionManager] State changed to:").map(([, state]: unknown[]) => state);
const lastBlock = () => blocks().at(-1);

describe("the delay gate", () => {
  it("returning gives the Flow bonus, closes the gate, then minimises the distraction and focuses the last app", async () => {
    await started("Flow");
    await backTo("code");
    await switchTo("twitter");
    expect(app.state.delayGate).toMatchObject({ isOpen: true, triggerName: "twitter", triggerApp: "twitter", delaySeconds: 10 });
    expect(sizes().at(-1)).toBe("intervention");
    const before = app.session.engine.current;

    replies.focus_app = () => Promise.resolve(true);
    await press(/Return to Work/);

    expect(app.session.engine.current).toBeCloseTo(before + 3);
    expect(figures()).toEqual({ interventions: 1, returned: 1, proceeded: 0, bonus: 3 });
    expect(lastBlock()).toBe("working");
    expect(app.state.delayGate.isOpen).toBe(false);
    expect(screen.queryByRole("alertdialog")).toBeNull();
    await pageShown();
    expect(sizes().at(-1)).toBe("hudOnly");
    expect(commands().slice(-2)).toEqual([
      ["minimize_app", { appName: "twitter" }],
      ["focus_app", { appName: "code" }],
    ]);
    expect(logs).toHaveBeenCalledWith("[DelayGate] ✅ Successfully switched to code");
  });

  it("waiting it out counts a proceeded intervention and nothing else", async () => {
    await started("Flow");
    vi.useFakeTimers();
    await switchTo("twitter");
    const before = app.session.engine.current;
    const blocksBefore = blocks().length;
    await act(async () => vi.advanceTimersByTime(9000));
    expect(app.state.delayGate.isOpen).toBe(true);
    await act(async () => vi.advanceTimersByTime(1000));

    expect(app.state.delayGate.isOpen).toBe(false);
    expect(figures()).toEqual({ interventions: 1, returned: 0, proceeded: 1, bonus: 0 });
    expect(app.session.engine.current).toBe(before);
    expect([blocks().length, lastBlock()]).toEqual([blocksBefore, "distracted"]);
    await pageShown();
    expect(sizes().at(-1)).toBe("hudOnly");
    expect(commands().map(([cmd]) => cmd)).not.toContain("minimize_app");
  });

  it("without a last whitelisted app nothing is focused; a refused minimise is logged after the bonus", async () => {
    await started("Flow");
    await switchTo("twitter");
    replies.minimize_app = () => Promise.reject("no window");
    await press(/Return to Work/);
    expect(figures().bonus).toBe(3);
    expect(errors).toHaveBeenCalledWith("[DelayGate] Failed to minimize app:", "no window");
    expect(commands().map(([cmd]) => cmd)).not.toContain("focus_app");
  });
});

describe("the block screen", () => {
  it("accepting one raised by a tab gives the Legend bonus and closes the tab, not an app", async () => {
    await started("Legend");
    await backTo("code");
    await tabTo("youtube.com", "");
    expect(app.state.blockScreen).toMatchObject({ isOpen: true, triggerName: "youtube.com", triggerBrowser: "Chrome" });
    replies.close_browser_tab = () => Promise.resolve(true);
    await press(/Return to Work/);

    // block_accepted is 2 at Legend's bonus weight of 0.75.
    expect(figures()).toEqual({ interventions: 1, returned: 1, proceeded: 0, bonus: 1.5 });
    expect(lastBlock()).toBe("working");
    await pageShown();
    expect(sizes().at(-1)).toBe("hudOnly");
    expect(commands().slice(-2)).toEqual([
      ["close_browser_tab", { browserName: "Chrome" }],
      ["focus_app", { appName: "code" }],
    ]);
    expect(commands().map(([cmd]) => cmd)).not.toContain("minimize_app");
    expect(logs).toHaveBeenCalledWith("[LegendIntervention] ✅ Closed tab in Chrome");
  });

  it("accepting one raised by an application minimises it", async () => {
    await started("Legend");
    await switchTo("steam");
    await press(/Return to Work/);
    expect(commands()).toContainEqual(["minimize_app", { appName: "steam" }]);
    expect(commands().map(([cmd]) => cmd)).not.toContain("close_browser_tab");
  });

  it("the third and sixth offenses each lengthen the session by 5 minutes, once", async () => {
    await started("Legend");
    const extensions = () => app.session.timer.extensionMinutes;
    await switchTo("steam");
    await switchTo("steam");
    expect(extensions()).toBe(0);
    await switchTo("steam");
    expect(app.state.blockScreen).toMatchObject({ offenseNumber: 3, triggeredExtension: true });
    expect(screen.getByText("Session Extended +5 min")).toBeTruthy();
    expect(extensions()).toBe(5);
    expect(logs).toHaveBeenCalledWith("[Legend] Session extended by 5 minutes");
    await switchTo("steam");
    await switchTo("steam");
    await switchTo("steam");
    expect(extensions()).toBe(10);
    await press(/Return to Work/);
    expect(figures()).toMatchObject({ interventions: 1, returned: 1 });
  });

  const survived = () =>
    sent.filter(([cmd]) => cmd === "evaluate_badges_for_session").map(([, a]) => (a as { stats: SessionStatsForBadges }).stats.extensionsSurvived);

  it.each<[EndReason, number]>([
    ["mission_complete", 2],
    ["stopping_early", 0],
  ])("a session ended %s after two extensions has survived %i, and the next starts from none", async (reason, count) => {
    replies.evaluate_badges_for_session = () => Promise.resolve({ unlocked: [], progressUpdates: [], streakUpdates: [] });
    await started("Legend");
    for (let offense = 1; offense <= 6; offense++) await switchTo("steam");
    expect(app.session.timer.extensionMinutes).toBe(10);
    await act(() => app.session.handleEndSessionConfirm(reason));
    await act(() => app.session.startSession("quickStart", config("Legend")));
    await act(() => app.session.handleEndSessionConfirm("mission_complete"));
    expect(survived()).toEqual([count, 0]);
  });

  it("an end of the session closes it without recording anything", async () => {
    await started("Legend");
    await switchTo("steam");
    await act(() => app.session.quickExit());
    expect(app.state.blockScreen.isOpen).toBe(false);
    expect(screen.queryByRole("alertdialog")).toBeNull();
    expect(figures().interventions).toBe(0);
  });
});
