import { act, renderHook } from "@testing-library/react";
import { useReducer } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { CalibrationData, QuickStartConfig, RecoveryData, SessionRecord, SessionStatsForBadges } from "../api/types";
import { flowReducer, initialFlowState, sessionViewOf, type FlowState } from "../flow/phase";
import { installFakeBridge, type FakeBridge } from "../test/fakeBridge";
import { tearDownSessionTest } from "../test/sessionTeardown";
import { setPlatformReader } from "./platform";
import { useFocusSession } from "./useFocusSession";

const CALIBRATION = { date: "2025-03-04", calibrationScore: 80 } as CalibrationData;
const QUICK: QuickStartConfig = {
  mode: "Flow",
  durationMinutes: 25,
  whitelistedApps: ["code"],
  whitelistedDomains: ["github.com"],
  blockedApps: [],
  blockedDomains: [],
};
const RECORD: RecoveryData = {
  sessionId: "interrupted",
  startedAt: "2025-03-04T08:00:00.000Z",
  plannedDurationMinutes: 25,
  mode: "Flow",
  intention: null,
  elapsedSeconds: 600,
  bandwidthAtPause: 64,
  whitelistedApps: ["code"],
  whitelistedTabs: [],
};
const STARTED_EVENTS = [
  "telemetry:app-switch",
  "telemetry:non-whitelisted-app",
  "telemetry:tab-switch",
  "telemetry:non-whitelisted-domain",
  "telemetry:return-to-whitelisted",
  "telemetry:event",
];

let fake: FakeBridge;
let replies: Record<string, (args: unknown) => Promise<unknown>>;
/** Commands and subscription changes in the order the back end sees them. */
let traffic: string[];
let errors: ReturnType<typeof vi.spyOn>;

beforeEach(() => {
  setPlatformReader(() => "linux");
  fake = installFakeBridge();
  traffic = [];
  let uuid = 0;
  replies = {
    generate_uuid: () => Promise.resolve(`id-${++uuid}`),
    get_badges: () => Promise.resolve([]),
    get_streaks: () => Promise.resolve([]),
    evaluate_badges_for_session: () => Promise.resolve({ unlocked: [], progressUpdates: [], streakUpdates: [] }),
  };
  fake.invoke.mockImplementation((cmd, args) => {
    traffic.push(cmd);
    return (replies[cmd] ?? (() => Promise.resolve(null)))(args);
  });
  const bridge = window.tarnwell!;
  const listen = bridge.listen;
  bridge.listen = async (name, handler) => {
    const unlisten = await listen(name, handler);
    traffic.push(`listen ${name}`);
    return () => {
      traffic.push(`unlisten ${name}`);
      unlisten();
    };
  };
  vi.spyOn(console, "log").mockImplementation(() => {});
  vi.spyOn(console, "warn").mockImplementation(() => {});
  errors = vi.spyOn(console, "error").mockImplementation(() => {});
});
afterEach(tearDownSessionTest);

// Mounted and settled: what the badge hook loads by itself is not in the traffic.
async function mount(flow: Partial<FlowState> = {}) {
  const start: FlowState = { ...initialFlowState, phase: "idle", calibration: CALIBRATION, openPanel: "quickStart", ...flow };
  const h = renderHook(() => {
    const [state, dispatch] = useReducer(flowReducer, start);
    return { state, session: useFocusSession({ flow: sessionViewOf(state), send: dispatch }) };
  });
  await act(async () => {});
  traffic = [];
  return h;
}
type Harness = Awaited<ReturnType<typeof mount>>;

async function started(config = QUICK, flow: Partial<FlowState> = {}) {
  const h = await mount(flow);
  await act(() => h.result.current.session.startSession("quickStart", config));
  traffic = [];
  return h;
}
const savedRecords = () =>
  fake.invoke.mock.calls.filter(([cmd]) => cmd === "save_session").map(([, a]) => (a as { session: SessionRecord }).session);
const emit = (name: string, appName: string) =>
  act(() => fake.emit(name, { eventType: "non_whitelisted_app", appInfo: { appName, bundleId: null, windowTitle: null, activeSince: 0 }, browserTab: null }));
const badgeFigures = () =>
  (fake.invoke.mock.calls.find(([cmd]) => cmd === "evaluate_badges_for_session")![1] as { stats: SessionStatsForBadges }).stats;
/** A reply that waits until the test lets it go. */
function held() {
  let release!: () => void;
  const reply = new Promise<null>((resolve) => (release = () => resolve(null)));
  return { reply: () => reply, release };
}

describe("starting", () => {
  it("stores the session, subscribes, then starts the monitor under the new id", async () => {
    const h = await mount();
    await act(() => h.result.current.session.startSession("quickStart", QUICK));
    expect(traffic).toEqual([
      "generate_uuid",
      "save_session",
      ...STARTED_EVENTS.map((name) => `listen ${name}`),
      "start_telemetry_monitor",
    ]);
    expect(fake.invoke).toHaveBeenCalledWith("start_telemetry_monitor", {
      sessionId: "id-1",
      whitelistedApps: ["code"],
      whitelistedDomains: ["github.com"],
    });
    expect([h.result.current.state.phase, h.result.current.state.openPanel]).toEqual(["session", null]);
    expect(h.result.current.session.sessionApps).toEqual(["code"]);
  });

  it("ignores a second start while the first waits for its record", async () => {
    const h = await mount();
    await act(async () => {
      const first = h.result.current.session.startSession("quickStart", QUICK);
      void h.result.current.session.startSession("quickStart", QUICK);
      await first;
    });
    expect(traffic.filter((cmd) => cmd === "generate_uuid")).toHaveLength(1);
    expect(fake.subscribed).toHaveLength(6);
  });

  it("a failed start changes nothing and leaves the starting panel open", async () => {
    replies.save_session = () => Promise.reject("disk full");
    const h = await mount();
    await act(() => h.result.current.session.startSession("quickStart", QUICK));
    expect(errors).toHaveBeenCalledWith("Failed to start Quick Start session:", "disk full");
    expect([h.result.current.state.phase, h.result.current.state.openPanel]).toEqual(["idle", "quickStart"]);
    expect(traffic).not.toContain("start_telemetry_monitor");
  });

  it("a monitor that fails to start leaves the session running", async () => {
    replies.start_telemetry_monitor = () => Promise.reject("no display");
    const h = await started();
    expect(errors).toHaveBeenCalledWith("[Telemetry] Failed to start monitor:", "no display");
    expect(h.result.current.state.phase).toBe("session");
  });

  it("a distraction off the list in Flow opens a delay gate with the offense", async () => {
    const h = await started();
    await emit("telemetry:non-whitelisted-app", "twitter");
    await emit("telemetry:non-whitelisted-app", "twitter");
    expect(h.result.current.state.delayGate).toMatchObject({ isOpen: true, triggerName: "twitter", offenseNumber: 2, delaySeconds: 15 });
    expect(h.result.current.session.stats.stats.offenseCount).toBe(2);
  });
});

describe("ending", () => {
  const END = [
    "stop_telemetry_monitor",
    ...STARTED_EVENTS.map((name) => `unlisten ${name}`),
    "save_telemetry_stats",
    "save_session",
    "clear_recovery_data",
    "evaluate_badges_for_session",
    "get_badges",
    "get_streaks",
    "check_streak_at_risk",
  ];

  it("stops the monitor, stores the totals and the outcome, evaluates the badges and opens the summary", async () => {
    const h = await started();
    await act(() => h.result.current.session.handleEndSessionConfirm("pulled_away", "Person / meeting"));
    expect(traffic).toEqual(END);
    expect(savedRecords().at(-1)).toMatchObject({ endReason: "pulled_away", endSubReason: "Person / meeting" });
    const { stats } = fake.invoke.mock.calls.find(([cmd]) => cmd === "evaluate_badges_for_session")![1] as { stats: object };
    expect(stats).toMatchObject({ sessionId: "id-1", mode: "Flow", completed: false, quitEarly: true, finalBandwidth: 80 });
    expect([h.result.current.state.phase, h.result.current.state.openPanel]).toEqual(["post-session", "postSessionSummary"]);
    expect(h.result.current.state.sessionEnding).toBe(false);
  });

  it("the badge figures carry the minutes the session ran", async () => {
    vi.useFakeTimers();
    const h = await started();
    await act(() => vi.advanceTimersByTimeAsync(3 * 60_000));
    await act(() => h.result.current.session.handleEndSessionConfirm("mission_complete"));
    expect(savedRecords().at(-1)).toMatchObject({ actualDurationMinutes: 3 });
    expect(badgeFigures()).toMatchObject({ durationMinutes: 3, mode: "Flow" });
  });

  it("once the badges are evaluated, asks again whether the streak is at risk and shows the answer", async () => {
    replies.check_streak_at_risk = () => Promise.resolve(false);
    const h = await started(QUICK, { streakAtRisk: true });
    await act(() => h.result.current.session.handleEndSessionConfirm("mission_complete"));
    expect(h.result.current.state.streakAtRisk).toBe(false);
  });

  it("the flow celebration's five minutes are no extension the session survived", async () => {
    vi.useFakeTimers();
    const h = await started(QUICK, { calibration: { ...CALIBRATION, calibrationScore: 95 } });
    await act(() => vi.advanceTimersByTimeAsync(12 * 60_000 + 1000));
    expect(h.result.current.session.timer.extensionMinutes).toBe(5);
    await act(() => h.result.current.session.handleEndSessionConfirm("mission_complete"));
    expect(badgeFigures().extensionsSurvived).toBe(0);
  });

  it("unlocked badges wait as notifications; ids without a definition are dropped", async () => {
    replies.evaluate_badges_for_session = () =>
      Promise.resolve({ unlocked: [{ badgeId: "no_such_badge" }, { badgeId: "first_blood" }], progressUpdates: [], streakUpdates: [] });
    const h = await started();
    await act(() => h.result.current.session.handleEndSessionConfirm("mission_complete"));
    expect(h.result.current.state.newlyUnlockedBadges.map((b) => b.id)).toEqual(["first_blood"]);
  });

  it("a failed evaluation still opens the summary", async () => {
    replies.evaluate_badges_for_session = () => Promise.reject("locked");
    const h = await started();
    await act(() => h.result.current.session.handleEndSessionConfirm("mission_complete"));
    expect(errors).toHaveBeenCalledWith("[Badges] Evaluation failed:", "locked");
    expect(h.result.current.state.phase).toBe("post-session");
  });

  it("runs once: a second end while the first runs, or after it, does nothing", async () => {
    const h = await started();
    await act(async () => {
      const first = h.result.current.session.handleEndSessionConfirm("mission_complete");
      void h.result.current.session.quickExit();
      await first;
    });
    await act(() => h.result.current.session.handleEndSessionConfirm("mission_complete"));
    expect(traffic.filter((cmd) => cmd === "stop_telemetry_monitor")).toHaveLength(1);
    expect(h.result.current.state.phase).toBe("post-session");
  });

  it.each([
    ["save_session", "a failed store"],
    ["clear_recovery_data", "a failed clear"],
  ])("after %s (%s) the session runs on, counting again, and can be ended again", async (cmd) => {
    const h = await started();
    replies[cmd] = () => Promise.reject("disk full");
    await act(() => h.result.current.session.handleEndSessionConfirm("mission_complete"));
    expect(traffic).not.toContain("evaluate_badges_for_session");
    expect([h.result.current.state.phase, h.result.current.state.sessionEnding]).toEqual(["session", false]);
    act(() => h.result.current.session.stats.recordBonus(3));
    expect(h.result.current.session.stats.stats.totalBonusPoints).toBe(3);
    delete replies[cmd];
    traffic = [];
    await act(() => h.result.current.session.handleEndSessionConfirm("mission_complete"));
    expect(traffic).toContain("evaluate_badges_for_session");
    expect(h.result.current.state.phase).toBe("post-session");
  });

  it("a failed stop is logged and the end goes on", async () => {
    replies.stop_telemetry_monitor = () => Promise.reject("busy");
    const h = await started();
    await act(() => h.result.current.session.handleEndSessionConfirm("mission_complete"));
    expect(errors).toHaveBeenCalledWith("[Telemetry] Failed to stop monitor:", "busy");
    expect(traffic.some((t) => t.startsWith("unlisten"))).toBe(false);
    expect(h.result.current.state.phase).toBe("post-session");
  });

  it("Quick Exit stores the record as stopped early and returns to idle, with no totals and no badges", async () => {
    const h = await started();
    await act(() => h.result.current.session.quickExit());
    expect(traffic).toEqual([
      "stop_telemetry_monitor",
      ...STARTED_EVENTS.map((name) => `unlisten ${name}`),
      "save_session",
      "clear_recovery_data",
    ]);
    expect(savedRecords().at(-1)).toMatchObject({ endReason: "stopping_early", endSubReason: "Quick exit" });
    expect([h.result.current.state.phase, h.result.current.state.openPanel]).toEqual(["idle", null]);
  });

  it.each([
    ["the end sequence", (h: Harness) => h.result.current.session.handleEndSessionConfirm("mission_complete")],
    ["Quick Exit", (h: Harness) => h.result.current.session.quickExit()],
  ])("%s closes an open delay gate and prompt, recording no outcome for them", async (_, end) => {
    const h = await started();
    await emit("telemetry:non-whitelisted-app", "twitter");
    const flow = h.result.current.state;
    expect(flow.delayGate.isOpen).toBe(true);
    await act(() => end(h));
    expect([h.result.current.state.delayGate.isOpen, h.result.current.state.blockScreen.isOpen, h.result.current.state.prompt.isOpen]).toEqual([false, false, false]);
    expect(h.result.current.session.stats.stats.interventionCount).toBe(0);
  });
});

describe("once the end has begun, the session's events open nothing", () => {
  it("a score that crosses the friction line while the monitor stops opens no prompt", async () => {
    vi.useFakeTimers();
    const stop = held();
    replies.stop_telemetry_monitor = stop.reply;
    const h = await started(QUICK, { calibration: { ...CALIBRATION, calibrationScore: 60 } });
    let end!: Promise<void>;
    act(() => void (end = h.result.current.session.handleEndSessionConfirm("mission_complete")));
    // The first tick's drain takes the score from 60 to just under it.
    await act(() => vi.advanceTimersByTimeAsync(1500));
    stop.release();
    await act(() => end);
    expect([h.result.current.state.phase, h.result.current.state.prompt.isOpen]).toEqual(["post-session", false]);
  });

  it("flow achieved while the monitor stops neither celebrates nor lengthens the session", async () => {
    vi.useFakeTimers();
    const stop = held();
    replies.stop_telemetry_monitor = stop.reply;
    const h = await started(QUICK, { calibration: { ...CALIBRATION, calibrationScore: 95 } });
    await act(() => vi.advanceTimersByTimeAsync(12 * 60_000 - 2000));
    let end!: Promise<void>;
    act(() => void (end = h.result.current.session.handleEndSessionConfirm("mission_complete")));
    await act(() => vi.advanceTimersByTimeAsync(3000));
    stop.release();
    await act(() => end);
    const { state, session } = h.result.current;
    expect([state.phase, state.flowCelebrationOpen, session.timer.extensionMinutes]).toEqual(["post-session", false, 0]);
  });

  it("an overtime the clock raised just before the end began opens no end-session dialog", async () => {
    vi.useFakeTimers();
    const h = await started({ ...QUICK, durationMinutes: 1 });
    replies.save_session = () => Promise.reject("disk full");
    await act(() => vi.advanceTimersByTimeAsync(61_000));
    delete replies.save_session;
    await act(() => vi.advanceTimersByTimeAsync(297_000));
    // One timer at a time, up to the clock's overtime tick: its answer is queued, not yet run.
    for (let step = 0; step < 20 && !h.result.current.session.timer.isOvertime; step++) act(() => void vi.advanceTimersToNextTimer());
    expect(h.result.current.session.timer.isOvertime).toBe(true);
    await act(() => h.result.current.session.handleEndSessionConfirm("mission_complete"));
    await act(() => vi.advanceTimersByTimeAsync(1000));
    const { state } = h.result.current;
    expect([state.phase, state.endSessionDialogOpen]).toEqual(["post-session", false]);
  });

  it.each([
    ["the end sequence", "post-session", (h: Harness) => h.result.current.session.handleEndSessionConfirm("mission_complete")],
    ["Quick Exit", "idle", (h: Harness) => h.result.current.session.quickExit()],
  ])("after %s with a refused stop, a distracting switch changes nothing", async (_, phase, end) => {
    replies.stop_telemetry_monitor = () => Promise.reject("busy");
    const h = await started();
    await act(() => end(h));
    const score = h.result.current.session.engine.current;
    await emit("telemetry:non-whitelisted-app", "twitter");
    const { state, session } = h.result.current;
    expect([state.phase, state.delayGate.isOpen, session.engine.current]).toEqual([phase, false, score]);
  });
});

describe("the clock and the engine", () => {
  const SHORT = { ...QUICK, durationMinutes: 1 };

  it("time up ends the session as completed with perfect timing", async () => {
    vi.useFakeTimers();
    const h = await started(SHORT);
    await act(() => vi.advanceTimersByTimeAsync(61_000));
    expect(savedRecords().at(-1)).toMatchObject({ endReason: "mission_complete", endSubReason: "Perfect timing", actualDurationMinutes: 1 });
    expect(h.result.current.state.phase).toBe("post-session");
  });

  it("five minutes past a time-up whose end failed, the session pauses with the end-session dialog open", async () => {
    vi.useFakeTimers();
    const h = await started(SHORT);
    replies.save_session = () => Promise.reject("disk full");
    await act(() => vi.advanceTimersByTimeAsync(61_000));
    expect(h.result.current.state.phase).toBe("session");
    await act(() => vi.advanceTimersByTimeAsync(300_000));
    expect([h.result.current.state.phase, h.result.current.state.endSessionDialogOpen]).toEqual(["paused", true]);
  });

  it("a falling score raises the friction prompt", async () => {
    vi.useFakeTimers();
    const h = await started(QUICK, { calibration: { ...CALIBRATION, calibrationScore: 61 } });
    await act(() => vi.advanceTimersByTimeAsync(300_000));
    expect(h.result.current.state.prompt).toEqual({ isOpen: true, type: "friction" });
  });

  it("sustained flow shows the celebration for eight seconds and adds five minutes", async () => {
    vi.useFakeTimers();
    const h = await started(QUICK, { calibration: { ...CALIBRATION, calibrationScore: 95 } });
    const before = h.result.current.session.timer.timeRemaining;
    await act(() => vi.advanceTimersByTimeAsync(12 * 60_000 + 1000));
    expect(h.result.current.state.flowCelebrationOpen).toBe(true);
    expect(h.result.current.session.timer.timeRemaining).toBeGreaterThan(before - 12 * 60 + 4 * 60);
    expect(h.result.current.session.stats.stats.flowAchievedCount).toBe(1);
    await act(() => vi.advanceTimersByTimeAsync(8000));
    expect(h.result.current.state.flowCelebrationOpen).toBe(false);
  });
});

describe("resuming", () => {
  it("starts a new session from the record, clears it, listens four ways and loads the day's calibration", async () => {
    const h = await mount({ phase: "recovery", recovery: RECORD, calibration: null, openPanel: null });
    replies.load_calibration = () => Promise.resolve(CALIBRATION);
    await act(() => h.result.current.session.resume());
    expect(traffic.filter((t) => t !== "load_calibration")).toEqual([
      "generate_uuid",
      "save_session",
      "clear_recovery_data",
      "get_active_parking_lot_items",
      "listen telemetry:app-switch",
      "listen telemetry:tab-switch",
      "listen telemetry:non-whitelisted-domain",
      "listen telemetry:return-to-whitelisted",
      "start_telemetry_monitor",
    ]);
    expect(traffic).toContain("load_calibration");
    const { state, session } = h.result.current;
    expect([state.phase, state.recovery, state.calibration]).toEqual(["session", null, CALIBRATION]);
    expect(session.manager.sessionId).toBe("id-1");
    expect(session.engine.current).toBe(64);
    expect(session.timer.elapsedSeconds).toBe(600);
  });

  describe("a retry after a refused clear", () => {
    const resumeRefused = async () => {
      const h = await mount({ phase: "recovery", recovery: RECORD, calibration: null, openPanel: null });
      replies.clear_recovery_data = () => Promise.reject("database is locked");
      await act(() => h.result.current.session.resume());
      expect(errors).toHaveBeenCalledWith("[Recovery] Failed to resume session:", "database is locked");
      expect(h.result.current.state.phase).toBe("recovery");
      delete replies.clear_recovery_data;
      return h;
    };
    const backEndTraffic = () => traffic.filter((t) => !t.startsWith("listen") && t !== "load_calibration");

    it("stores the session again under the first attempt's id, then clears and goes on", async () => {
      const h = await resumeRefused();
      await act(() => h.result.current.session.resume());
      expect(backEndTraffic()).toEqual([
        "generate_uuid",
        "save_session",
        "clear_recovery_data",
        "save_session",
        "clear_recovery_data",
        "get_active_parking_lot_items",
        "start_telemetry_monitor",
      ]);
      expect(savedRecords().map((r) => r.sessionId)).toEqual(["id-1", "id-1"]);
      expect([h.result.current.state.phase, h.result.current.session.manager.sessionId]).toEqual(["session", "id-1"]);
      expect(fake.invoke).toHaveBeenCalledWith("start_telemetry_monitor", expect.objectContaining({ sessionId: "id-1" }));
    });

    it("a refused store stops it before the clear and keeps the recovery; the next goes through", async () => {
      const h = await resumeRefused();
      replies.save_session = () => Promise.reject("disk full");
      traffic = [];
      await act(() => h.result.current.session.resume());
      expect(backEndTraffic()).toEqual(["save_session"]);
      expect(errors).toHaveBeenCalledWith("[Recovery] Failed to resume session:", "disk full");
      expect(h.result.current.state.phase).toBe("recovery");

      delete replies.save_session;
      traffic = [];
      await act(() => h.result.current.session.resume());
      expect(backEndTraffic()).toEqual(["save_session", "clear_recovery_data", "get_active_parking_lot_items", "start_telemetry_monitor"]);
      expect(new Set(savedRecords().map((r) => r.sessionId))).toEqual(new Set(["id-1"]));
      expect(h.result.current.state.phase).toBe("session");
    });

    it("counts no minute spent on the recovery dialog: its clock, start and timeline begin at the retry", async () => {
      vi.useFakeTimers();
      vi.setSystemTime(new Date("2025-03-04T09:00:00.000Z"));
      // Ten minutes before the crash, twenty on the dialog, one of work.
      const h = await resumeRefused();
      await act(() => vi.advanceTimersByTimeAsync(20 * 60_000));
      await act(() => h.result.current.session.resume());
      await act(() => vi.advanceTimersByTimeAsync(60_000));
      await act(() => h.result.current.session.handleEndSessionConfirm("stopping_early", "Energy dropped"));
      expect(savedRecords().at(-1)).toMatchObject({
        sessionId: "id-1",
        startedAt: "2025-03-04T09:20:00.000Z",
        actualDurationMinutes: 11,
        timelineBlocks: [
          { start: 0, end: 10, state: "working" },
          { start: 10, end: 11, state: "working" },
        ],
      });
      expect(badgeFigures().durationMinutes).toBe(11);
    });
  });

  it("a distraction costs points but opens no gate", async () => {
    const h = await mount({ phase: "recovery", recovery: RECORD, calibration: null, openPanel: null });
    await act(() => h.result.current.session.resume());
    await emit("telemetry:app-switch", "twitter");
    expect(h.result.current.session.engine.current).toBeLessThan(64);
    expect(h.result.current.state.delayGate.isOpen).toBe(false);
  });

  it("counts the minutes before the interruption in its outcome", async () => {
    const h = await mount({ phase: "recovery", recovery: RECORD, calibration: null, openPanel: null });
    await act(() => h.result.current.session.resume());
    await act(() => h.result.current.session.handleEndSessionConfirm("stopping_early", "Energy dropped"));
    expect(savedRecords().at(-1)).toMatchObject({ sessionId: "id-1", actualDurationMinutes: 10, victoryLevel: "Missed" });
    expect(badgeFigures().durationMinutes).toBe(10);
  });

  it("does nothing without a record", async () => {
    const h = await mount();
    await act(() => h.result.current.session.resume());
    expect(traffic).toEqual([]);
  });
});
