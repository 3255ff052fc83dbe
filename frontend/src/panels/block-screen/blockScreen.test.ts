import { describe, expect, it } from "vitest";
import { extensionToReport, flameCount, severityFor } from "./blockScreen";

describe("the screen by the offense", () => {
  it.each([
    [1, "warning", 0],
    [2, "warning", 0],
    [3, "severe", 3],
    [5, "severe", 5],
    [6, "critical", 6],
    [8, "critical", 6],
    [12, "critical", 6],
  ])("offense %i: %s with %i flames", (offense, severity, flames) => {
    expect([severityFor(offense), flameCount(offense)]).toEqual([severity, flames]);
  });
});

describe("which extension to report", () => {
  const shown = { offenseNumber: 3, triggeredExtension: true, extensionMinutes: 5 };
  it.each([
    ["an extension not yet reported", shown, null, 5],
    ["the next offense's extension", { ...shown, offenseNumber: 6 }, 3, 5],
    ["the same offense again", shown, 3, null],
    ["an offense without an extension", { ...shown, triggeredExtension: false, extensionMinutes: 0 }, null, null],
    ["an extension of no minutes", { ...shown, extensionMinutes: 0 }, null, null],
  ] as const)("%s", (_, what, lastReported, minutes) => {
    expect(extensionToReport(what, lastReported)).toBe(minutes);
  });
});
