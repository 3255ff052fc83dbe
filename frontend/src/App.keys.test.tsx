// The App walked by keyboard alone: each key goes to the focused element as a
// browser sends it, and does what the browser does with it unless a handler
// prevented that (Enter presses a focused button, a character goes into a
// focused text field). A panel opened from a HUD button must take the keys
// meant for it, so they are not also presses of that button.
import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { CalibrationData, ParkingLotItem } from "./api/types";
import App from "./App";
import { getBadgeDefinition } from "./badges/definitions";
import { storedItem } from "./panels/parking-lot/testStore";
import { configFor } from "./panels/quick-start/testBridge";
import { installFakeBridge, type FakeBridge, type Replies } from "./test/fakeBridge";
import { tearDownSessionTest } from "./test/sessionTeardown";

const CALIBRATION = { date: "2025-03-04", calibrationScore: 81 } as CalibrationData;
const PLACEHOLDER = "Type a thought, task, or idea... (Press Enter)";

let fake: FakeBridge;
let replies: Replies;
let parked: ParkingLotItem[];

const commands = () => fake.invoke.mock.calls.map(([cmd]) => cmd);
const argsOf = (cmd: string) => fake.invoke.mock.calls.filter(([name]) => name === cmd).map(([, args]) => args);

beforeEach(() => {
  fake = installFakeBridge();
  parked = [];
  replies = {
    load_calibration: () => Promise.resolve(CALIBRATION),
    generate_uuid: () => Promise.resolve("id-1"),
    get_badges: () => Promise.resolve([]),
    get_streaks: () => Promise.resolve([]),
    get_next_session_items: () => Promise.resolve([]),
    get_quick_start_config: () => Promise.resolve(configFor("Flow", 30)),
    get_active_parking_lot_items: () => Promise.resolve(parked.map((item) => ({ ...item }))),
  };
  fake.invoke.mockImplementation((cmd, args) => {
    if (cmd === "add_parking_lot_item") {
      const item = storedItem(`item-${parked.length + 1}`, (args as { text: string }).text);
      parked.unshift(item);
      return Promise.resolve({ ...item });
    }
    return (replies[cmd] ?? (() => Promise.resolve(null)))();
  });
  for (const kind of ["log", "warn", "error"] as const) vi.spyOn(console, kind).mockImplementation(() => {});
});
afterEach(tearDownSessionTest);

/** One key pressed on whatever has the focus, with the browser's own answer to it. */
async function press(key: string) {
  await act(async () => {
    const target = document.activeElement ?? document.body;
    const unhandled = fireEvent.keyDown(target, { key });
    if (unhandled && key === "Enter" && target instanceof HTMLButtonElement) target.click();
    else if (unhandled && key.length === 1 && target instanceof HTMLInputElement) {
      fireEvent.change(target, { target: { value: target.value + key } });
    }
    fireEvent.keyUp(target, { key });
  });
}

async function typeText(text: string) {
  for (const key of text) await press(key);
}

/** Tabbing to a HUD button leaves the focus on it. */
const focusHudButton = (title: string) => act(() => screen.getByTitle(title).focus());

async function started() {
  render(<App />);
  await waitFor(() => expect(screen.queryByText("Initializing...")).toBeNull());
  await act(async () => {});
}

describe("by keyboard from the HUD", () => {
  it("▶, Enter, 1, Enter stays in Quick Start until a mode is chosen; then Enter starts", async () => {
    await started();
    await focusHudButton("Start Session");
    await press("Enter");
    expect(screen.getByText("Choose your path")).toBeTruthy();
    await press("1");
    expect(screen.getByText("Select mode & duration")).toBeTruthy();

    await press("Enter");
    expect(screen.getByText("Select mode & duration")).toBeTruthy();
    expect(screen.queryByText("Choose your path")).toBeNull();
    expect(commands()).not.toContain("get_quick_start_config");

    await press("2");
    expect(screen.getByText("Mode: Flow")).toBeTruthy();
    await press("Enter");
    await waitFor(() => expect(screen.queryByText("QUICK START")).toBeNull());
    expect(argsOf("get_quick_start_config")).toEqual([{ mode: "Flow", durationMinutes: 30 }]);
    expect(await screen.findByTitle("Stop Session")).toBeTruthy();
  });

  it("Escape walks back from Quick Start to the entry point and closes it", async () => {
    await started();
    await focusHudButton("Start Session");
    await press("Enter");
    await press("1");
    await press("Escape");
    expect(screen.getByText("Choose your path")).toBeTruthy();
    await press("Escape");
    expect(screen.queryByText("Choose your path")).toBeNull();
    expect(screen.getByTitle("Start Session")).toBeTruthy();
  });

  it("in a session, ☰ and Enter open the parking lot on its field; a typed thought and Enter park it there", async () => {
    await inSession();
    await focusHudButton("Parking Lot");
    await press("Enter");
    await parksByKeys("call the bank", "id-1");
  });

  it("a parking lot opened under a badge card takes the keys once the card has gone", async () => {
    const badge = getBadgeDefinition("first_blood")!;
    replies.evaluate_badges_for_session = () =>
      Promise.resolve({ unlocked: [{ badgeId: badge.id }], progressUpdates: [], streakUpdates: [] });
    await inSession();
    act(() => screen.getByTitle("Stop Session").click());
    fireEvent.click(screen.getByText("I completed what I intended"));
    fireEvent.click(screen.getByText("Continue"));
    await screen.findByRole("dialog", { name: badge.name });

    await focusHudButton("Parking Lot");
    await press("Enter");
    expect(screen.getByPlaceholderText(PLACEHOLDER).closest("[hidden]")).not.toBeNull();
    act(() => screen.getByRole("button", { name: "Dismiss" }).click());
    expect(screen.queryByRole("dialog", { name: badge.name })).toBeNull();
    await parksByKeys("call the bank", null);
  });
});

/** A Quick Start Zen session started by keys from the entry point. */
async function inSession() {
  await started();
  act(() => screen.getByTitle("Start Session").click());
  await press("1");
  await press("1");
  await press("Enter");
  await screen.findByTitle("Stop Session");
}

/** The parking lot in view with its field focused: `text` typed and Enter park it, linked to `sessionId`. */
async function parksByKeys(text: string, sessionId: string | null) {
  const field = screen.getByPlaceholderText(PLACEHOLDER) as HTMLInputElement;
  expect(document.activeElement).toBe(field);
  await typeText(text);
  expect(field.value).toBe(text);

  await press("Enter");
  await waitFor(() => expect(field.value).toBe(""));
  expect(argsOf("add_parking_lot_item")).toEqual([{ text }]);
  expect(argsOf("update_parking_lot_item")).toEqual(sessionId ? [{ id: "item-1", updates: { sessionId } }] : []);
  expect(screen.getByText("PARKING LOT")).toBeTruthy();
  expect(await screen.findByText(text)).toBeTruthy();
  expect(document.activeElement).toBe(field);
}
