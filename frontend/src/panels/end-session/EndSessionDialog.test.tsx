// The end-of-session question: what each answer ends the session with, when
// "Continue" may be pressed, and the ways out that end nothing.
import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { EndSessionDialog } from "./EndSessionDialog";

const COMPLETED = "I completed what I intended";
const EARLY = "I'm stopping early";
const PULLED = "I got pulled away";
const EARLY_SUBS = ["Energy dropped", "New priority came in", "I mis-estimated this session"];
const PULLED_SUBS = ["Message / notification", "Person / meeting", "Random distraction"];

afterEach(cleanup);

function open(isOpen?: boolean) {
  const handlers = { onCancel: vi.fn(), onEndSession: vi.fn(), onQuickExit: vi.fn() };
  const view = render(<EndSessionDialog isOpen={isOpen} {...handlers} />);
  return { ...view, ...handlers };
}

const button = (name: string) => screen.getByRole("button", { name }) as HTMLButtonElement;
const click = (name: string) => fireEvent.click(button(name));
const continueEnabled = () => !button("Continue").disabled;
const shownSubReasons = () =>
  screen.queryByRole("group") ? within(screen.getByRole("group")).getAllByRole("button").map((b) => b.textContent) : [];

describe("the dialog as it opens", () => {
  it("asks its question with the three reasons in order, nothing chosen and Continue disabled", () => {
    open();
    expect(screen.getByRole("dialog", { name: "End Session" })).toBeTruthy();
    expect(screen.getByText("Take a moment to tell us what's happening.")).toBeTruthy();
    const reasons = [COMPLETED, EARLY, PULLED].map(button);
    expect(reasons.map((b) => b.textContent)).toEqual([COMPLETED, EARLY, PULLED]);
    expect(reasons.map((b) => b.getAttribute("aria-pressed"))).toEqual(["false", "false", "false"]);
    expect(shownSubReasons()).toEqual([]);
    expect(["Cancel", "Quick Exit", "Continue"].map((name) => button(name).textContent)).toEqual([
      "Cancel",
      "Quick Exit",
      "Continue",
    ]);
    expect(continueEnabled()).toBe(false);
  });

  it("shows nothing while closed, and opens blank again after an answer was half given", () => {
    const { rerender, onCancel, onEndSession, onQuickExit } = open(false);
    expect(screen.queryByRole("dialog")).toBeNull();
    const props = { onCancel, onEndSession, onQuickExit };
    rerender(<EndSessionDialog isOpen {...props} />);
    click(EARLY);
    click("Energy dropped");
    rerender(<EndSessionDialog isOpen={false} {...props} />);
    rerender(<EndSessionDialog isOpen {...props} />);
    expect(button(EARLY).getAttribute("aria-pressed")).toBe("false");
    expect(shownSubReasons()).toEqual([]);
    expect(continueEnabled()).toBe(false);
  });
});

describe("answering", () => {
  it.each<[string, string | null, unknown[]]>([
    [COMPLETED, null, ["mission_complete"]],
    ...EARLY_SUBS.map((sub): [string, string, unknown[]] => [EARLY, sub, ["stopping_early", sub]]),
    ...PULLED_SUBS.map((sub): [string, string, unknown[]] => [PULLED, sub, ["pulled_away", sub]]),
  ])("%s / %s ends the session with %j", (reason, subReason, expected) => {
    const { onEndSession, onCancel, onQuickExit } = open();
    click(reason);
    expect(button(reason).getAttribute("aria-pressed")).toBe("true");
    if (subReason) {
      expect(continueEnabled()).toBe(false);
      fireEvent.click(button("Continue"));
      expect(onEndSession).not.toHaveBeenCalled();
      click(subReason);
      expect(button(subReason).getAttribute("aria-pressed")).toBe("true");
      expect(button(reason).getAttribute("aria-pressed")).toBe("true");
    }
    expect(continueEnabled()).toBe(true);
    click("Continue");
    expect(onEndSession.mock.calls).toEqual([expected]);
    expect(onEndSession.mock.calls[0]).toHaveLength(expected.length);
    expect(onCancel).not.toHaveBeenCalled();
    expect(onQuickExit).not.toHaveBeenCalled();
  });

  it.each([
    [COMPLETED, []],
    [EARLY, EARLY_SUBS],
    [PULLED, PULLED_SUBS],
  ])("%s lists its own sub-reasons and no others", (reason, subs) => {
    open();
    click(reason);
    expect(shownSubReasons()).toEqual(subs);
  });

  it("drops the sub-reason when another reason is chosen, even the same one again", () => {
    const { onEndSession } = open();
    click(EARLY);
    click("Energy dropped");
    click(PULLED);
    expect(shownSubReasons()).toEqual(PULLED_SUBS);
    expect(continueEnabled()).toBe(false);
    click("Person / meeting");
    click(PULLED);
    expect(button("Person / meeting").getAttribute("aria-pressed")).toBe("false");
    expect(continueEnabled()).toBe(false);
    click(EARLY);
    click("New priority came in");
    click(COMPLETED);
    click("Continue");
    expect(onEndSession.mock.calls).toEqual([["mission_complete"]]);
  });

  it("keeps the last sub-reason chosen under the same reason", () => {
    const { onEndSession } = open();
    click(PULLED);
    click("Message / notification");
    click("Random distraction");
    expect(button("Message / notification").getAttribute("aria-pressed")).toBe("false");
    click("Continue");
    expect(onEndSession.mock.calls).toEqual([["pulled_away", "Random distraction"]]);
  });
});

describe("the ways out that end nothing here", () => {
  it.each([
    ["Cancel", "onCancel"],
    ["Close", "onCancel"],
    ["Quick Exit", "onQuickExit"],
  ] as const)("%s calls %s alone, whatever was chosen", (name, handler) => {
    const view = open();
    click(EARLY);
    click("Energy dropped");
    click(name);
    expect(view[handler]).toHaveBeenCalledTimes(1);
    for (const other of ["onCancel", "onQuickExit", "onEndSession"] as const) {
      if (other !== handler) expect(view[other]).not.toHaveBeenCalled();
    }
  });
});
