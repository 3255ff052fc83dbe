import { describe, expect, it } from "vitest";
import { stepEndless, type SteppedAnimation } from "./endlessAnimations";

function animation(iterations: number, playState: string, startTime: number | null, currentTime: number | null) {
  const a = {
    effect: { getComputedTiming: () => ({ iterations }) },
    playState,
    startTime,
    currentTime,
    pause() {
      a.playState = "paused";
      a.startTime = null;
    },
  };
  return a satisfies SteppedAnimation;
}

describe("stepEndless", () => {
  it.each([
    // name, iterations, play state, start, current, then the state and time after steps at 1000 and 1500
    ["an endless running one is held and follows the clock from its start", Infinity, "running", 200, 800, "paused", 1300],
    ["one that ends keeps running on its own", 1, "running", 200, 800, "running", 800],
    ["an endless one paused elsewhere stays where it was put", Infinity, "paused", null, 300, "paused", 300],
    ["one not started on the timeline yet counts from its current time", Infinity, "running", null, 100, "paused", 600],
  ])("%s", (_name, iterations, playState, startTime, currentTime, stateAfter, timeAfter) => {
    const a = animation(iterations, playState, startTime, currentTime);
    const starts = new WeakMap<SteppedAnimation, number>();
    stepEndless([a], 1000, starts);
    stepEndless([a], 1500, starts);
    expect([a.playState, a.currentTime]).toEqual([stateAfter, timeAfter]);
  });
});
