// The reset panel as the user sees it: the choice, the countdown second by
// second, and what it reports when the ritual ends, is skipped or is cancelled.
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ResetRitualPanel } from "./ResetPanel";

beforeEach(() => {
  vi.useFakeTimers({ toFake: ["setInterval", "clearInterval", "setTimeout", "clearTimeout", "Date"] });
  vi.setSystemTime(new Date("2025-03-04T09:00:00.000Z"));
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

function open() {
  // One log of every callback, in the order they came.
  const calls: unknown[][] = [];
  const props = {
    onClose: vi.fn(() => void calls.push(["close"])),
    onSelectRitual: vi.fn((type: string) => void calls.push(["select", type])),
    onRitualComplete: vi.fn((result: unknown) => void calls.push(["complete", result])),
  };
  const view = render(<ResetRitualPanel isOpen {...props} />);
  return { ...view, calls };
}

const seconds = (n: number) => {
  for (let i = 0; i < n; i++) act(() => void vi.advanceTimersByTime(1000));
};
const countdown = () => screen.getByTestId("reset-countdown").textContent;

describe("choosing", () => {
  it("offers the four rituals and Cancel, which closes with no result", () => {
    const { calls } = open();
    expect(screen.getByRole("dialog", { name: "Choose Your Reset" })).toBeTruthy();
    expect(screen.getByText("Take a moment to recharge and return focused")).toBeTruthy();
    const rituals = screen.getAllByRole("button").slice(0, 4).map((b) => b.textContent);
    expect(rituals).toEqual([
      "Breath ResetGround yourself with breathing2 min",
      "Walk ResetTake a short walk5 min",
      "Dump ResetWrite down your thoughts3 min",
      "PersonalConversation, bathroom break4 min",
    ]);
    fireEvent.click(screen.getByRole("button", { name: "Cancel" }));
    expect(calls).toEqual([["close"]]);
  });

  it("renders nothing while closed", () => {
    render(<ResetRitualPanel isOpen={false} onClose={vi.fn()} onSelectRitual={vi.fn()} onRitualComplete={vi.fn()} />);
    expect(screen.queryByRole("dialog")).toBeNull();
  });
});

describe("a ritual", () => {
  it("counts down once a second and reports its end before closing", () => {
    const { calls } = open();
    fireEvent.click(screen.getByText("Breath Reset"));
    expect(calls).toEqual([["select", "breath"]]);
    expect(screen.getByRole("dialog", { name: "Breath Reset" })).toBeTruthy();
    expect(screen.getByText("Ground yourself with breathing")).toBeTruthy();
    expect(countdown()).toBe("2:00");
    seconds(1);
    expect(countdown()).toBe("1:59");
    seconds(118);
    expect(countdown()).toBe("0:01");
    expect(calls).toHaveLength(1);
    seconds(1);
    expect(calls).toEqual([
      ["select", "breath"],
      ["complete", { ritualType: "breath", plannedDuration: 120, actualDuration: 120, wasSkipped: false }],
      ["close"],
    ]);
    seconds(5);
    expect(calls).toHaveLength(3);
  });

  it.each([
    [45, [["complete", { ritualType: "walk", plannedDuration: 300, actualDuration: 45, wasSkipped: true }], ["close"]]],
    [0, [["close"]]],
  ])("skipped after %i s reports the time spent before closing", (after, reported) => {
    const { calls } = open();
    fireEvent.click(screen.getByText("Walk Reset"));
    seconds(after);
    fireEvent.click(screen.getByRole("button", { name: "Skip & Resume" }));
    expect(calls.slice(1)).toEqual(reported);
    seconds(400);
    expect(calls.slice(1)).toEqual(reported);
  });
});
