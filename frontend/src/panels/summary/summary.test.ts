// The summary's figures: bar widths against the duration base, the signed
// totals and net, and which chips show in which order.
import { describe, expect, it } from "vitest";
import { counters, endedSession } from "./fixtures";
import { bandwidthImpact, categoryChips, durationBase, timelineSegments } from "./summary";

describe("the timeline bar", () => {
  it("gives each block its share of the session, in order, with its tooltip", () => {
    const segments = timelineSegments(endedSession());
    expect(segments.map((s) => s.state)).toEqual(["working", "flow", "distracted", "working"]);
    const widths = segments.map((s) => s.widthPercent);
    [40, 48, 4, 8].forEach((want, i) => expect(widths[i]).toBeCloseTo(want, 9));
    expect(segments.map((s) => s.title)).toEqual([
      "working: 0-10 min",
      "flow: 10-22 min",
      "distracted: 22-23 min",
      "working: 23-25 min",
    ]);
  });

  it.each([
    ["a record without a duration counts one minute", { actualDurationMinutes: null }, 1, [1000, 1200, 100, 200]],
    [
      "a session ended in its first minute has no segment",
      { actualDurationMinutes: 0, timelineBlocks: [{ start: 0, end: 0, state: "working" as const }] },
      0,
      [],
    ],
    [
      "a block of no length has no segment",
      { timelineBlocks: [{ start: 0, end: 0, state: "flow" as const }, { start: 0, end: 25, state: "working" as const }] },
      25,
      [100],
    ],
  ])("%s", (_, overrides, base, widths) => {
    const session = endedSession(overrides);
    expect(durationBase(session)).toBe(base);
    expect(timelineSegments(session).map((s) => Math.round(s.widthPercent))).toEqual(widths);
  });
});

describe("the bandwidth impact", () => {
  it.each([
    ["a losing session", { totalPenaltyPoints: 18.8, totalBonusPoints: 5 }, "-18.8", "+5.0", "-13.8", true],
    ["nothing either way", { totalPenaltyPoints: 0, totalBonusPoints: 0 }, "-0.0", "+0.0", "+0.0", false],
    ["a winning session", { totalPenaltyPoints: 2.5, totalBonusPoints: 12.25 }, "-2.5", "+12.3", "+9.8", false],
    ["a net that float noise puts just below zero", { totalPenaltyPoints: 0.1 + 0.2, totalBonusPoints: 0.3 }, "-0.3", "+0.3", "+0.0", false],
    ["a net just under zero", { totalPenaltyPoints: 0.04, totalBonusPoints: 0 }, "-0.0", "+0.0", "-0.0", true],
  ])("%s", (_, totals, penalties, bonuses, net, negative) => {
    const impact = bandwidthImpact(counters(totals));
    expect([impact.penalties, impact.bonuses, impact.net, impact.netNegative]).toEqual([penalties, bonuses, net, negative]);
  });

  it.each([
    [0, null],
    [1, "1 offense"],
    [2, "2 offenses"],
  ])("%i offenses: chip %s", (offenseCount, chip) => {
    const { offenseChip } = bandwidthImpact(counters({ offenseCount }));
    expect(offenseChip && `${offenseChip.count} ${offenseChip.label}`).toBe(chip);
  });

  it("shows a bonus chip only for what happened, in the order reset, return, flow", () => {
    const chips = (stats: Parameters<typeof counters>[0]) =>
      bandwidthImpact(counters(stats)).bonusChips.map((c) => `${c.count} ${c.label}`);
    expect(chips({ flowAchievedCount: 2, resetRitualsCompleted: 1, interventionReturnedCount: 3 })).toEqual([
      "1 reset",
      "3 return",
      "2 flow",
    ]);
    expect(chips({ flowAchievedCount: 1 })).toEqual(["1 flow"]);
  });

  it("has the intervention response only when an intervention was shown", () => {
    expect(bandwidthImpact(counters({ interventionReturnedCount: 0 })).interventionResponse).toBeNull();
    expect(
      bandwidthImpact(counters({ interventionCount: 3, interventionReturnedCount: 1, interventionProceededCount: 2 }))
        .interventionResponse,
    ).toEqual({ returned: 1, proceeded: 2 });
  });

  it("without counters: zero totals, a green net and nothing else", () => {
    expect(bandwidthImpact(null)).toEqual({
      penalties: "-0.0",
      bonuses: "+0.0",
      net: "+0.0",
      netNegative: false,
      offenseChip: null,
      bonusChips: [],
      interventionResponse: null,
      categoryChips: [],
    });
  });
});

describe("offenses by category", () => {
  it("puts the most offenses first, keeps ties in their order and spaces the names", () => {
    const chips = categoryChips({ social_media: 3, entertainment: 5, gaming: 3, unknown: 1 });
    expect(chips.map((c) => `${c.label} ${c.count}`)).toEqual(["entertainment 5", "social media 3", "gaming 3", "unknown 1"]);
  });

  it("replaces every underscore, not only the first", () => {
    expect(categoryChips({ a_b_c: 1 })[0].label).toBe("a b c");
  });
});
