// The session clock: time-up, overtime, extensions, and when recovery snapshots are saved.
import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { backendApi } from "../api/backendApi";
import type { RecoveryData } from "../api/types";
import { useSessionTimer, type SessionTimerInputs } from "./useSessionTimer";

vi.mock("../api/backendApi", () => ({ backendApi: { saveRecoveryData: vi.fn() } }));
const api = vi.mocked(backendApi);

const RECOVERY_KEYS = [
  "sessionId", "startedAt", "plannedDurationMinutes", "mode", "intention", "elapsedSeconds",
  "bandwidthAtPause", "whitelistedApps", "whitelistedTabs",
];

let log: ReturnType<typeof vi.spyOn>;
let error: ReturnType<typeof vi.spyOn>;
beforeEach(() => {
  vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout", "setInterval", "clearInterval", "Date"] });
  vi.setSystemTime(new Date("2025-01-31T09:05:00.000Z"));
  log = vi.spyOn(console, "log").mockImplementation(() => {});
  error = vi.spyOn(console, "error").mockImplementation(() => {});
  api.saveRecoveryData.mockReset().mockResolvedValue(null);
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

const APPS = ["Code", "Slack"];
const TABS = ["github.com"];

function clock(patch: Partial<SessionTimerInputs> = {}) {
  const callbacks = { onTimeUp: vi.fn(), onOvertime: vi.fn() };
  let props: SessionTimerInputs = {
    isActive: true,
    isPaused: false,
    plannedDurationMinutes: 25,
    sessionId: "s1",
    sessionStartedAt: "2025-01-31T09:05:00.000Z",
    mode: "Flow",
    intention: "Write the parser",
    currentBandwidth: 72,
    whitelistedApps: APPS,
    whitelistedTabs: TABS,
    ...callbacks,
    ...patch,
  };
  const hook = renderHook((p: SessionTimerInputs) => useSessionTimer(p), { initialProps: props });
  return {
    timer: () => hook.result.current,
    set(next: Partial<SessionTimerInputs>) {
      props = { ...props, ...next };
      hook.rerender(props);
    },
    // The page renders between ticks; so does this. A callback set inside a
    // tick fires a millisecond after it, hence the final millisecond.
    seconds(n: number) {
      for (let i = 0; i < n; i++) act(() => void vi.advanceTimersByTime(1000));
      act(() => void vi.advanceTimersByTime(1));
    },
    ...callbacks,
  };
}

const snapshots = () => api.saveRecoveryData.mock.calls.map(([data]) => data as RecoveryData);

describe("time-up and overtime", () => {
  it("a 25-minute session is up at 1500 s, an extension moves that to 1800 s, overtime 300 s later", () => {
    const c = clock();
    c.seconds(1400);
    act(() => c.timer().extendSession(5));
    expect(log).toHaveBeenCalledWith("[Session] Extended by 5 minutes (total extensions: 5 min)");
    c.seconds(100);
    expect(c.onTimeUp).not.toHaveBeenCalled();
    expect(c.timer().timeRemaining).toBe(300);

    c.seconds(299);
    expect(c.onTimeUp).not.toHaveBeenCalled();
    c.seconds(1);
    expect(c.onTimeUp).toHaveBeenCalledOnce();
    expect(c.timer()).toMatchObject({ elapsedSeconds: 1800, timeRemaining: 0, isOvertime: false });

    c.seconds(299);
    expect(c.onOvertime).not.toHaveBeenCalled();
    c.seconds(1);
    expect(c.onOvertime).toHaveBeenCalledOnce();
    expect(c.timer()).toMatchObject({ isOvertime: true, overtimeSeconds: 300, extensionMinutes: 5 });
    c.seconds(600);
    expect(c.onTimeUp).toHaveBeenCalledOnce();
    expect(c.onOvertime).toHaveBeenCalledOnce();
  });

  it("an extension after the time-up raises it again at the new total", () => {
    const c = clock({ plannedDurationMinutes: 1 });
    c.seconds(60);
    expect(c.onTimeUp).toHaveBeenCalledOnce();
    act(() => c.timer().extendSession(5));
    expect(c.timer().timeRemaining).toBe(300);
    c.seconds(300);
    expect(c.onTimeUp).toHaveBeenCalledTimes(2);
  });

  it("raises its callbacks after the tick, as their own task", () => {
    const c = clock({ plannedDurationMinutes: 1, initialElapsedSeconds: 59 });
    act(() => void vi.advanceTimersToNextTimer());
    expect(c.timer().elapsedSeconds).toBe(60);
    expect(c.onTimeUp).not.toHaveBeenCalled();
    act(() => void vi.advanceTimersToNextTimer());
    expect(c.onTimeUp).toHaveBeenCalledOnce();
  });

  it("does not tick while paused, idle or ending, and goes on where it stopped", () => {
    const c = clock();
    c.seconds(10);
    c.set({ isActive: false, isPaused: true });
    c.seconds(100);
    c.set({ isActive: false, isPaused: false });
    c.seconds(100);
    expect(c.timer().elapsedSeconds).toBe(10);
    c.set({ isActive: true });
    c.seconds(5);
    expect(c.timer().elapsedSeconds).toBe(15);
  });

  it("a new session restarts the clock; an ended one keeps its seconds until then", () => {
    const c = clock({ plannedDurationMinutes: 1 });
    c.seconds(70);
    act(() => c.timer().extendSession(5));
    c.set({ isActive: false });
    expect(c.timer().elapsedSeconds).toBe(70);
    c.set({ sessionId: "s2", isActive: true });
    expect(c.timer()).toMatchObject({ elapsedSeconds: 0, extensionMinutes: 0, isOvertime: false });
    c.seconds(60);
    expect(c.onTimeUp).toHaveBeenCalledTimes(2);
  });
});

describe("recovery snapshots", () => {
  it("are saved every 30 running seconds in the stored form", async () => {
    const c = clock();
    c.seconds(29);
    expect(api.saveRecoveryData).not.toHaveBeenCalled();
    c.seconds(1);
    await act(async () => {});
    expect(snapshots()).toHaveLength(1);
    const [first] = snapshots();
    expect(Object.keys(first)).toEqual(RECOVERY_KEYS);
    expect(first).toEqual({
      sessionId: "s1",
      startedAt: "2025-01-31T09:05:00.000Z",
      plannedDurationMinutes: 25,
      mode: "Flow",
      intention: "Write the parser",
      elapsedSeconds: 30,
      bandwidthAtPause: 72,
      whitelistedApps: ["Code", "Slack"],
      whitelistedTabs: ["github.com"],
    });
    expect(log).toHaveBeenCalledWith("[Timer] Recovery data saved at", 30, "seconds");

    act(() => c.timer().extendSession(5));
    c.seconds(30);
    expect(snapshots().map((s) => [s.elapsedSeconds, s.plannedDurationMinutes])).toEqual([
      [30, 25],
      [60, 25],
    ]);
  });

  it("are saved on entering a pause and on each change while paused, not on a plain re-render", () => {
    const c = clock();
    c.seconds(45);
    expect(snapshots().map((s) => s.elapsedSeconds)).toEqual([30]);

    c.set({ isActive: false, isPaused: true });
    expect(snapshots().at(-1)).toMatchObject({ elapsedSeconds: 45, bandwidthAtPause: 72 });
    c.set({});
    c.seconds(120);
    expect(snapshots()).toHaveLength(2);

    c.set({ currentBandwidth: 78 }); // a ritual's bonus while paused
    expect(snapshots()).toHaveLength(3);
    expect(snapshots().at(-1)).toMatchObject({ elapsedSeconds: 45, bandwidthAtPause: 78 });

    // Running again, the 30-second rhythm continues from the last running snapshot.
    c.set({ isActive: true, isPaused: false });
    c.seconds(14);
    expect(snapshots()).toHaveLength(3);
    c.seconds(1);
    expect(snapshots().at(-1)?.elapsedSeconds).toBe(60);
  });

  it("are not saved while the session is ending or without a session id", () => {
    const ending = clock();
    ending.seconds(20);
    ending.set({ isActive: false, isPaused: false });
    ending.seconds(60);
    expect(api.saveRecoveryData).not.toHaveBeenCalled();

    const none = clock({ sessionId: "" });
    none.seconds(30);
    none.set({ isActive: false, isPaused: true });
    expect(api.saveRecoveryData).not.toHaveBeenCalled();
  });

  it("of a resumed session come 30 running seconds after the resumed second", () => {
    const c = clock({ plannedDurationMinutes: 60, initialElapsedSeconds: 2400 });
    c.seconds(29);
    expect(api.saveRecoveryData).not.toHaveBeenCalled();
    c.seconds(1);
    expect(snapshots()[0]).toMatchObject({ elapsedSeconds: 2430, plannedDurationMinutes: 60 });
    c.seconds(1170);
    expect(c.onTimeUp).toHaveBeenCalledOnce();
    expect(c.timer().elapsedSeconds).toBe(3600);
  });

  it("that fail are logged and the next one tries again", async () => {
    api.saveRecoveryData.mockRejectedValueOnce("Failed to save recovery data: disk full");
    const c = clock();
    c.seconds(30);
    await act(async () => {});
    expect(error).toHaveBeenCalledWith(
      "[Timer] Failed to save recovery data:",
      "Failed to save recovery data: disk full",
    );
    c.seconds(30);
    expect(snapshots().map((s) => s.elapsedSeconds)).toEqual([30, 60]);
  });
});
