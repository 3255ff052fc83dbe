// The rituals' countdown and what the time spent is worth.
import { describe, expect, it } from "vitest";
import {
  RESET_RITUALS,
  formatCountdown,
  ritualAward,
  ritualLengthLabel,
  skipRitual,
  startRitual,
  tickRitual,
  type RitualResult,
  type RitualRun,
  type RitualType,
} from "./reset";

const T0 = 1_741_080_000_000;

/** Ticks once a second from the choice until the ritual ends; the tick count and the result. */
function runToEnd(type: RitualType): { ticks: number; result: RitualResult } {
  let run: RitualRun = startRitual(type, T0);
  for (let tick = 1; tick < 1000; tick++) {
    const next = tickRitual(run, T0 + tick * 1000);
    if ("result" in next) return { ticks: tick, result: next.result };
    run = next.run;
  }
  throw new Error("never ended");
}

describe("a ritual run to its end", () => {
  it.each<[RitualType, number, number]>([
    ["breath", 120, 4],
    ["dump", 180, 6],
    ["personal", 240, 8],
    ["walk", 300, 10],
  ])("%s ends at its %ith tick, unskipped, and earns %i points", (type, seconds, points) => {
    const { ticks, result } = runToEnd(type);
    expect(ticks).toBe(seconds);
    expect(result).toEqual({ ritualType: type, plannedDuration: seconds, actualDuration: seconds, wasSkipped: false });
    expect(ritualAward(result.actualDuration).points).toBe(points);
  });

  it("counts what really passed when the ticks ran late", () => {
    const run = { ...startRitual("breath", T0), secondsLeft: 1 };
    expect(tickRitual(run, T0 + 131_999)).toEqual({
      result: { ritualType: "breath", plannedDuration: 120, actualDuration: 131, wasSkipped: false },
    });
  });
});

describe("skipping", () => {
  it.each<[number, number, RitualResult["actualDuration"] | null]>([
    [90_000, 2, 90],
    [45_000, 1, 45],
    [20_000, 0, 20],
    [999, 0, null],
  ])("a walk skipped after %i ms earns %i points", (afterMs, points, reported) => {
    const result = skipRitual(startRitual("walk", T0), T0 + afterMs);
    if (reported === null) {
      expect(result).toBeNull();
      return;
    }
    expect(result).toEqual({ ritualType: "walk", plannedDuration: 300, actualDuration: reported, wasSkipped: true });
    expect(ritualAward(result!.actualDuration).points).toBe(points);
  });

  it("reports nothing without a ritual", () => {
    expect(skipRitual(null, T0)).toBeNull();
  });
});

describe("what the time spent is worth", () => {
  it.each([
    [0, { kind: "none", points: 0 }],
    [29, { kind: "none", points: 0 }],
    [30, { kind: "partial", points: 1 }],
    [59, { kind: "partial", points: 1 }],
    [60, { kind: "minutes", minutes: 1, points: 2 }],
    [119, { kind: "minutes", minutes: 1, points: 2 }],
    [301, { kind: "minutes", minutes: 5, points: 10 }],
  ])("%i s", (seconds, award) => {
    expect(ritualAward(seconds)).toEqual(award);
  });
});

describe("texts", () => {
  it("lists the four rituals in order with their lengths", () => {
    expect(RESET_RITUALS.map((r) => [r.label, r.description, ritualLengthLabel(r)])).toEqual([
      ["Breath Reset", "Ground yourself with breathing", "2 min"],
      ["Walk Reset", "Take a short walk", "5 min"],
      ["Dump Reset", "Write down your thoughts", "3 min"],
      ["Personal", "Conversation, bathroom break", "4 min"],
    ]);
  });

  it.each([
    [120, "2:00"],
    [299, "4:59"],
    [61, "1:01"],
    [9, "0:09"],
    [0, "0:00"],
  ])("%i s reads %s", (seconds, text) => {
    expect(formatCountdown(seconds)).toBe(text);
  });
});
