// After a session that unlocked badges the window is the cards' size and the
// summary waits; once the cards are done the summary shows at its own size.
import { describe, expect, it } from "vitest";
import { getBadgeDefinition, type BadgeDefinition } from "../../badges/definitions";
import { hasView } from "../../flow/panels";
import { flowReducer, initialFlowState, shownPanel, windowSizeFor, type FlowAction, type FlowState } from "../../flow/phase";

const BADGES = [getBadgeDefinition("first_blood"), getBadgeDefinition("the_wall")] as BadgeDefinition[];
const run = (state: FlowState, ...actions: FlowAction[]) => actions.reduce(flowReducer, state);
const afterSession = run(
  { ...initialFlowState, phase: "session" },
  { type: "sessionEnded" },
  { type: "badgesUnlocked", badges: BADGES },
);
const shown = (state: FlowState) => ({ size: windowSizeFor(state, hasView), panel: shownPanel(state, hasView) });

describe("the window around badge cards", () => {
  it("takes the cards' size while they show, and the summary's once they are closed", () => {
    expect(shown(afterSession)).toEqual({ size: "badgeNotification", panel: null });
    expect(shown(run(afterSession, { type: "badgeNotificationsClosed" }))).toEqual({
      size: "postSessionSummary",
      panel: "postSessionSummary",
    });
  });

  it("shows the summary at once when the session unlocked nothing", () => {
    const none = run({ ...initialFlowState, phase: "session" }, { type: "sessionEnded" });
    expect(shown(none)).toEqual({ size: "postSessionSummary", panel: "postSessionSummary" });
  });
});
