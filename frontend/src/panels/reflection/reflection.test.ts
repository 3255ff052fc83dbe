// When the friction question is asked, how the energy question is numbered,
// and the records a save and a skip store.
import { describe, expect, it } from "vitest";
import { endedSession } from "../summary/fixtures";
import { EMPTY_ANSWERS, asksFriction, canSave, energyQuestionNumber, savedReflection, skippedReflection } from "./reflection";

const NOW = new Date("2026-12-17T09:30:05.123Z");

describe("the questions asked", () => {
  it.each([
    [45, true, 3],
    [0, true, 3],
    [59, true, 3],
    [60, false, 2],
    [100, false, 2],
    [null, false, 2],
  ])("flow efficiency %s: friction asked %s, energy is Q%i", (flowEfficiency, friction, number) => {
    const session = endedSession({ flowEfficiency });
    expect(asksFriction(session)).toBe(friction);
    expect(energyQuestionNumber(session)).toBe(number);
  });
});

describe("what is stored", () => {
  it.each([
    ["", false],
    ["   \n\t ", false],
    ["  two words  ", true],
  ])("%j may be saved: %s", (whatWentWell, allowed) => {
    expect(canSave({ ...EMPTY_ANSWERS, whatWentWell })).toBe(allowed);
  });

  it.each([
    ["asked and left empty", 45, "", ""],
    ["asked and answered", 45, "chat", "chat"],
    ["not asked: null even if text was kept", 60, "stale", null],
  ])("friction notes %s", (_, flowEfficiency, typed, stored) => {
    const reflection = savedReflection(
      endedSession({ flowEfficiency }),
      { whatWentWell: "  two words  ", frictionNotes: typed, closingEnergy: 4 },
      NOW,
    );
    expect(reflection).toEqual({
      sessionId: "s-ended",
      whatWentWell: "  two words  ",
      frictionNotes: stored,
      closingEnergy: 4,
      skipped: false,
      createdAt: "2026-12-17T09:30:05.123Z",
    });
  });

  it("a skip stores an empty reflection with energy 3, marked skipped", () => {
    expect(skippedReflection(endedSession({ flowEfficiency: 10 }), NOW)).toEqual({
      sessionId: "s-ended",
      whatWentWell: "",
      frictionNotes: null,
      closingEnergy: 3,
      skipped: true,
      createdAt: "2026-12-17T09:30:05.123Z",
    });
  });
});
