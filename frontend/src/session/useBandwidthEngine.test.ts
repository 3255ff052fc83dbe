// The bandwidth engine driven second by second as the App drives it.
import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { SessionMode } from "../api/types";
import { useBandwidthEngine, type BandwidthEngineInputs } from "./useBandwidthEngine";

const FAKED = ["setTimeout", "clearTimeout", "setInterval", "clearInterval", "Date"] as const;

let log: ReturnType<typeof vi.spyOn>;
beforeEach(() => {
  vi.useFakeTimers({ toFake: [...FAKED] });
  vi.setSystemTime(new Date("2025-01-31T09:00:00.000Z"));
  log = vi.spyOn(console, "log").mockImplementation(() => {});
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

// One act per second: the page renders between ticks, and so must the test.
// The last millisecond lets events raised by the last tick run (a zero delay
// set inside a fake timer fires a millisecond later).
function seconds(n: number) {
  for (let i = 0; i < n; i++) {
    act(() => {
      vi.advanceTimersByTime(1000);
    });
  }
  act(() => {
    vi.advanceTimersByTime(1);
  });
}

// An engine that has been idle and then sees its session start, as the App drives it.
function startEngine(initialBandwidth: number, mode: SessionMode = "Flow") {
  const callbacks = {
    onFrictionTrigger: vi.fn(),
    onFocusSlippingTrigger: vi.fn(),
    onFlowAchieved: vi.fn(),
    onFlowLost: vi.fn(),
  };
  const idle: BandwidthEngineInputs = {
    initialBandwidth,
    isSessionActive: false,
    isPaused: false,
    mode,
    ...callbacks,
  };
  const hook = renderHook((props: BandwidthEngineInputs) => useBandwidthEngine(props), {
    initialProps: idle,
  });
  let props = idle;
  const set = (patch: Partial<BandwidthEngineInputs>) => {
    props = { ...props, ...patch };
    hook.rerender(props);
  };
  set({ isSessionActive: true });
  return {
    engine: () => hook.result.current,
    set,
    pause: () => set({ isSessionActive: false, isPaused: true }),
    resume: () => set({ isSessionActive: true, isPaused: false }),
    end: () => set({ isSessionActive: false, isPaused: false }),
    ...callbacks,
  };
}

describe("drain", () => {
  it.each<[SessionMode, number]>([
    ["Zen", 62],
    ["Flow", 60],
    ["Legend", 57],
  ])("out of flow, %s drains from 65 to %i in 20 minutes", (mode, after) => {
    const s = startEngine(65, mode);
    seconds(20 * 60);
    expect(s.engine().current).toBe(after);
    expect(s.engine().isInFlow).toBe(false);
  });

  // In flow the drain is halved and every five minutes above 70 adds a point.
  it.each<[SessionMode, number]>([
    ["Zen", 80], // -0.075/min, +1 per 5 min
    ["Flow", 78], // -0.125/min
    ["Legend", 75], // -0.2/min: level
  ])("in flow from 75, %s reaches %i after 40 minutes", (mode, after) => {
    const s = startEngine(75, mode);
    expect(s.engine().isInFlow).toBe(true);
    seconds(40 * 60);
    expect(s.engine().current).toBe(after);
  });

  it("stands still while paused and while idle", () => {
    const s = startEngine(65, "Legend");
    s.pause();
    seconds(600);
    expect(s.engine().current).toBe(65);
    s.resume();
    seconds(150); // 1 point in Legend
    expect(s.engine().current).toBe(64);
  });
});

describe("prompts", () => {
  it("friction fires once when the drain crosses 60, and again only after re-arming at 65", () => {
    const s = startEngine(60.02, "Flow");
    seconds(10);
    expect(s.onFrictionTrigger).toHaveBeenCalledOnce();

    // Back above 60 but not to 65: a second crossing stays silent.
    act(() => s.engine().applyTelemetryBonus(0.1));
    seconds(60);
    expect(s.onFrictionTrigger).toHaveBeenCalledOnce();

    // A tick at 65 or more re-arms it; the next drain across 60 fires again.
    act(() => s.engine().applyTelemetryBonus(6));
    seconds(1);
    act(() => s.engine().restoreBandwidth(60.01));
    seconds(10);
    expect(s.onFrictionTrigger).toHaveBeenCalledTimes(2);
  });

  it("a penalty that jumps across 60 raises nothing; the drain across 50 raises focus slipping", () => {
    const s = startEngine(65.3, "Flow");
    act(() => s.engine().applyTelemetryPenalty(-10.1, "Steam (gaming)"));
    expect(s.engine().current).toBe(55);
    seconds(20 * 60);
    expect(s.onFocusSlippingTrigger).not.toHaveBeenCalled();
    seconds(60);
    expect(s.onFocusSlippingTrigger).toHaveBeenCalledOnce();
    expect(s.onFrictionTrigger).not.toHaveBeenCalled();
  });

  it("runs the callback after the tick, as its own task", () => {
    const s = startEngine(60.001, "Legend");
    act(() => {
      vi.advanceTimersToNextTimer(); // the tick alone
    });
    expect(s.onFrictionTrigger).not.toHaveBeenCalled();
    act(() => {
      vi.advanceTimersToNextTimer();
    });
    expect(s.onFrictionTrigger).toHaveBeenCalledOnce();
  });
});

describe("trend", () => {
  it("holds 'stable' for eight ticks after a start and judges on the ninth", () => {
    const s = startEngine(90, "Legend");
    for (let tick = 1; tick <= 9; tick++) {
      act(() => s.engine().applyTelemetryPenalty(-2));
      seconds(1);
      expect(s.engine().trend).toBe(tick < 9 ? "stable" : "falling");
    }
  });
});

describe("flow", () => {
  it("enters at once from 75, holds between 60 and 70, and is lost below 60", () => {
    const s = startEngine(75);
    expect(s.engine().isInFlow).toBe(true);
    act(() => s.engine().applyTelemetryPenalty(-14));
    expect(s.engine().isInFlow).toBe(true);
    act(() => s.engine().applyTelemetryPenalty(-1.01));
    expect(s.engine().isInFlow).toBe(false);
    expect(s.onFlowLost).not.toHaveBeenCalled();
    seconds(0);
    expect(s.onFlowLost).toHaveBeenCalledOnce();
    expect(s.engine().flowDurationMinutes).toBe(0);
  });

  it("does not enter on a falling trend, and enters once the trend turns", () => {
    const s = startEngine(65, "Legend");
    for (let i = 0; i < 9; i++) {
      act(() => s.engine().applyTelemetryPenalty(-1));
      seconds(1);
    }
    expect(s.engine().trend).toBe("falling");
    act(() => s.engine().applyTelemetryBonus(30));
    expect(s.engine().current).toBeGreaterThanOrEqual(70);
    expect(s.engine().isInFlow).toBe(false);
    seconds(10);
    expect(s.engine().isInFlow).toBe(true);
  });

  it("is achieved after 12 minutes by the clock, once per stay", () => {
    const s = startEngine(90, "Zen");
    seconds(11 * 60 + 59);
    expect(s.onFlowAchieved).not.toHaveBeenCalled();
    expect(s.engine().flowDurationMinutes).toBe(11);
    seconds(1);
    expect(s.onFlowAchieved).toHaveBeenCalledOnce();
    expect(s.engine().flowDurationMinutes).toBe(12);
    seconds(20 * 60);
    expect(s.onFlowAchieved).toHaveBeenCalledOnce();
    expect(log).toHaveBeenCalledWith("[BandwidthEngine] Flow achievement unlocked!");
  });

  it("keeps its clock running through a pause", () => {
    const s = startEngine(90, "Zen");
    seconds(5 * 60);
    s.pause();
    seconds(7 * 60);
    expect(s.onFlowAchieved).toHaveBeenCalledOnce();
    expect(s.engine().isInFlow).toBe(true);
  });

  it("a session ended five minutes into flow leaves flow quietly and achieves nothing later", () => {
    const s = startEngine(90, "Zen");
    seconds(5 * 60);
    s.end();
    expect(s.engine().isInFlow).toBe(false);
    seconds(20 * 60);
    expect(s.onFlowAchieved).not.toHaveBeenCalled();
    expect(s.onFlowLost).not.toHaveBeenCalled();
  });

  it("a new stay in flow can be achieved again", () => {
    const s = startEngine(90, "Zen");
    seconds(12 * 60);
    act(() => s.engine().applyTelemetryPenalty(-40));
    seconds(1);
    expect(s.onFlowLost).toHaveBeenCalledOnce();
    act(() => s.engine().applyTelemetryBonus(40));
    seconds(12 * 60 + 30);
    expect(s.onFlowAchieved).toHaveBeenCalledTimes(2);
  });
});

describe("session boundaries", () => {
  it("a session resumed with the untouched starting score starts fresh", () => {
    const s = startEngine(75);
    act(() => {
      s.engine().applyTelemetryPenalty(-5);
      s.engine().applyTelemetryBonus(5);
    });
    expect(s.engine().contextSwitches).toBe(1);
    s.pause();
    s.resume();
    expect(s.engine().contextSwitches).toBe(0);
  });

  it("a resumed session with a changed score keeps its state", () => {
    const s = startEngine(75);
    act(() => s.engine().applyTelemetryPenalty(-5));
    s.pause();
    s.resume();
    expect(s.engine().contextSwitches).toBe(1);
    expect(s.engine().current).toBe(70);
  });

  it("outside a session the score follows the starting value", () => {
    const s = startEngine(75);
    act(() => s.engine().applyTelemetryPenalty(-20));
    s.end();
    expect(s.engine().current).toBe(75);
    s.set({ initialBandwidth: 62 });
    expect(s.engine().current).toBe(62);
  });

  it("a resume from recovery keeps the restored score instead of resetting", () => {
    const s = startEngine(75);
    s.end();
    act(() => s.engine().restoreBandwidth(61.6));
    s.set({ isSessionActive: true });
    expect(s.engine().current).toBe(62);
    seconds(60);
    expect(s.engine().current).toBe(61);
  });
});

describe("operations", () => {
  it.each<[string, (e: ReturnType<typeof useBandwidthEngine>) => void, number, number]>([
    ["a zero telemetry penalty is ignored", (e) => e.applyTelemetryPenalty(0), 65, 0],
    ["a positive telemetry penalty is ignored", (e) => e.applyTelemetryPenalty(3), 65, 0],
    ["a telemetry penalty counts a context switch", (e) => e.applyTelemetryPenalty(-8.7), 56, 1],
    ["penalties stop at 0", (e) => e.applyTelemetryPenalty(-100), 0, 1],
    ["a non-positive bonus is ignored", (e) => e.applyTelemetryBonus(-2), 65, 0],
    ["bonuses stop at 100", (e) => e.applyTelemetryBonus(50), 100, 0],
    ["a reset bonus gives 2 a minute", (e) => e.applyResetBonus(3), 71, 0],
    ["context switch penalty", (e) => e.applyContextSwitchPenalty(), 60, 1],
    ["distraction penalty", (e) => e.applyDistractionPenalty(), 57, 0],
    ["focus bonus", (e) => e.applyFocusBonus(), 66, 0],
    ["restore clamps", (e) => e.restoreBandwidth(140), 100, 0],
    ["restore rounds halves up for display", (e) => e.restoreBandwidth(59.5), 60, 0],
  ])("%s", (_case, operate, current, switches) => {
    const s = startEngine(65);
    act(() => operate(s.engine()));
    expect(s.engine().current).toBe(current);
    expect(s.engine().contextSwitches).toBe(switches);
  });

  it("logs telemetry points with the label and the rounded values before and after", () => {
    const s = startEngine(75);
    act(() => {
      s.engine().applyTelemetryPenalty(-8.7, "Netflix (entertainment) - not whitelisted");
      s.engine().applyTelemetryBonus(2);
    });
    expect(log).toHaveBeenCalledWith(
      "[BandwidthEngine] Telemetry penalty: -8.7 (Netflix (entertainment) - not whitelisted) | 75 → 66",
    );
    expect(log).toHaveBeenCalledWith("[BandwidthEngine] Telemetry bonus: +2 (unknown) | 66 → 68");
  });

  it("resetEngine brings back the starting state", () => {
    const s = startEngine(75, "Legend");
    act(() => s.engine().applyTelemetryPenalty(-30));
    seconds(30);
    act(() => s.engine().resetEngine());
    expect(s.engine()).toMatchObject({ current: 75, trend: "stable", contextSwitches: 0, flowDurationMinutes: 0 });
  });
});
