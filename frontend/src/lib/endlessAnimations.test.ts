import { describe, expect, it, vi } from "vitest";
import { ENDLESS_STEPS_PER_SECOND, stepEndless, stepEndlessAnimations, type SteppedAnimation } from "./endlessAnimations";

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

describe("stepEndlessAnimations", () => {
  // A document with a settable list of animations and a timeline at `now`.
  function fakeDocument() {
    const doc = new EventTarget() as EventTarget & { animations: SteppedAnimation[]; timeline: { currentTime: number } };
    doc.animations = [];
    doc.timeline = { currentTime: 0 };
    Object.assign(doc, { getAnimations: () => doc.animations });
    return doc;
  }

  it("sleeps while nothing endless runs and wakes when a CSS animation starts", () => {
    vi.useFakeTimers();
    try {
      const doc = fakeDocument();
      const stop = stepEndlessAnimations(doc as unknown as Document);
      vi.advanceTimersByTime(1000);
      expect(vi.getTimerCount()).toBe(0);

      const twinkle = animation(Infinity, "running", 0, 0);
      doc.animations = [twinkle];
      doc.dispatchEvent(new Event("animationstart"));
      doc.timeline.currentTime = 500;
      vi.advanceTimersByTime(1000 / ENDLESS_STEPS_PER_SECOND);
      expect([twinkle.playState, twinkle.currentTime]).toEqual(["paused", 500]);

      doc.animations = [];
      vi.advanceTimersByTime(1000 / ENDLESS_STEPS_PER_SECOND);
      expect(vi.getTimerCount()).toBe(0);

      doc.dispatchEvent(new Event("animationstart"));
      stop();
      expect(vi.getTimerCount()).toBe(0);
    } finally {
      vi.useRealTimers();
    }
  });

  it("holds an arriving element's endless animation before its first frame, and leaves the others on their step", async () => {
    const doc = document.implementation.createHTMLDocument();
    const timeline = { currentTime: 0 };
    let animations: SteppedAnimation[] = [];
    Object.assign(doc, { getAnimations: () => animations });
    Object.defineProperty(doc, "timeline", { value: timeline });
    vi.useFakeTimers();
    try {
      const stop = stepEndlessAnimations(doc);
      const held = animation(Infinity, "running", 0, 0);
      animations = [held];
      timeline.currentTime = 1000 / ENDLESS_STEPS_PER_SECOND;
      vi.advanceTimersByTime(1000 / ENDLESS_STEPS_PER_SECOND);
      expect(held.currentTime).toBe(125);

      // The chip comes in with its pulse, between two steps.
      timeline.currentTime = 190;
      const pulse = animation(Infinity, "running", null, 0);
      animations = [held, pulse];
      const chip = doc.createElement("span");
      chip.className = "animate-pulse";
      doc.body.append(chip);
      await Promise.resolve();
      expect([pulse.playState, pulse.currentTime]).toEqual(["paused", 0]);
      expect(held.currentTime).toBe(125);

      // A class that starts one on an element already there does the same.
      const twinkle = animation(Infinity, "running", null, 0);
      animations = [held, pulse, twinkle];
      chip.className = "animate-twinkle";
      await Promise.resolve();
      expect(twinkle.playState).toBe("paused");
      stop();
    } finally {
      vi.useRealTimers();
    }
  });
});
