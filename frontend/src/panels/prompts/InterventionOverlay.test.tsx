// The prompt's words per kind and mode, its ten seconds, and where each button leads.
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi, type Mock } from "vitest";
import type { SessionMode } from "../../api/types";
import { InterventionOverlay, type InterventionOverlayProps } from "./InterventionOverlay";

const SLIPPING = "Don't let yourself be distracted. Let's keep focus!";

type Called = "onReset" | "onDismiss" | "onStopSession";
const handlers = (): Record<Called, Mock<() => void>> => ({ onReset: vi.fn(), onDismiss: vi.fn(), onStopSession: vi.fn() });

type Overrides = Partial<Omit<InterventionOverlayProps, Called> & Record<Called, Mock<() => void>>>;

function open(overrides: Overrides = {}) {
  const props = {
    isOpen: true,
    type: "friction",
    mode: "Zen" as SessionMode,
    currentBandwidth: 42,
    ...handlers(),
    ...overrides,
  };
  const view = render(<InterventionOverlay {...props} />);
  return { props, rerender: (more: Overrides) => view.rerender(<InterventionOverlay {...props} {...more} />) };
}

beforeEach(() => {
  vi.useFakeTimers();
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe("texts", () => {
  it.each<[string, SessionMode, string, string, string]>([
    ["friction", "Zen", "Friction Detected", "Take a moment to breathe. Reset your focus. You are in control of your emotions.", "Take a Break"],
    ["friction", "Flow", "Friction Detected", "Pause and reset your focus. Multiple context switches can pull you out of flow state.", "Reset Focus"],
    ["friction", "Legend", "FRICTION DETECTED", "Stop now and reset. Multiple distractions detected. You're losing cognitive bandwidth.", "RESET NOW"],
    ["focus-slipping", "Zen", "Focus Slipping", SLIPPING, "Pause & Reflect"],
    ["focus-slipping", "Flow", "Focus Slipping", SLIPPING, "Assess & Reset"],
    ["focus-slipping", "Legend", "FOCUS SLIPPING", SLIPPING, "STOP SESSION"],
    ["boredom", "Flow", "Friction Detected", "Pause and reset your focus. Multiple context switches can pull you out of flow state.", "Reset Focus"],
    ["", "Legend", "FRICTION DETECTED", "Stop now and reset. Multiple distractions detected. You're losing cognitive bandwidth.", "RESET NOW"],
  ])("%s in %s", (type, mode, title, message, action) => {
    open({ type, mode });
    expect(screen.getByRole("dialog", { name: title })).toBeTruthy();
    expect(screen.getByText(message, { exact: true })).toBeTruthy();
    expect(screen.getByRole("button", { name: action })).toBeTruthy();
    expect(screen.getByRole("button", { name: "Dismiss" })).toBeTruthy();
  });

  it("a change of kind while open changes the words", () => {
    const { rerender } = open({ mode: "Flow" });
    rerender({ type: "focus-slipping" });
    expect(screen.getByRole("button", { name: "Assess & Reset" })).toBeTruthy();
  });

  it("renders nothing while closed", () => {
    const { container } = render(
      <InterventionOverlay isOpen={false} type="friction" mode="Zen" onDismiss={vi.fn()} onReset={vi.fn()} onStopSession={vi.fn()} />,
    );
    expect(container.innerHTML).toBe("");
  });
});

describe("closing by itself", () => {
  it("closes ten seconds after opening, not before, once", () => {
    const { props } = open();
    act(() => vi.advanceTimersByTime(9999));
    expect(props.onDismiss).not.toHaveBeenCalled();
    act(() => vi.advanceTimersByTime(1));
    expect(props.onDismiss).toHaveBeenCalledOnce();
    act(() => vi.advanceTimersByTime(30_000));
    expect(props.onDismiss).toHaveBeenCalledOnce();
  });

  it("keeps counting from the opening through redraws and a change of kind, and calls the newest handler", () => {
    const { props, rerender } = open();
    act(() => vi.advanceTimersByTime(4000));
    rerender({ type: "focus-slipping", currentBandwidth: 30 });
    const latest = vi.fn<() => void>();
    act(() => vi.advanceTimersByTime(5000));
    rerender({ type: "focus-slipping", onDismiss: latest });
    act(() => vi.advanceTimersByTime(1000));
    expect([props.onDismiss, latest].map((f) => f.mock.calls.length)).toEqual([0, 1]);
  });

  it("closed before its time, it calls nothing; opened again, it counts afresh", () => {
    const { props, rerender } = open();
    act(() => vi.advanceTimersByTime(6000));
    rerender({ isOpen: false });
    act(() => vi.advanceTimersByTime(6000));
    expect(props.onDismiss).not.toHaveBeenCalled();
    rerender({ isOpen: true });
    act(() => vi.advanceTimersByTime(9999));
    expect(props.onDismiss).not.toHaveBeenCalled();
    act(() => vi.advanceTimersByTime(1));
    expect(props.onDismiss).toHaveBeenCalledOnce();
  });

  it("Legend draws its title extra large, as the other extra-large titles", () => {
    open({ type: "focus-slipping", mode: "Legend" });
    const title = screen.getByRole("heading", { name: "FOCUS SLIPPING" });
    expect(title.className).toContain("text-xl");
    expect(title.className).not.toContain("text-3xl");
  });

  it("shows the time left as a bar along its foot", () => {
    open({ mode: "Legend" });
    expect(screen.getByTestId("prompt-countdown").className).toContain("animate-shrink");
  });
});

describe("buttons", () => {
  it.each<[string, SessionMode, string, Called]>([
    ["friction", "Zen", "Take a Break", "onReset"],
    ["friction", "Flow", "Reset Focus", "onReset"],
    ["friction", "Legend", "RESET NOW", "onReset"],
    ["focus-slipping", "Zen", "Pause & Reflect", "onReset"],
    ["focus-slipping", "Flow", "Assess & Reset", "onReset"],
    ["focus-slipping", "Legend", "STOP SESSION", "onStopSession"],
    ["focus-slipping", "Legend", "Dismiss", "onDismiss"],
    ["friction", "Zen", "Dismiss", "onDismiss"],
    ["focus-slipping", "Flow", "Close", "onDismiss"],
  ])("%s in %s: %s calls %s only", (type, mode, button, called) => {
    const { props } = open({ type, mode });
    fireEvent.click(screen.getByRole("button", { name: button }));
    const counts = Object.fromEntries((["onReset", "onDismiss", "onStopSession"] as const).map((name) => [name, props[name].mock.calls.length]));
    expect(counts).toEqual({ onReset: 0, onDismiss: 0, onStopSession: 0, [called]: 1 });
  });

  it.each<SessionMode>(["Zen", "Legend"])("%s has no close icon beside Dismiss", (mode) => {
    open({ mode });
    expect(screen.queryByRole("button", { name: "Close" })).toBeNull();
  });
});
