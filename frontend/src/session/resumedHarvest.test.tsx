// The App resuming an interrupted session, through to its harvest: the thoughts
// parked before the interruption belong to the resumed session as much as the
// ones parked after it.
import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { RecoveryData } from "../api/types";
import App from "../App";
import { installParkingLotStore, storedItem, type ParkingLotStore } from "../panels/parking-lot/testStore";
import type { Replies } from "../test/fakeBridge";
import { tearDownSessionTest } from "../test/sessionTeardown";

const INTERRUPTED: RecoveryData = {
  sessionId: "interrupted",
  startedAt: "2025-03-04T09:00:00.000Z",
  plannedDurationMinutes: 25,
  mode: "Zen",
  intention: null,
  elapsedSeconds: 600,
  bandwidthAtPause: 70,
  whitelistedApps: ["code"],
  whitelistedTabs: [],
};

let store: ParkingLotStore;
let replies: Replies;

beforeEach(() => {
  store = installParkingLotStore([
    storedItem("item-1", "Pre-crash thought", { sessionId: "interrupted" }),
    storedItem("item-2", "Another session's thought", { sessionId: "earlier" }),
  ]);
  replies = {
    get_recovery_data: () => Promise.resolve(INTERRUPTED),
    load_calibration: () => Promise.resolve({ date: "2025-03-04", calibrationScore: 81 }),
    generate_uuid: () => Promise.resolve("resumed"),
    get_badges: () => Promise.resolve([]),
    get_streaks: () => Promise.resolve([]),
    evaluate_badges_for_session: () => Promise.resolve({ unlocked: [], progressUpdates: [], streakUpdates: [] }),
  };
  const parkingLot = store.fake.invoke.getMockImplementation()!;
  store.fake.invoke.mockImplementation((cmd, args) => (replies[cmd] ? replies[cmd]() : parkingLot(cmd, args)));
  vi.spyOn(console, "log").mockImplementation(() => {});
  vi.spyOn(console, "warn").mockImplementation(() => {});
  vi.spyOn(console, "error").mockImplementation(() => {});
});
afterEach(tearDownSessionTest);

const draft = () => screen.getByPlaceholderText("Type a thought, task, or idea... (Press Enter)");

describe("a resumed session's harvest", () => {
  it("lists the thoughts parked before the interruption and after the resume, and no other session's", async () => {
    render(<App />);
    fireEvent.click(await screen.findByRole("button", { name: "Continue Session" }));
    await waitFor(() => expect(screen.getByTitle("Stop Session")).toBeTruthy());

    act(() => screen.getByTitle("Parking Lot").click());
    fireEvent.change(draft(), { target: { value: "Post-resume thought" } });
    await act(async () => fireEvent.keyDown(draft(), { key: "Enter" }));
    await waitFor(() => expect(store.rows.find((r) => r.text === "Post-resume thought")?.sessionId).toBe("resumed"));
    act(() => screen.getByTitle("Parking Lot").click());

    act(() => screen.getByTitle("Stop Session").click());
    fireEvent.click(screen.getByText("I completed what I intended"));
    fireEvent.click(screen.getByText("Continue"));
    fireEvent.click(await screen.findByRole("button", { name: "Reflect" }));
    fireEvent.change(screen.getByLabelText("What went well this session?"), { target: { value: "kept going" } });
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Save Reflection" })));

    const harvest = await screen.findByRole("region", { name: "Parking Lot Harvest" });
    await waitFor(() => expect(harvest.textContent).toContain("Pre-crash thought"));
    expect(harvest.textContent).toContain("Post-resume thought");
    expect(harvest.textContent).not.toContain("Another session's thought");
    expect(store.rows.map((r) => [r.id, r.sessionId])).toEqual([
      ["item-1", "resumed"],
      ["item-2", "earlier"],
      ["item-100", "resumed"],
    ]);
  });
});
