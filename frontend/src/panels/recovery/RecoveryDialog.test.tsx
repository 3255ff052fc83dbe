// The recovery dialog as the user reads it, and its two answers.
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { RecoveryData } from "../../api/types";
import { RecoveryDialog } from "./RecoveryDialog";

const RECORD: RecoveryData = {
  sessionId: "s1",
  startedAt: "2025-03-04T09:00:00.000Z",
  plannedDurationMinutes: 25,
  mode: "Legend",
  intention: "Write the report",
  elapsedSeconds: 610,
  bandwidthAtPause: 61.6,
  whitelistedApps: ["code", "kitty"],
  whitelistedTabs: ["github.com"],
};

afterEach(cleanup);

function open(record: RecoveryData | null = RECORD, isOpen = true) {
  const handlers = { onResume: vi.fn(), onDiscard: vi.fn() };
  render(<RecoveryDialog isOpen={isOpen} recoveryData={record} {...handlers} />);
  return handlers;
}

describe("the recovery dialog", () => {
  it("summarises the interrupted session", () => {
    open();
    expect(screen.getByRole("dialog", { name: "Session Interrupted" })).toBeTruthy();
    expect(screen.getByText("Your session was interrupted. Continue where you left off?")).toBeTruthy();
    expect(screen.getByText("Legend Mode").className).toContain("text-amber-400");
    expect(screen.getByText("25 min session")).toBeTruthy();
    expect(screen.getByText("Progress")).toBeTruthy();
    expect(screen.getByTestId("recovery-progress").textContent).toBe("10 min elapsed • 15 min remaining");
    expect(screen.getByTestId("recovery-bar").style.width).toBe("40%");
    expect(screen.getByTestId("recovery-facts").textContent).toBe("Bandwidth: 62%2 apps whitelisted1 tab whitelisted");
  });

  it("leaves out the length without a plan and the facts row when there are none", () => {
    open({ ...RECORD, plannedDurationMinutes: 0, bandwidthAtPause: null, whitelistedApps: [], whitelistedTabs: [] });
    expect(screen.queryByText(/min session/)).toBeNull();
    expect(screen.queryByTestId("recovery-facts")).toBeNull();
  });

  it.each([
    ["closed", RECORD, false],
    ["without a record", null, true],
  ])("shows nothing %s", (_, record, isOpen) => {
    open(record, isOpen);
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("answers Discard and Continue Session", () => {
    const { onResume, onDiscard } = open();
    fireEvent.click(screen.getByRole("button", { name: "Discard" }));
    expect([onDiscard.mock.calls.length, onResume.mock.calls.length]).toEqual([1, 0]);
    fireEvent.click(screen.getByRole("button", { name: "Continue Session" }));
    expect([onDiscard.mock.calls.length, onResume.mock.calls.length]).toEqual([1, 1]);
  });
});
