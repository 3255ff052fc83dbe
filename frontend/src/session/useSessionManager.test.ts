// The session record from start to end: stored records, outcome table, running lists, resumed sessions.
import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { backendApi } from "../api/backendApi";
import type { EndReason, SessionMode, SessionRecord } from "../api/types";
import { timelineSegments } from "../panels/summary/summary";
import type { SessionStartConfig } from "./sessionRecord";
import { useSessionManager } from "./useSessionManager";
import { useSessionTimer } from "./useSessionTimer";

vi.mock("../api/backendApi", () => ({
  backendApi: {
    generateUuid: vi.fn(),
    saveSession: vi.fn(),
    clearRecoveryData: vi.fn(),
    saveRecoveryData: vi.fn(),
  },
}));
const api = vi.mocked(backendApi);

const SESSION_KEYS = [
  "sessionId", "startedAt", "endedAt", "plannedDurationMinutes", "actualDurationMinutes", "mode",
  "intention", "victoryLevel", "flowEfficiency", "longestStreakMinutes", "distractionAttempts",
  "interventionsUsed", "endReason", "endSubReason", "timelineBlocks", "distractionEvents",
  "interventionEvents", "whitelistedApps", "whitelistedTabs",
];
const START = new Date("2025-01-31T09:05:00.000Z");
const ID = "3f2b8c1e-9a4d-4e5f-8b6a-1c2d3e4f5a6b";

let warn: ReturnType<typeof vi.spyOn>;
let calls: string[];
beforeEach(() => {
  vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout", "setInterval", "clearInterval", "Date"] });
  vi.setSystemTime(START);
  vi.spyOn(console, "log").mockImplementation(() => {});
  warn = vi.spyOn(console, "warn").mockImplementation(() => {});
  vi.spyOn(console, "error").mockImplementation(() => {});
  calls = [];
  api.generateUuid.mockReset().mockImplementation(async () => (calls.push("generate_uuid"), ID));
  api.saveSession.mockReset().mockImplementation(async () => (calls.push("save_session"), null));
  api.clearRecoveryData.mockReset().mockImplementation(async () => (calls.push("clear_recovery_data"), null));
  api.saveRecoveryData.mockReset().mockImplementation(async () => (calls.push("save_recovery_data"), null));
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

const config = (patch: Partial<SessionStartConfig> = {}): SessionStartConfig => ({
  mode: "Flow",
  durationMinutes: 25,
  intention: "Write the parser",
  whitelistedApps: ["Code", "Slack"],
  whitelistedTabs: ["github.com"],
  ...patch,
});

const minutes = (n: number) => act(() => void vi.advanceTimersByTime(n * 60_000));

async function started(patch: Partial<SessionStartConfig> = {}) {
  const hook = renderHook(() => useSessionManager());
  await act(() => hook.result.current.startSession(config(patch)));
  return hook;
}

async function end(hook: { result: { current: ReturnType<typeof useSessionManager> } }, reason: EndReason, sub?: string) {
  let record: SessionRecord | null = null;
  await act(async () => {
    record = await hook.result.current.endSession(reason, sub);
  });
  return record as SessionRecord | null;
}

describe("startSession", () => {
  it("takes an id, stores the initial record and reports the session running", async () => {
    const hook = renderHook(() => useSessionManager());
    let id = "";
    await act(async () => {
      id = await hook.result.current.startSession(config({ intention: "" }));
    });

    expect(id).toBe(ID);
    expect(calls).toEqual(["generate_uuid", "save_session"]);
    const record = api.saveSession.mock.calls[0][0];
    expect(Object.keys(record)).toEqual(SESSION_KEYS);
    expect(record).toEqual({
      sessionId: ID,
      startedAt: "2025-01-31T09:05:00.000Z",
      endedAt: null,
      plannedDurationMinutes: 25,
      actualDurationMinutes: null,
      mode: "Flow",
      intention: null,
      victoryLevel: null,
      flowEfficiency: null,
      longestStreakMinutes: 0,
      distractionAttempts: 0,
      interventionsUsed: 0,
      endReason: null,
      endSubReason: null,
      timelineBlocks: [],
      distractionEvents: [],
      interventionEvents: [],
      whitelistedApps: [
        { appName: "Code", purpose: null },
        { appName: "Slack", purpose: null },
      ],
      whitelistedTabs: [{ url: "github.com", title: "", purpose: null }],
    });
    expect(hook.result.current).toMatchObject({
      currentSession: record,
      sessionId: ID,
      isSessionActive: true,
      isSessionPaused: false,
      sessionStartTime: START.getTime(),
    });
  });

  it("a failed id changes nothing; a failed save leaves the session running in memory", async () => {
    const hook = renderHook(() => useSessionManager());
    api.generateUuid.mockRejectedValueOnce("entropy unavailable");
    await expect(act(() => hook.result.current.startSession(config()))).rejects.toBe("entropy unavailable");
    expect(hook.result.current.isSessionActive).toBe(false);

    api.saveSession.mockRejectedValueOnce("Failed to save session: disk full");
    let rejection: unknown;
    await act(() => hook.result.current.startSession(config()).catch((e: unknown) => void (rejection = e)));
    expect(rejection).toBe("Failed to save session: disk full");
    expect(hook.result.current.isSessionActive).toBe(true);
    expect(hook.result.current.sessionId).toBe(ID);
  });
});

describe("endSession", () => {
  it.each<[string, SessionMode, number, number, EndReason, string, number]>([
    ["20 of 25 minutes", "Flow", 25, 20, "stopping_early", "Good", 0.8],
    ["15 of 25 minutes", "Flow", 25, 15, "stopping_early", "Minimum", 0.6],
    ["14 of 25 minutes", "Flow", 25, 14, "stopping_early", "Missed", 0.56],
    ["the full time, pulled away", "Zen", 25, 25, "pulled_away", "Missed", 1],
    ["35 minutes of an extended 30", "Legend", 30, 35, "mission_complete", "Legend", 35 / 30],
  ])("%s: %s", async (_case, mode, planned, after, reason, victory) => {
    const hook = await started({ mode, durationMinutes: planned });
    minutes(after);
    const record = await end(hook, reason, "Perfect timing");
    expect(record).toMatchObject({
      actualDurationMinutes: after,
      victoryLevel: victory,
      endReason: reason,
      endSubReason: "Perfect timing",
      endedAt: new Date(START.getTime() + after * 60_000).toISOString(),
    });
  });

  it("within the first minute: 0 minutes, no efficiency, missed", async () => {
    const hook = await started();
    act(() => void vi.advanceTimersByTime(59_999));
    const record = await end(hook, "mission_complete");
    expect(record).toMatchObject({
      actualDurationMinutes: 0,
      flowEfficiency: 0,
      victoryLevel: "Missed",
      endSubReason: null,
    });
  });

  it("stores the whole timeline and every event, then clears the recovery row", async () => {
    const hook = await started();
    // The end is called through a function taken at the start: it still sees every later event.
    const endLater = hook.result.current.endSession;
    const m = () => hook.result.current;

    minutes(10);
    act(() => m().setInFlowState(true));
    minutes(12);
    act(() => {
      m().recordDistraction("social media");
      m().addTimelineBlock("distracted");
      m().recordIntervention("delay_gate");
    });
    act(() => void vi.advanceTimersByTime(30_000));
    act(() => m().recordDistraction("entertainment"));
    act(() => void vi.advanceTimersByTime(30_000));
    act(() => m().setInFlowState(false));
    minutes(2);

    calls = [];
    let record: SessionRecord | null = null;
    await act(async () => {
      record = await endLater("stopping_early");
    });
    expect(calls).toEqual(["save_session", "clear_recovery_data"]);
    expect(api.saveSession).toHaveBeenLastCalledWith(record);
    expect(Object.keys(record!)).toEqual(SESSION_KEYS);
    expect(record).toMatchObject({
      actualDurationMinutes: 25,
      victoryLevel: "Legend",
      flowEfficiency: 48,
      longestStreakMinutes: 22,
      distractionAttempts: 2,
      interventionsUsed: 1,
      timelineBlocks: [
        { start: 0, end: 10, state: "working" },
        { start: 10, end: 22, state: "flow" },
        { start: 22, end: 23, state: "distracted" },
        { start: 23, end: 25, state: "working" },
      ],
      distractionEvents: [
        { timestamp: 22 * 60_000, type: "social media" },
        { timestamp: 22 * 60_000 + 30_000, type: "entertainment" },
      ],
      interventionEvents: [{ timestamp: 22 * 60_000, type: "delay_gate" }],
      whitelistedApps: [
        { appName: "Code", purpose: null },
        { appName: "Slack", purpose: null },
      ],
    });
    expect(m()).toMatchObject({ currentSession: record, isSessionActive: false, sessionId: ID });
    expect(m().getLongestStreak()).toBe(22);
  });

  it("ends only once: a second end returns nothing and stores nothing", async () => {
    const hook = await started();
    minutes(25);
    await end(hook, "mission_complete", "Perfect timing");
    calls = [];
    expect(await end(hook, "stopping_early")).toBeNull();
    expect(calls).toEqual([]);
    expect(warn).toHaveBeenCalledWith("[SessionManager] No active session to end");
    expect(hook.result.current.currentSession?.endReason).toBe("mission_complete");
  });

  it("without a session returns nothing", async () => {
    const hook = renderHook(() => useSessionManager());
    expect(await end(hook, "mission_complete")).toBeNull();
    expect(calls).toEqual([]);
  });

  it.each(["save_session", "clear_recovery_data"])(
    "a failed %s rejects and leaves the session running, to be ended again",
    async (failing) => {
      const hook = await started();
      minutes(20);
      const mock = failing === "save_session" ? api.saveSession : api.clearRecoveryData;
      mock.mockRejectedValueOnce("database is locked");
      await expect(act(() => hook.result.current.endSession("stopping_early"))).rejects.toBe(
        "database is locked",
      );
      expect(hook.result.current.isSessionActive).toBe(true);
      expect(hook.result.current.currentSession?.endedAt).toBeNull();
      expect((await end(hook, "stopping_early"))?.victoryLevel).toBe("Good");
    },
  );

  it("counts a pause in the session's minutes", async () => {
    const hook = await started({ durationMinutes: 25 });
    minutes(10);
    await act(() => hook.result.current.pauseSession());
    expect(hook.result.current.isSessionPaused).toBe(true);
    minutes(10);
    await act(() => hook.result.current.resumeSession());
    expect(hook.result.current.isSessionPaused).toBe(false);
    minutes(15);
    const record = await end(hook, "mission_complete");
    expect(record).toMatchObject({ actualDurationMinutes: 35, victoryLevel: "Legend" });
    expect(hook.result.current.isSessionPaused).toBe(false);
  });
});

describe("the running lists", () => {
  it("ignores a change to the current state and keeps a zero-length block within a minute", async () => {
    const hook = await started();
    minutes(3);
    act(() => {
      hook.result.current.addTimelineBlock("working");
      hook.result.current.addTimelineBlock("reset");
      hook.result.current.addTimelineBlock("working");
    });
    minutes(2);
    const record = await end(hook, "stopping_early");
    expect(record?.timelineBlocks).toEqual([
      { start: 0, end: 3, state: "working" },
      { start: 3, end: 3, state: "reset" },
      { start: 3, end: 5, state: "working" },
    ]);
  });

  it("records nothing before any session", () => {
    const hook = renderHook(() => useSessionManager());
    act(() => {
      hook.result.current.recordDistraction("gaming");
      hook.result.current.recordIntervention("block_screen");
      hook.result.current.addTimelineBlock("distracted");
    });
    expect(hook.result.current.getElapsedMinutes()).toBe(0);
    expect(hook.result.current.getLongestStreak()).toBe(0);
  });

  it("a new session starts with empty lists", async () => {
    const hook = await started();
    act(() => hook.result.current.recordDistraction("gaming"));
    minutes(5);
    await end(hook, "stopping_early");
    await act(() => hook.result.current.startSession(config()));
    minutes(5);
    const record = await end(hook, "stopping_early");
    expect(record?.distractionEvents).toEqual([]);
    expect(record?.timelineBlocks).toEqual([{ start: 0, end: 5, state: "working" }]);
  });
});

describe("a resumed session", () => {
  it("counts the minutes before the interruption in its clock and outcome", async () => {
    const hook = await started({ durationMinutes: 60, initialElapsedSeconds: 2400 });
    expect(hook.result.current.getElapsedMinutes()).toBe(40);
    minutes(5);
    act(() => hook.result.current.recordDistraction("gaming"));
    minutes(15);
    const record = await end(hook, "mission_complete", "Perfect timing");
    expect(record).toMatchObject({
      startedAt: START.toISOString(),
      actualDurationMinutes: 60,
      victoryLevel: "Legend",
      distractionEvents: [{ timestamp: 45 * 60_000, type: "gaming" }],
      // The minutes before the interruption were stored as a count only: one working block.
      timelineBlocks: [
        { start: 0, end: 40, state: "working" },
        { start: 40, end: 60, state: "working" },
      ],
      longestStreakMinutes: 60,
    });
  });

  // The summary's bar is the outcome's minutes; the timeline has to fill it.
  it.each([
    ["40 minutes", 2400, [{ start: 0, end: 40, state: "working" }, { start: 40, end: 45, state: "working" }]],
    ["under a minute", 30, [{ start: 0, end: 5, state: "working" }]],
  ])("with %s before the interruption, its timeline covers every minute of its outcome", async (_, seconds, blocks) => {
    const hook = await started({ initialElapsedSeconds: seconds });
    minutes(5);
    const record = (await end(hook, "stopping_early"))!;
    expect(record.timelineBlocks).toEqual(blocks);
    const widths = timelineSegments(record).map((segment) => segment.widthPercent);
    expect(widths.reduce((sum, width) => sum + width, 0)).toBeCloseTo(100);
  });

  it("ends at its time-up with the full plan when manager and clock run together", async () => {
    // What the App does on resume: a new session whose clock continues from the stored seconds.
    const hook = renderHook(() => {
      const manager = useSessionManager();
      const timer = useSessionTimer({
        isActive: manager.isSessionActive,
        isPaused: false,
        plannedDurationMinutes: 60,
        sessionId: manager.sessionId ?? "",
        sessionStartedAt: manager.currentSession?.startedAt ?? "",
        mode: "Flow",
        intention: null,
        currentBandwidth: 70,
        whitelistedApps: [],
        whitelistedTabs: [],
        initialElapsedSeconds: 2400,
        onTimeUp: () => void manager.endSession("mission_complete", "Perfect timing"),
      });
      return { manager, timer };
    });
    await act(() =>
      hook.result.current.manager.startSession(config({ durationMinutes: 60, initialElapsedSeconds: 2400 })),
    );
    for (let s = 0; s < 1200; s++) {
      await act(async () => {
        await vi.advanceTimersByTimeAsync(1000);
      });
    }
    // The time-up runs as its own task just after the last tick, then stores the record.
    await act(async () => {
      await vi.advanceTimersByTimeAsync(1);
    });
    const record = hook.result.current.manager.currentSession;
    expect(hook.result.current.timer.elapsedSeconds).toBe(3600);
    expect(record).toMatchObject({
      actualDurationMinutes: 60,
      victoryLevel: "Legend",
      endReason: "mission_complete",
      endSubReason: "Perfect timing",
    });
  });
});
