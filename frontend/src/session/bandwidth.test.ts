// The bandwidth arithmetic without React: trend, tick, thresholds and flow entry/exit.
import { describe, expect, it } from "vitest";
import {
  computeTrend,
  engineTick,
  flowCheck,
  initialEngineState,
  type BandwidthTrend,
  type EngineState,
} from "./bandwidth";

const NOW = 1_000_000_000;

describe("computeTrend", () => {
  const flat = (n: number, v = 70) => Array.from({ length: n }, () => v);
  it.each<[string, number[], BandwidthTrend, BandwidthTrend]>([
    ["nine samples keep the previous trend", [...flat(4), ...flat(5, 10)], "rising", "rising"],
    ["last five 0.6 above the five before: rising", [...flat(5), ...flat(5, 70.6)], "stable", "rising"],
    ["exactly 0.5 above stays stable", [...flat(5, 70), ...flat(5, 70.5)], "falling", "stable"],
    ["last five 0.6 below: falling", [...flat(5), ...flat(5, 69.4)], "stable", "falling"],
    ["only the last ten count", [...flat(20, 0), ...flat(5), ...flat(5, 71)], "stable", "rising"],
  ])("%s", (_case, history, previous, expected) => {
    expect(computeTrend(history, previous)).toBe(expected);
  });
});

describe("engineTick", () => {
  const dueForBonus = (bandwidth: number): EngineState => ({
    ...initialEngineState(bandwidth, NOW - 300_000),
  });

  it.each([
    [70, false],
    [70.01, true],
    [100, true],
  ])("five-minute bonus with %d before the tick: %s", (bandwidth, earns) => {
    const { state } = engineTick(dueForBonus(bandwidth), "Zen", NOW);
    const drained = bandwidth - 0.15 / 60;
    expect(state.bandwidth).toBeCloseTo(earns ? Math.min(100, drained + 1) : drained, 10);
    expect(state.lastFocusBonusAt).toBe(earns ? NOW : NOW - 300_000);
    // The bonus never enters the history.
    expect(state.history.at(-1)).toBeCloseTo(drained, 10);
  });

  it("waits the full 300 s for the bonus", () => {
    const state = initialEngineState(80, NOW - 299_999);
    expect(engineTick(state, "Zen", NOW).state.lastFocusBonusAt).toBe(NOW - 299_999);
  });

  it("keeps at most the last 30 values", () => {
    let state = initialEngineState(80, NOW);
    for (let i = 0; i < 40; i++) state = engineTick(state, "Legend", NOW).state;
    expect(state.history).toHaveLength(30);
  });

  it("clamps at zero", () => {
    const { state } = engineTick(initialEngineState(0.001, NOW), "Legend", NOW);
    expect(state.bandwidth).toBe(0);
  });

  // Legend drains 0.4/60 = 0.00667 a second.
  it.each<[number, Partial<EngineState>, string[], boolean, boolean]>([
    [60.001, {}, ["friction"], true, false],
    [60.001, { frictionRaised: true }, [], true, false],
    [59.5, {}, [], false, false],
    [50.001, {}, ["focusSlipping"], false, true],
    [50.001, { focusSlippingRaised: true }, [], false, true],
    // Re-armed only by a tick that ends at 65 (55) or more.
    [65.005, { frictionRaised: true }, [], true, false],
    [65.01, { frictionRaised: true }, [], false, false],
    [55.01, { focusSlippingRaised: true }, [], false, false],
  ])("from %d with %j: events %j, friction armed-off %s, slipping armed-off %s",
    (bandwidth, flags, events, friction, slipping) => {
      const result = engineTick({ ...initialEngineState(bandwidth, NOW), ...flags }, "Legend", NOW);
      expect(result.events).toEqual(events);
      expect(result.state.frictionRaised).toBe(friction);
      expect(result.state.focusSlippingRaised).toBe(slipping);
    });
});

describe("flowCheck", () => {
  it.each<[number, BandwidthTrend, boolean, boolean, boolean]>([
    [70, "stable", false, true, false],
    [70, "rising", false, true, false],
    [70, "falling", false, false, false],
    [69.99, "rising", false, false, false],
    [61, "falling", true, true, false],
    [60, "stable", true, true, false],
    [59.99, "stable", true, false, true],
  ])("at %d, trend %s, in flow %s: in flow after %s, lost %s", (bandwidth, trend, inFlow, after, lost) => {
    const state: EngineState = {
      ...initialEngineState(bandwidth, NOW),
      trend,
      isInFlow: inFlow,
      flowStartedAt: inFlow ? NOW - 60_000 : null,
    };
    const result = flowCheck(state, NOW);
    expect(result.state.isInFlow).toBe(after);
    expect(result.flowLost).toBe(lost);
  });
});
