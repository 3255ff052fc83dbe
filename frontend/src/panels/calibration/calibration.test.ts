// Score, residue wording, distraction order and the stored record's shape.
import { describe, expect, it } from "vitest";
import type { CalibrationData } from "../../api/types";
import {
  buildCalibrationData,
  calculateCalibrationScore,
  defaultAnswers,
  DISTRACTION_OPTIONS,
  residueLabel,
  toggleDistraction,
  utcDate,
  type CalibrationAnswers,
} from "./calibration";

const answers = (change: Partial<CalibrationAnswers>): CalibrationAnswers => ({ ...defaultAnswers(), ...change });
const ALL_SIX = [...DISTRACTION_OPTIONS];

describe("calculateCalibrationScore", () => {
  it.each<[string, Partial<CalibrationAnswers>, number]>([
    ["the defaults (71.5 rounds up)", {}, 72],
    ["the best answers", { sleepHours: 12, sleepQuality: 10, emotionalResidue: 1, emotionalState: "Focused" }, 98],
    [
      "the worst answers (14.5 rounds up)",
      { sleepHours: 3, sleepQuality: 1, emotionalResidue: 10, emotionalState: "Anxious", distractions: ALL_SIX },
      15,
    ],
    ["tired with two distractions (66.5 rounds up)", { emotionalState: "Tired", distractions: ["Email", "Slack"] }, 67],
    ["six distractions cost 20, not 21", { distractions: ALL_SIX }, 52],
    ["five distractions cost 17.5", { distractions: ALL_SIX.slice(0, 5) }, 54],
    ["8 hours earn the full sleep points", { sleepHours: 8 }, 74],
    ["9 hours earn no more than 8", { sleepHours: 9 }, 74],
    ["12 hours earn no more than 8", { sleepHours: 12 }, 74],
    ["no mood is worth 10", { emotionalState: "" }, 72],
    ["an unknown mood is worth 10", { emotionalState: "Curious" }, 72],
    ["calm is worth 20", { emotionalState: "Calm" }, 82],
    ["energized is worth 20", { emotionalState: "Energized" }, 82],
    ["tired is worth 12", { emotionalState: "Tired" }, 74],
    ["scattered is worth 5", { emotionalState: "Scattered" }, 67],
    ["a half that sums to 63.49999999999999 still rounds up", { sleepHours: 7.4, sleepQuality: 6.8, emotionalResidue: 9.3 }, 64],
    ["below the sliders' range it stops at 0", { sleepHours: 0, sleepQuality: 0, emotionalResidue: 20, distractions: ALL_SIX, emotionalState: "Anxious" }, 0],
    ["above the sliders' range it stops at 100", { sleepQuality: 20, emotionalResidue: 0, emotionalState: "Calm", sleepHours: 8 }, 100],
  ])("%s", (_name, change, expected) => {
    expect(calculateCalibrationScore(answers(change))).toBe(expected);
  });
});

describe("residueLabel", () => {
  it.each([
    [1, "Light and clear"],
    [3, "Light and clear"],
    [4, "Some weight"],
    [6, "Some weight"],
    [7, "Heavy load"],
    [10, "Heavy load"],
  ])("%i reads %s", (residue, label) => {
    expect(residueLabel(residue)).toBe(label);
  });
});

describe("toggleDistraction", () => {
  it("keeps the order of choosing and removes a chosen one", () => {
    let state = defaultAnswers();
    for (const item of ["Meetings", "Email", "Phone Calls"]) state = toggleDistraction(state, item);
    expect(state.distractions).toEqual(["Meetings", "Email", "Phone Calls"]);
    state = toggleDistraction(state, "Email");
    expect(state.distractions).toEqual(["Meetings", "Phone Calls"]);
    state = toggleDistraction(state, "Email");
    expect(state.distractions).toEqual(["Meetings", "Phone Calls", "Email"]);
  });

  it("never changes the list it was given", () => {
    const before = answers({ distractions: ["Slack"] });
    toggleDistraction(before, "Email");
    toggleDistraction(before, "Slack");
    expect(before.distractions).toEqual(["Slack"]);
  });
});

describe("buildCalibrationData", () => {
  it("lays the keys out in stored order with the score of the answers", () => {
    const given = answers({ emotionalState: "Tired", distractions: ["Email", "Slack"] });
    const record = buildCalibrationData(given, "2025-03-14", 1_741_950_000_000);
    const expected: CalibrationData = {
      date: "2025-03-14",
      calibrationScore: 67,
      sleepHours: 7,
      sleepQuality: 7,
      emotionalResidue: 5,
      emotionalState: "Tired",
      distractions: ["Email", "Slack"],
      timestamp: 1_741_950_000_000,
    };
    expect(record).toEqual(expected);
    // Written in stored order above; the record must match it key for key.
    expect(Object.keys(record)).toEqual(Object.keys(expected));
    // The record outlives the panel; later toggles must not reach into it.
    given.distractions.push("Meetings");
    expect(record.distractions).toEqual(["Email", "Slack"]);
  });

  it("utcDate takes the UTC day, not the local one", () => {
    expect(utcDate(new Date("2025-03-14T23:30:00-05:00"))).toBe("2025-03-15");
  });
});
