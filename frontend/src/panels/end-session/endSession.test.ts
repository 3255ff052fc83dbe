// The answer's rules where the dialog cannot reach them: a sub-reason offered
// under one reason never completes another.
import { describe, expect, it } from "vitest";
import { NO_ANSWER, canContinue, chooseReason, chooseSubReason, endArguments } from "./endSession";

describe("chooseSubReason", () => {
  it.each([
    ["with no reason yet", NO_ANSWER, "Energy dropped"],
    ["from the other early reason", chooseReason("pulled_away"), "Energy dropped"],
    ["under the reason without any", chooseReason("mission_complete"), "Random distraction"],
  ])("ignores one %s", (_case, answer, subReason) => {
    const after = chooseSubReason(answer, subReason);
    expect(after).toEqual(answer);
    expect(endArguments(after)).toEqual(answer.reason === "mission_complete" ? ["mission_complete"] : null);
  });

  it("leaves an incomplete answer unable to continue", () => {
    expect(canContinue(NO_ANSWER)).toBe(false);
    expect(canContinue(chooseReason("stopping_early"))).toBe(false);
    expect(endArguments(chooseReason("stopping_early"))).toBeNull();
  });
});
