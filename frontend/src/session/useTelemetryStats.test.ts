// The session counters: what a sequence of records adds up to, the recording flag, save and load.
import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { backendApi } from "../api/backendApi";
import { emptyStats } from "./telemetryStats";
import { useTelemetryStats, type TelemetryStatsInputs } from "./useTelemetryStats";

vi.mock("../api/backendApi", () => ({
  backendApi: { saveTelemetryStats: vi.fn(), getTelemetryStats: vi.fn() },
}));
const api = vi.mocked(backendApi);

const STORED_KEYS = [
  "appSwitches",
  "nonWhitelistedSwitches",
  "tabSwitches",
  "nonWhitelistedDomains",
  "timeInWhitelisted",
  "timeInNonWhitelisted",
  "appUsage",
  "domainVisits",
];

let log: ReturnType<typeof vi.spyOn>;
let warn: ReturnType<typeof vi.spyOn>;
let error: ReturnType<typeof vi.spyOn>;
beforeEach(() => {
  vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout", "setInterval", "clearInterval", "Date"] });
  vi.setSystemTime(new Date("2025-01-31T09:00:00.000Z"));
  log = vi.spyOn(console, "log").mockImplementation(() => {});
  warn = vi.spyOn(console, "warn").mockImplementation(() => {});
  error = vi.spyOn(console, "error").mockImplementation(() => {});
  api.saveTelemetryStats.mockReset().mockResolvedValue(null);
  api.getTelemetryStats.mockReset().mockResolvedValue(null);
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

function counter(initial: TelemetryStatsInputs = { sessionId: "s1", isActive: true }) {
  return renderHook((props: TelemetryStatsInputs) => useTelemetryStats(props), { initialProps: initial });
}

const minutes = (n: number) => vi.advanceTimersByTime(n * 60_000);

describe("recording during a session", () => {
  it("counts a session's events", () => {
    const { result } = counter();
    const c = () => result.current;
    act(() => {
      c().recordPenalty(-8.7, "entertainment", "Netflix");
      c().recordAppSwitch("Netflix", false);
      c().recordPenalty(-10.1, "entertainment");
      c().recordAppSwitch("Netflix", false);
      c().recordPenalty(-5, "social media", "x.com");
      c().recordDomainVisit("x.com", false);
      c().recordDomainVisit("github.com", true);
      c().recordIntervention("returned");
      c().recordBonus(3, "delay_gate_returned");
      c().recordIntervention("proceeded");
      c().recordIntervention("dismissed");
      c().recordResetRitual(6);
    });
    act(() => {
      minutes(12);
      c().recordFlowAchieved();
      minutes(8);
      c().recordFlowLost();
      c().recordFlowLost(); // no achievement since the last loss
    });

    expect(c().stats).toEqual({
      ...emptyStats(),
      appSwitches: 2,
      nonWhitelistedSwitches: 2,
      tabSwitches: 2,
      nonWhitelistedDomains: 1,
      appUsage: { Netflix: 2 },
      domainVisits: { "x.com": 1, "github.com": 1 },
      totalPenaltyPoints: 8.7 + 10.1 + 5,
      offenseCount: 3,
      penaltiesByCategory: { entertainment: 8.7 + 10.1, "social media": 5 },
      offensesByCategory: { entertainment: 2, "social media": 1 },
      interventionCount: 3,
      interventionReturnedCount: 1,
      interventionProceededCount: 1,
      totalBonusPoints: 3 + 6,
      resetRitualsCompleted: 1,
      resetBonusPoints: 6,
      flowAchievedCount: 1,
      flowLostCount: 2,
      totalFlowMinutes: 8,
    });
    expect(log).toHaveBeenCalledWith("[TelemetryStats] Recorded penalty: 8.7 pts (entertainment) - Netflix");
    expect(log).toHaveBeenCalledWith("[TelemetryStats] Recorded penalty: 10.1 pts (entertainment)");
    expect(log).toHaveBeenCalledWith("[TelemetryStats] Recorded bonus: +3 pts - delay_gate_returned");
    expect(log).toHaveBeenCalledWith("[TelemetryStats] Flow lost (8 min in flow)");
    expect(log).toHaveBeenCalledWith("[TelemetryStats] Flow lost (0 min in flow)");
  });

  it.each([
    [7.5, 8],
    [7.49, 7],
  ])("flow lost %d minutes after the achievement counts %i", (after, counted) => {
    const { result } = counter();
    act(() => result.current.recordFlowAchieved());
    act(() => {
      minutes(after);
      result.current.recordFlowLost();
    });
    expect(result.current.stats.totalFlowMinutes).toBe(counted);
  });

  it("counts names that collide with object properties from zero", () => {
    const { result } = counter();
    act(() => {
      result.current.recordAppSwitch("constructor", false);
      result.current.recordDomainVisit("__proto__", false);
    });
    expect(result.current.stats.appUsage).toEqual({ constructor: 1 });
    expect(Object.hasOwn(result.current.stats.domainVisits, "__proto__")).toBe(true);
    expect(result.current.stats.domainVisits["__proto__"]).toBe(1);
  });
});

describe("the recording flag", () => {
  it("records nothing while idle, but a reset always empties", () => {
    const { result, rerender } = counter({ sessionId: "s1", isActive: true });
    act(() => result.current.recordPenalty(-4, "social media"));
    rerender({ sessionId: "s1", isActive: false });
    act(() => {
      result.current.recordPenalty(-4, "social media");
      result.current.recordBonus(2);
      result.current.recordFlowAchieved();
    });
    expect(result.current.stats.offenseCount).toBe(1);
    expect(result.current.stats.flowAchievedCount).toBe(0);

    act(() => result.current.resetStats());
    expect(result.current.stats).toEqual(emptyStats());
  });

  it("activate and deactivate hold until the App's isActive changes, whatever renders between", () => {
    const { result, rerender } = counter({ sessionId: "s1", isActive: false });
    const bonus = () => act(() => result.current.recordBonus(1));
    act(() => result.current.activate());
    rerender({ sessionId: "s1", isActive: false });
    bonus();
    expect(result.current.stats.totalBonusPoints).toBe(1);

    // An end's deactivate while the App still shows the session running.
    rerender({ sessionId: "s1", isActive: true });
    act(() => result.current.deactivate());
    rerender({ sessionId: "s1", isActive: true });
    bonus();
    expect(result.current.stats.totalBonusPoints).toBe(1);

    // The next session's start hands the flag back to isActive.
    rerender({ sessionId: "s1", isActive: false });
    rerender({ sessionId: "s2", isActive: true });
    bonus();
    expect(result.current.stats.totalBonusPoints).toBe(2);
  });
});

describe("saving and loading", () => {
  it("stores the eight stored fields under the session id", async () => {
    const { result } = counter();
    act(() => {
      result.current.recordPenalty(-8.7, "entertainment");
      result.current.recordAppSwitch("Netflix", false);
      result.current.recordDomainVisit("youtube.com", false);
      result.current.recordBonus(3);
    });
    await act(() => result.current.saveStats());

    expect(api.saveTelemetryStats).toHaveBeenCalledOnce();
    const [sessionId, stored] = api.saveTelemetryStats.mock.calls[0];
    expect(sessionId).toBe("s1");
    expect(Object.keys(stored)).toEqual(STORED_KEYS);
    expect(stored).toEqual({
      appSwitches: 1,
      nonWhitelistedSwitches: 1,
      tabSwitches: 1,
      nonWhitelistedDomains: 1,
      timeInWhitelisted: 0,
      timeInNonWhitelisted: 0,
      appUsage: { Netflix: 1 },
      domainVisits: { "youtube.com": 1 },
    });
    expect(log).toHaveBeenCalledWith("[TelemetryStats] Stats saved to database");
  });

  it("without a session id warns and sends nothing", async () => {
    const { result } = counter({ sessionId: null, isActive: false });
    await act(() => result.current.saveStats());
    expect(warn).toHaveBeenCalledWith("[TelemetryStats] Cannot save: no session ID");
    expect(api.saveTelemetryStats).not.toHaveBeenCalled();
  });

  it("logs a failed save and resolves", async () => {
    api.saveTelemetryStats.mockRejectedValueOnce("FOREIGN KEY constraint failed");
    const { result } = counter();
    await expect(act(() => result.current.saveStats())).resolves.toBeUndefined();
    expect(error).toHaveBeenCalledWith("[TelemetryStats] Failed to save stats:", "FOREIGN KEY constraint failed");
  });

  it("a loaded record replaces the stored fields and keeps the others", async () => {
    api.getTelemetryStats.mockResolvedValueOnce({
      appSwitches: 4,
      nonWhitelistedSwitches: 3,
      tabSwitches: 0,
      nonWhitelistedDomains: 0,
      timeInWhitelisted: 0,
      timeInNonWhitelisted: 0,
      appUsage: { Steam: 4 },
      domainVisits: {},
    });
    const { result } = counter();
    act(() => {
      result.current.recordPenalty(-10, "gaming");
      result.current.recordAppSwitch("Netflix", false);
    });
    await act(() => result.current.loadStats());
    expect(api.getTelemetryStats).toHaveBeenCalledWith("s1");
    expect(result.current.stats).toMatchObject({
      appSwitches: 4,
      nonWhitelistedSwitches: 3,
      appUsage: { Steam: 4 },
      offenseCount: 1,
      totalPenaltyPoints: 10,
    });

    await act(() => result.current.loadStats()); // nothing stored now
    expect(result.current.stats.appSwitches).toBe(4);
  });
});
