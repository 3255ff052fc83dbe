// The set-up overlay: closing itself when granted, the way through the system
// settings with its periodic re-check, and when troubleshooting appears.
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { PermissionReport } from "../../api/types";
import { installFakeBridge, removeFakeBridge, type FakeBridge, type Replies } from "../../test/fakeBridge";
import { PermissionSetup, RECHECK_INTERVAL_MS } from "./PermissionSetupPanel";

const report = (allGranted: boolean): PermissionReport => ({
  platform: "macos",
  allGranted,
  permissions: [{ permission_type: "accessibility", status: allGranted ? "granted" : "denied", required: true, description: "" }],
  instructions: null,
});

const TROUBLESHOOTING = "Permission not detected. If you've enabled it, try:";
const CHECK_AGAIN = "I've Enabled It — Check Again";

let fake: FakeBridge;
let replies: Replies;
const count = (command: string) => fake.invoke.mock.calls.filter(([cmd]) => cmd === command).length;
const sizes = () => fake.invoke.mock.calls.filter(([cmd]) => cmd === "resize_window").map(([, args]) => args);
// Lets every answered command and the renders it causes run, moving the clock by `ms`.
const advance = (ms = 0) => act(() => vi.advanceTimersByTimeAsync(ms));
const button = (name: string) => screen.getByRole("button", { name });

beforeEach(() => {
  vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout", "setInterval", "clearInterval"] });
  fake = installFakeBridge();
  replies = { check_permissions: () => Promise.resolve(report(false)) };
  fake.answerFrom(replies);
  vi.spyOn(console, "log").mockImplementation(() => {});
  vi.spyOn(console, "error").mockImplementation(() => {});
});
afterEach(() => {
  cleanup();
  removeFakeBridge();
  vi.useRealTimers();
  vi.restoreAllMocks();
});

async function shown(props: { onSkip?: () => void } = {}) {
  const onComplete = vi.fn();
  const view = render(<PermissionSetup onComplete={onComplete} {...props} />);
  expect(screen.getByText("Checking permissions...")).toBeTruthy();
  await advance();
  return { ...view, onComplete };
}

async function settingsOpened(props: { onSkip?: () => void } = {}) {
  const view = await shown(props);
  fireEvent.click(button("Open System Settings"));
  await advance();
  return view;
}

describe("a granted report", () => {
  it("completes right after the first check, once, whatever callback the App passes next", async () => {
    replies.check_permissions = () => Promise.resolve({ ...report(true), platform: "linux-x11" });
    const { onComplete, rerender } = await shown();
    expect(onComplete).toHaveBeenCalledTimes(1);
    const next = vi.fn();
    rerender(<PermissionSetup onComplete={next} />);
    await advance();
    expect(onComplete).toHaveBeenCalledTimes(1);
    expect(next).not.toHaveBeenCalled();
  });

  it("found by a periodic re-check closes the overlay", async () => {
    const { onComplete } = await settingsOpened();
    replies.check_permissions = () => Promise.resolve(report(true));
    await advance(RECHECK_INTERVAL_MS);
    expect(onComplete).toHaveBeenCalledTimes(1);
  });
});

describe("the first screen", () => {
  it.each([
    { name: "with a way to skip", onSkip: vi.fn(), skip: true },
    { name: "without one", onSkip: undefined, skip: false },
  ])("$name", async ({ onSkip, skip }) => {
    await shown({ onSkip });
    for (const text of ["Setup Required", "macOS", "Accessibility Permission", "Data stays on your device. Nothing is sent anywhere."]) {
      expect(screen.getByText(text)).toBeTruthy();
    }
    expect(screen.getByText(/^Required to detect active apps/).textContent).toBe(
      "Required to detect active appsand block distractions.",
    );
    expect(button("Open System Settings")).toBeTruthy();
    expect(screen.queryByRole("button", { name: CHECK_AGAIN })).toBeNull();
    expect(screen.queryByText("Privacy & Security → Accessibility")).toBeNull();
    expect(screen.queryByText(TROUBLESHOOTING)).toBeNull();
    expect(screen.queryByRole("button", { name: "Close" }) !== null).toBe(skip);
    expect(screen.queryByRole("button", { name: "Skip for now (limited functionality)" }) !== null).toBe(skip);
    expect(sizes()).toEqual([]);
  });

  it.each(["Close", "Skip for now (limited functionality)"])("%s skips", async (name) => {
    const onSkip = vi.fn();
    const { onComplete } = await shown({ onSkip });
    fireEvent.click(button(name));
    expect(onSkip).toHaveBeenCalledTimes(1);
    expect(onComplete).not.toHaveBeenCalled();
  });
});

describe("with the system settings opened", () => {
  it("shows the steps, grows the window once and re-checks every 2 s until unmounted", async () => {
    const { unmount } = await settingsOpened();
    expect(count("open_system_permissions")).toBe(1);
    expect(screen.getByText("Privacy & Security → Accessibility")).toBeTruthy();
    expect(screen.getByText(/^Find & enable/).textContent).toBe('Find & enable "Tarnwell"');
    expect(screen.queryByText("Data stays on your device. Nothing is sent anywhere.")).toBeNull();
    expect(button(CHECK_AGAIN)).toBeTruthy();

    expect(count("check_permissions")).toBe(1);
    await advance(RECHECK_INTERVAL_MS - 1);
    expect(count("check_permissions")).toBe(1);
    await advance(1);
    expect(count("check_permissions")).toBe(2);
    await advance(2 * RECHECK_INTERVAL_MS);
    expect(count("check_permissions")).toBe(4);
    expect(sizes()).toEqual([{ width: 440, height: 620 }]);

    unmount();
    await advance(5 * RECHECK_INTERVAL_MS);
    expect(count("check_permissions")).toBe(4);
  });

  it("shows the loading screen for as long as a re-check takes", async () => {
    await settingsOpened();
    let answer!: (value: PermissionReport) => void;
    replies.check_permissions = () => new Promise((resolve) => (answer = resolve));
    await advance(RECHECK_INTERVAL_MS);
    expect(screen.getByText("Checking permissions...")).toBeTruthy();
    await advance(500);
    expect(screen.getByText("Checking permissions...")).toBeTruthy();
    answer(report(false));
    await advance();
    expect(button(CHECK_AGAIN)).toBeTruthy();
  });

  it("stays on its screen and keeps re-checking when the settings could not be opened", async () => {
    replies.open_system_permissions = () => Promise.reject("Failed to open Settings: no such program");
    await settingsOpened();
    expect(screen.getByText("Privacy & Security → Accessibility")).toBeTruthy();
    await advance(RECHECK_INTERVAL_MS);
    expect(count("check_permissions")).toBe(2);
  });
});

describe("troubleshooting", () => {
  it("never shows before the first Check Again, then 100 ms after its check", async () => {
    const { onComplete } = await settingsOpened();
    await advance(3 * RECHECK_INTERVAL_MS);
    expect(screen.queryByText(TROUBLESHOOTING)).toBeNull();

    let answer!: (value: PermissionReport) => void;
    replies.check_permissions = () => new Promise((resolve) => (answer = resolve));
    fireEvent.click(button(CHECK_AGAIN));
    await advance();
    answer(report(false));
    await advance(99);
    expect(screen.queryByText(TROUBLESHOOTING)).toBeNull();
    await advance(1);
    expect(screen.getByText(TROUBLESHOOTING)).toBeTruthy();
    expect(screen.getByText(/^Make sure/).textContent).toBe('Make sure "Tarnwell" is toggled ON');
    expect(screen.getByText('Try clicking "Check Again" one more time')).toBeTruthy();

    fireEvent.click(button("I've enabled it — Proceed Anyway"));
    expect(onComplete).toHaveBeenCalledTimes(1);
  });

  it("hides again while the next Check Again runs", async () => {
    await settingsOpened();
    fireEvent.click(button(CHECK_AGAIN));
    await advance(100);
    expect(screen.getByText(TROUBLESHOOTING)).toBeTruthy();
    fireEvent.click(button(CHECK_AGAIN));
    await advance();
    expect(screen.queryByText(TROUBLESHOOTING)).toBeNull();
  });
});
