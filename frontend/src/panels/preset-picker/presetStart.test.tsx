// The App's one start path, from a preset card to the monitor.
import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, expect, it, vi } from "vitest";
import App from "../../App";
import { tearDownSessionTest } from "../../test/sessionTeardown";
import { quietConsole } from "../quick-start/testBridge";
import { installPresetBridge, type PresetBridge } from "./fixtures";

let bridge: PresetBridge;
let console_: ReturnType<typeof quietConsole>;
beforeEach(() => {
  bridge = installPresetBridge();
  bridge.replies.generate_uuid = () => Promise.resolve("id-1");
  bridge.replies.get_badges = () => Promise.resolve([]);
  bridge.replies.get_streaks = () => Promise.resolve([]);
  bridge.replies.get_next_session_items = () => Promise.resolve([]);
  bridge.replies.load_calibration = () =>
    Promise.resolve({ date: "2025-03-04", calibrationScore: 81, sleepHours: 8, sleepQuality: 8, emotionalResidue: 3, emotionalState: "Focused", distractions: [], timestamp: 1 });
  console_ = quietConsole();
  vi.spyOn(console, "warn").mockImplementation(() => {});
});
afterEach(tearDownSessionTest);

it("a card's Start marks the preset used, stores the session and starts the monitor with its lists", async () => {
  render(<App />);
  await waitFor(() => expect(screen.queryByText("Initializing...")).toBeNull());
  await act(async () => {});
  act(() => screen.getByTitle("Start Session").click());
  fireEvent.click(screen.getByText("Use Preset"));
  const card = (await screen.findByText("Deep Coding")).closest<HTMLElement>("[data-testid=preset-card]")!;
  const before = bridge.commands().length;

  fireEvent.click(within(card).getByRole("button", { name: "Start" }));
  await waitFor(() => expect(bridge.commands()).toContain("start_telemetry_monitor"));

  // The window's size and always-on-top follow each render, not the flow's order.
  const flow = bridge.commands().slice(before).filter((c) => c !== "resize_window" && c !== "set_always_on_top");
  expect(flow.slice(0, 3)).toEqual(["use_preset", "generate_uuid", "save_session"]);
  expect(flow.at(-1)).toBe("start_telemetry_monitor");
  expect(bridge.argsOf("start_telemetry_monitor")).toEqual({
    sessionId: "id-1",
    whitelistedApps: ["code"],
    whitelistedDomains: ["github.com"],
  });
  expect(console_.log).toHaveBeenCalledWith("[App] Preset session started:", "id-1");
  expect(console_.log).toHaveBeenCalledWith("[App] Preset:", "Deep Coding");
  expect(screen.queryByText("USE PRESET")).toBeNull();
});
