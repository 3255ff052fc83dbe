// What a ritual's start and end do to the session: its record, the score and
// the counters.
import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi, type MockInstance } from "vitest";
import { useBandwidthEngine } from "../../session/useBandwidthEngine";
import { useTelemetryStats } from "../../session/useTelemetryStats";
import type { RitualResult } from "./reset";
import { ritualCompleted, ritualStarted } from "./ritualActions";

let logs: MockInstance<typeof console.log>;
beforeEach(() => {
  logs = vi.spyOn(console, "log").mockImplementation(() => {});
});
afterEach(() => {
  vi.restoreAllMocks();
});

const lines = () => logs.mock.calls.filter(([first]) => String(first).startsWith("[Reset]")).map((call) => call.join(" "));

function fakes() {
  return {
    manager: { recordIntervention: vi.fn(), addTimelineBlock: vi.fn() },
    engine: { applyResetBonus: vi.fn(), applyTelemetryBonus: vi.fn() },
    stats: { recordResetRitual: vi.fn() },
  };
}

const walk = (actualDuration: number, wasSkipped = true): RitualResult => ({
  ritualType: "walk",
  plannedDuration: 300,
  actualDuration,
  wasSkipped,
});

describe("a ritual's start", () => {
  it("is recorded as an intervention of its kind and opens a reset block", () => {
    const to = fakes();
    ritualStarted("dump", to);
    expect(logs).toHaveBeenCalledWith("Reset ritual started:", "dump");
    expect(to.manager.recordIntervention).toHaveBeenCalledWith("reset-dump");
    expect(to.manager.addTimelineBlock).toHaveBeenCalledWith("reset");
  });
});

describe("a ritual's end", () => {
  it.each([
    {
      name: "a full walk: two points a minute",
      result: walk(300, false),
      resetMinutes: [[5]],
      bonus: [],
      counted: [[10]],
      said: ["[Reset] Ritual complete: walk 5 5 300 false", "[Reset] Awarded 10 points for 5 minutes"],
    },
    {
      name: "skipped after 90 s: one whole minute",
      result: walk(90),
      resetMinutes: [[1]],
      bonus: [],
      counted: [[2]],
      said: ["[Reset] Ritual complete: walk 5 1 90 true", "[Reset] Awarded 2 points for 1 minutes"],
    },
    {
      name: "skipped after 45 s: the partial point",
      result: walk(45),
      resetMinutes: [],
      bonus: [[1, "walk (partial)"]],
      counted: [[1]],
      said: ["[Reset] Ritual complete: walk 5 0 45 true", "[Reset] Awarded 1 point for 45s"],
    },
    {
      name: "skipped after 20 s: nothing, and not counted",
      result: walk(20),
      resetMinutes: [],
      bonus: [],
      counted: [],
      said: ["[Reset] Ritual complete: walk 5 0 20 true", "[Reset] No points awarded - only 20s spent"],
    },
  ])("$name", ({ result, resetMinutes, bonus, counted, said }) => {
    const to = fakes();
    ritualCompleted(result, to);
    expect(to.engine.applyResetBonus.mock.calls).toEqual(resetMinutes);
    expect(to.engine.applyTelemetryBonus.mock.calls).toEqual(bonus);
    expect(to.stats.recordResetRitual.mock.calls).toEqual(counted);
    expect(lines()).toEqual(said);
  });

  it("stops the score at 100 and counts every ritual that earned points", () => {
    const { result } = renderHook(() => ({
      engine: useBandwidthEngine({ initialBandwidth: 97, isSessionActive: true, isPaused: true, mode: "Flow" }),
      stats: useTelemetryStats({ sessionId: "s1", isActive: true }),
    }));
    act(() => ritualCompleted(walk(300, false), result.current));
    expect(result.current.engine.current).toBe(100);
    act(() => ritualCompleted(walk(45), result.current));
    act(() => ritualCompleted(walk(12), result.current));
    expect(result.current.engine.current).toBe(100);
    expect(result.current.stats.stats).toMatchObject({ resetRitualsCompleted: 2, resetBonusPoints: 11, totalBonusPoints: 11 });
  });
});
