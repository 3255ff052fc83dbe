// Step 5 walked the way the user walks it: the set-up, a countdown that ticks
// once a second, the two "Start Now" buttons that do different things, and
// "More Time". The step is mounted the way the wizard mounts it, with the
// hook one level up, so leaving and re-entering the step keeps its state.
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { GroundingStep } from "./GroundingStep";
import { useGrounding } from "./useGrounding";

beforeEach(() => {
  vi.useFakeTimers();
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.restoreAllMocks();
});

function Wizard({ onStartNow, onStep5 = true }: { onStartNow: () => void; onStep5?: boolean }) {
  const grounding = useGrounding();
  return onStep5 ? <GroundingStep grounding={grounding} onStartNow={onStartNow} /> : null;
}

function open() {
  const onStartNow = vi.fn();
  const view = render(<Wizard onStartNow={onStartNow} />);
  return { ...view, onStartNow };
}

const elapse = (ms: number) => act(() => void vi.advanceTimersByTime(ms));
// The next tick is armed only after React has drawn the last one, so time passes
// a second per act.
const seconds = (n: number) => {
  for (let i = 0; i < n; i++) elapse(1000);
};
const click = (name: string | RegExp) => fireEvent.click(screen.getByRole("button", { name }));
const timer = () => screen.getByRole("timer").textContent;
const READY = "Are you ready to start or do you need more time?";
const isReady = () => screen.queryByText(READY) !== null;

function chooseMinutes(label: string) {
  click(/minutes?$/);
  fireEvent.click(screen.getByRole("option", { name: new RegExp(`${label}$`) }));
}

function beginWith(label: string) {
  chooseMinutes(label);
  click("Begin Preparation");
}

describe("set-up", () => {
  it("offers the minutes, the actions and the grounding slider, and keeps choices while the step is away", () => {
    const { rerender, onStartNow } = open();
    expect(screen.getByText("How many minutes do you need to prepare?")).toBeTruthy();
    click(/3 minutes$/);
    expect(screen.getAllByRole("option").map((o) => o.textContent)).toEqual([
      "⏱1 minute",
      "⏱2 minutes",
      "⏱3 minutes✓",
      "⏱5 minutes",
    ]);
    fireEvent.click(screen.getByRole("option", { name: /2 minutes$/ }));

    // Only the action toggles carry a pressed state.
    expect(screen.getAllByRole("button", { pressed: false }).map((b) => b.textContent)).toEqual([
      "Bathroom break",
      "Coffee & drinks",
      "Snacks",
      "Books / notebooks",
      "Quick phone call",
      "Deep breathing",
      "Meditation",
      "Stretch",
    ]);
    click("Snacks");
    click("Stretch");
    click("Snacks");

    const slider = screen.getByRole("slider", { name: "Emotional Grounding" });
    expect([slider.getAttribute("min"), slider.getAttribute("max")]).toEqual(["1", "10"]);
    expect(screen.getByTestId("grounding-value").textContent).toBe("5");
    fireEvent.change(slider, { target: { value: "8" } });
    expect(screen.getByText("Scattered (1)")).toBeTruthy();
    expect(screen.getByText("Centered (10)")).toBeTruthy();

    rerender(<Wizard onStartNow={onStartNow} onStep5={false} />);
    rerender(<Wizard onStartNow={onStartNow} />);
    expect(screen.getByRole("button", { name: /minutes?$/ }).textContent).toBe("⏱2 minutes");
    expect(screen.getAllByRole("button", { pressed: true }).map((b) => b.textContent)).toEqual(["Stretch"]);
    expect(screen.getByTestId("grounding-value").textContent).toBe("8");
  });
});

describe("countdown", () => {
  it("a 1-minute preparation shows 1:00, then 0:59 a second later, and runs out into the ready view", () => {
    const { container } = open();
    beginWith("1 minute");
    expect(timer()).toBe("1:00");
    const arc = container.querySelector("circle")!;
    const circumference = Number(arc.getAttribute("stroke-dasharray"));
    expect(Number(arc.getAttribute("stroke-dashoffset"))).toBeCloseTo(circumference, 9);

    elapse(999);
    expect(timer()).toBe("1:00");
    elapse(1);
    expect(timer()).toBe("0:59");
    expect(Number(arc.getAttribute("stroke-dashoffset"))).toBeCloseTo((circumference * 59) / 60, 9);

    seconds(58);
    expect(timer()).toBe("0:01");
    seconds(1);
    expect(isReady()).toBe(true);
    expect(vi.getTimerCount()).toBe(0);
  });

  it("Start Now during the countdown only ends the countdown", () => {
    const { onStartNow } = open();
    click("Begin Preparation");
    expect(timer()).toBe("3:00");
    seconds(10);
    click("Start Now");
    expect(onStartNow).not.toHaveBeenCalled();
    expect(isReady()).toBe(true);
    expect(vi.getTimerCount()).toBe(0);
    seconds(5);
    expect(isReady()).toBe(true);
  });

  it.each([
    ["1 minute", "1:00", "0:59"],
    ["5 minutes", "5:00", "4:59"],
  ])("More Time after %s starts the countdown again at %s", (label, full, next) => {
    open();
    beginWith(label);
    seconds(20);
    click("Start Now");
    click("More Time");
    expect(timer()).toBe(full);
    seconds(1);
    expect(timer()).toBe(next);
  });

  it("Start Now in the ready view completes the wizard once", () => {
    const { onStartNow } = open();
    beginWith("1 minute");
    seconds(60);
    click("Start Now");
    expect(onStartNow).toHaveBeenCalledTimes(1);
  });

  it("leaves no timer behind and no warning when unmounted mid-countdown", () => {
    const error = vi.spyOn(console, "error");
    const { unmount } = open();
    click("Begin Preparation");
    seconds(1);
    expect(vi.getTimerCount()).toBe(1);
    unmount();
    expect(vi.getTimerCount()).toBe(0);
    seconds(5);
    expect(error).not.toHaveBeenCalled();
  });
});
