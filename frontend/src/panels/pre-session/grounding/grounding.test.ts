// The countdown's face: the time text and how far the ring has filled.
import { describe, expect, it } from "vitest";
import { countdownProgress, countdownText } from "./grounding";

describe("countdownText", () => {
  it.each([
    [300, "5:00"],
    [60, "1:00"],
    [59, "0:59"],
    [5, "0:05"],
    [0, "0:00"],
  ])("%i seconds left reads %s", (seconds, text) => {
    expect(countdownText(seconds)).toBe(text);
  });
});

describe("countdownProgress", () => {
  it.each([
    { minutes: 3, secondsLeft: 180, progress: 0 },
    { minutes: 3, secondsLeft: 90, progress: 0.5 },
    { minutes: 1, secondsLeft: 45, progress: 0.25 },
    { minutes: 5, secondsLeft: 0, progress: 1 },
  ])("$secondsLeft s left of $minutes min has filled $progress", ({ minutes, secondsLeft, progress }) => {
    expect(countdownProgress(minutes, secondsLeft)).toBeCloseTo(progress, 9);
  });
});
