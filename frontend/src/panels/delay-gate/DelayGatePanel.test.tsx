// The gate's card: what it says, how it counts down, and that it ends exactly
// once, by the button or by the last second.
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { StrictMode } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { getDelayGateSeconds } from "../../session/scoring";
import { DelayGate, type DelayGateProps } from "./DelayGatePanel";

beforeEach(() => {
  vi.useFakeTimers();
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

const GATE: Omit<DelayGateProps, "onReturnToWork" | "onProceed"> = {
  isOpen: true,
  triggerName: "twitter",
  category: "social_media",
  delaySeconds: 10,
  offenseNumber: 1,
  message: "Wait to continue, or return to work.",
};

function open(props: Partial<DelayGateProps> = {}) {
  const handlers = { onReturnToWork: vi.fn(), onProceed: vi.fn() };
  const view = render(
    <StrictMode>
      <DelayGate {...GATE} {...handlers} {...props} />
    </StrictMode>,
  );
  const rerender = (next: Partial<DelayGateProps>) =>
    view.rerender(
      <StrictMode>
        <DelayGate {...GATE} {...handlers} {...props} {...next} />
      </StrictMode>,
    );
  return { ...view, ...handlers, rerender };
}

const seconds = () => Number(screen.getByTestId("gate-seconds").textContent);
const tier = () => screen.getByRole("alertdialog").getAttribute("data-tier");
const tick = (n = 1) => act(() => vi.advanceTimersByTime(n * 1000));
const returnButton = () => screen.getByRole("button", { name: /Return to Work/ });

describe("the card", () => {
  it("shows the trigger, the offense, the message and the promised bonus", () => {
    const { container } = open({ offenseNumber: 4, message: "Don't let yourself down." });
    for (const text of ["Delay Gate", "Flow Mode Protection", "#4", "Detected", "social media", "twitter", "Don't let yourself down.", "seconds"]) {
      expect(screen.getByText(text)).toBeTruthy();
    }
    expect(returnButton().textContent).toBe("Return to Work(+3 bonus)");
    expect(container.textContent).toContain("Or wait 10s to proceed — penalty already applied");
    expect(screen.queryAllByRole("button")).toHaveLength(1);
  });

  it("renders nothing while closed", () => {
    const { container } = open({ isOpen: false });
    expect(container.innerHTML).toBe("");
  });
});

describe("the countdown", () => {
  it("goes cyan, amber, red and proceeds once at the tenth second", () => {
    const { onProceed, container } = open();
    const seen: [number, string | null][] = [[seconds(), tier()]];
    for (let i = 0; i < 9; i++) {
      tick();
      seen.push([seconds(), tier()]);
    }
    expect(seen).toEqual([
      [10, "cyan"], [9, "cyan"], [8, "cyan"],
      [7, "amber"], [6, "amber"], [5, "amber"], [4, "amber"],
      [3, "red"], [2, "red"], [1, "red"],
    ]);
    expect(container.textContent).toContain("Or wait 1s to proceed");
    expect(onProceed).not.toHaveBeenCalled();
    tick();
    expect(onProceed).toHaveBeenCalledTimes(1);
    tick(5);
    expect(onProceed).toHaveBeenCalledTimes(1);
  });

  it.each([1, 2, 3, 4, 5])("a gate at offense %i lasts its offense's seconds", (offense) => {
    const delaySeconds = getDelayGateSeconds(offense);
    const { onProceed } = open({ delaySeconds, offenseNumber: offense });
    expect(seconds()).toBe(delaySeconds);
    tick(delaySeconds - 1);
    expect(onProceed).not.toHaveBeenCalled();
    tick();
    expect(onProceed).toHaveBeenCalledTimes(1);
  });

  it("fills the bar by the share of seconds left", () => {
    open({ delaySeconds: 20 });
    tick(5);
    expect(screen.getByTestId("gate-bar").style.width).toBe("75%");
  });

  it("a new offense of the same length keeps counting and shows the new offense", () => {
    const { rerender, onProceed } = open({ delaySeconds: 30, offenseNumber: 4, message: "Don't let yourself down." });
    tick(12);
    rerender({ delaySeconds: 30, offenseNumber: 5, message: "Still here." });
    expect([seconds(), screen.getByText("#5").textContent, screen.getByText("Still here.").textContent]).toEqual([18, "#5", "Still here."]);
    tick(18);
    expect(onProceed).toHaveBeenCalledTimes(1);
  });

  it("a new length starts again from it", () => {
    open().rerender({ delaySeconds: 15, offenseNumber: 2 });
    expect(seconds()).toBe(15);
  });
});

describe("returning to work", () => {
  it("ends the gate: no proceed follows, a second press does nothing", () => {
    const { onReturnToWork, onProceed } = open();
    tick(3);
    fireEvent.click(returnButton());
    fireEvent.click(returnButton());
    tick(20);
    expect(onReturnToWork).toHaveBeenCalledTimes(1);
    expect(onProceed).not.toHaveBeenCalled();
  });

  it("is refused once the countdown has proceeded", () => {
    const { onReturnToWork, onProceed } = open({ delaySeconds: 2 });
    tick(2);
    fireEvent.click(returnButton());
    expect([onProceed.mock.calls.length, onReturnToWork.mock.calls.length]).toEqual([1, 0]);
  });
});
