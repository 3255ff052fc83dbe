import { describe, expect, it } from "vitest";
import { barPercent, categoryLabel, countdownStep, gateTier, GATE_RETURN_LABEL } from "./delayGate";

describe("the gate's colour by the seconds left", () => {
  it.each([
    [30, "cyan"],
    [8, "cyan"],
    [7, "amber"],
    [4, "amber"],
    [3, "red"],
    [1, "red"],
    [0, "red"],
  ])("%i s left: %s", (seconds, tier) => {
    expect(gateTier(seconds)).toBe(tier);
  });
});

describe("the countdown", () => {
  it.each([
    [10, { secondsLeft: 9, proceeds: false }],
    [2, { secondsLeft: 1, proceeds: false }],
    // The last second proceeds instead of showing 0.
    [1, { secondsLeft: 0, proceeds: true }],
  ])("from %i", (left, step) => {
    expect(countdownStep(left)).toEqual(step);
  });

  it("empties the bar as the seconds go", () => {
    expect([20, 15, 1, 0].map((left) => barPercent(left, 20))).toEqual([100, 75, 5, 0]);
  });
});

it("promises the bonus that returning gives in Flow", () => {
  expect(GATE_RETURN_LABEL).toBe("(+3 bonus)");
});

it("shows a category with blanks for underscores", () => {
  expect([categoryLabel("social_media"), categoryLabel("a_b_c"), categoryLabel("gaming")]).toEqual([
    "social media",
    "a b c",
    "gaming",
  ]);
});
