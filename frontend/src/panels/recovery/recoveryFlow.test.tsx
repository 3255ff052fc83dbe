// The App with an interrupted session at start-up: the dialog and its window,
// continuing and throwing away, and a reset taken in the continued session.
import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi, type MockInstance } from "vitest";
import type { RecoveryData } from "../../api/types";
import App from "../../App";
import { installFakeBridge, type FakeBridge, type Replies } from "../../test/fakeBridge";
import { tearDownSessionTest } from "../../test/sessionTeardown";
import { pageShown } from "../../test/heldFrames";

const RECORD: RecoveryData = {
  sessionId: "old",
  startedAt: "2025-03-04T09:00:00.000Z",
  plannedDurationMinutes: 25,
  mode: "Flow",
  intention: null,
  elapsedSeconds: 610,
  bandwidthAtPause: 64,
  whitelistedApps: ["code"],
  whitelistedTabs: [],
};
const CALIBRATION = { date: "2025-03-04", calibrationScore: 81 };
const HUD_ONLY = { width: 320, height: 80 };
const RECOVERY = { width: 520, height: 580 };
const RESET = { width: 520, height: 520 };

let fake: FakeBridge;
let replies: Replies;
let logs: MockInstance<typeof console.log>;
let errors: ReturnType<typeof vi.spyOn>;

const lastSize = () => fake.invoke.mock.calls.filter(([cmd]) => cmd === "resize_window").at(-1)?.[1];
// The window's size and always-on-top follow each render, not the flow's order.
const commands = () =>
  fake.invoke.mock.calls.map(([cmd]) => cmd).filter((cmd) => cmd !== "resize_window" && cmd !== "set_always_on_top");
const button = (name: string) => screen.getByRole("button", { name });

beforeEach(() => {
  fake = installFakeBridge();
  replies = {
    get_recovery_data: () => Promise.resolve(RECORD),
    load_calibration: () => Promise.resolve(CALIBRATION),
    generate_uuid: () => Promise.resolve("id-1"),
    get_badges: () => Promise.resolve([]),
    get_streaks: () => Promise.resolve([]),
    get_next_session_items: () => Promise.resolve([]),
  };
  fake.answerFrom(replies);
  logs = vi.spyOn(console, "log").mockImplementation(() => {});
  errors = vi.spyOn(console, "error").mockImplementation(() => {});
  vi.spyOn(console, "warn").mockImplementation(() => {});
});
afterEach(tearDownSessionTest);

async function atRecovery() {
  render(<App />);
  await screen.findByRole("dialog", { name: "Session Interrupted" });
  expect(lastSize()).toEqual(RECOVERY);
  fake.invoke.mockClear();
}

describe("the recovery dialog at start-up", () => {
  it("continuing resumes the session, clears the record and gives the window back to the HUD", async () => {
    await atRecovery();
    fireEvent.click(button("Continue Session"));
    await waitFor(() => expect(commands()).toContain("start_telemetry_monitor"));
    expect(commands().filter((cmd) => cmd !== "load_calibration")).toEqual([
      "generate_uuid",
      "save_session",
      "clear_recovery_data",
      "get_active_parking_lot_items",
      "start_telemetry_monitor",
    ]);
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(screen.getByTitle("Pause & Reset")).toBeTruthy();
    await pageShown();
    expect(lastSize()).toEqual(HUD_ONLY);
  });

  it("discarding clears the record, then runs the whole start-up chain again", async () => {
    await atRecovery();
    replies.get_recovery_data = () => Promise.resolve(null);
    fireEvent.click(button("Discard"));
    await waitFor(() => expect(commands()).toContain("get_next_session_items"));
    expect(commands()).toEqual([
      "clear_recovery_data",
      "init_badges",
      "check_streak_at_risk",
      "init_presets",
      "get_recovery_data",
      "load_calibration",
      "get_next_session_items",
    ]);
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(screen.getByTitle("Start Session")).toBeTruthy();
    await pageShown();
    expect(lastSize()).toEqual(HUD_ONLY);
  });

  it("a refused clear keeps the record and the dialog, and runs nothing more", async () => {
    await atRecovery();
    replies.clear_recovery_data = () => Promise.reject("database is locked");
    await act(async () => fireEvent.click(button("Discard")));
    expect(commands()).toEqual(["clear_recovery_data"]);
    expect(errors).toHaveBeenCalledWith("[Recovery] Failed to discard session:", "database is locked");
    expect(screen.getByRole("dialog", { name: "Session Interrupted" })).toBeTruthy();
    expect(lastSize()).toBeUndefined();

    // The record is still there to be discarded once the clear goes through.
    delete replies.clear_recovery_data;
    replies.get_recovery_data = () => Promise.resolve(null);
    fireEvent.click(button("Discard"));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
  });

  it("a new start from the HUD stands in for the dialog, which returns when it closes", async () => {
    await atRecovery();
    act(() => screen.getByTitle("Start Session").click());
    expect(screen.queryByRole("dialog", { name: "Session Interrupted" })).toBeNull();
    expect(lastSize()).toEqual({ width: 420, height: 700 });
    fireEvent.click(screen.getByLabelText("Close"));
    expect(screen.getByRole("dialog", { name: "Session Interrupted" })).toBeTruthy();
    expect(lastSize()).toEqual(RECOVERY);
  });
});

describe("a reset in the resumed session", () => {
  it("Pause & Reset, a walk skipped after 90 s: two points, the session runs again and the window shrinks", async () => {
    vi.useFakeTimers({ toFake: ["Date"] });
    vi.setSystemTime(new Date("2025-03-04T09:30:00.000Z"));
    await atRecovery();
    fireEvent.click(button("Continue Session"));
    await waitFor(() => expect(screen.getByTitle("Pause & Reset")).toBeTruthy());
    await act(async () => screen.getByTitle("Pause & Reset").click());
    expect(screen.getByTitle("Resume Session")).toBeTruthy();
    await pageShown();
    expect(lastSize()).toEqual(RESET);
    const before = Number(screen.getByTestId("hud-score").textContent);

    fireEvent.click(screen.getByText("Walk Reset"));
    vi.setSystemTime(new Date("2025-03-04T09:31:30.000Z"));
    await act(async () => fireEvent.click(button("Skip & Resume")));

    expect(Number(screen.getByTestId("hud-score").textContent)).toBe(before + 2);
    expect(screen.getByTitle("Pause & Reset")).toBeTruthy();
    await pageShown();
    expect(lastSize()).toEqual(HUD_ONLY);
    const said = logs.mock.calls.map((call) => call.join(" "));
    expect(said).toEqual(
      expect.arrayContaining([
        "[SessionManager] Intervention recorded: reset-panel-opened",
        "Reset ritual started: walk",
        "[SessionManager] Intervention recorded: reset-walk",
        "[SessionManager] State changed to: reset",
        "[Reset] Awarded 2 points for 1 minutes",
        "[SessionManager] Session resumed",
        "[SessionManager] State changed to: working",
      ]),
    );
  });

  it("Cancel earns nothing but still resumes the paused session", async () => {
    await atRecovery();
    fireEvent.click(button("Continue Session"));
    await waitFor(() => expect(screen.getByTitle("Pause & Reset")).toBeTruthy());
    await act(async () => screen.getByTitle("Pause & Reset").click());
    await act(async () => fireEvent.click(button("Cancel")));
    expect(screen.getByTitle("Pause & Reset")).toBeTruthy();
    expect(screen.queryByText("Choose Your Reset")).toBeNull();
    await pageShown();
    expect(lastSize()).toEqual(HUD_ONLY);
    expect(logs.mock.calls.some(([first]) => String(first).startsWith("[Reset]"))).toBe(false);
  });
});
