import { act, cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { useState } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { CalibrationData } from "./api/types";
import App from "./App";
import { installFakeBridge, removeFakeBridge, type FakeBridge } from "./test/fakeBridge";

const ANSWERED: CalibrationData = {
  date: "2025-03-04",
  calibrationScore: 81,
  sleepHours: 8,
  sleepQuality: 8,
  emotionalResidue: 3,
  emotionalState: "Focused",
  distractions: ["Email"],
  timestamp: 1741080000000,
};

// The panel stands in with one button that hands over a fixed record and shows
// whether the App accepted it; the panel's own steps are tested beside it.
vi.mock("./panels/calibration/CalibrationPanel", () => ({
  CalibrationPanel(props: { onClose: () => void; onComplete: (d: CalibrationData) => Promise<void> }) {
    const [refused, setRefused] = useState(false);
    return (
      <div data-testid="calibration-panel">
        {refused && <span>refused</span>}
        <button onClick={() => props.onComplete(ANSWERED).then(props.onClose, () => setRefused(true))}>complete</button>
        <button onClick={props.onClose}>close</button>
      </div>
    );
  },
}));

let fake: FakeBridge;
let replies: Record<string, () => Promise<unknown>>;
let errors: ReturnType<typeof vi.spyOn>;

const sizes = () =>
  fake.invoke.mock.calls.filter(([cmd]) => cmd === "resize_window").map(([, args]) => args);
const commands = () => fake.invoke.mock.calls.map(([cmd]) => cmd);

beforeEach(() => {
  fake = installFakeBridge();
  replies = {};
  fake.invoke.mockImplementation((cmd) => (replies[cmd] ?? (() => Promise.resolve(null)))());
  errors = vi.spyOn(console, "error").mockImplementation(() => {});
});
afterEach(() => {
  cleanup();
  removeFakeBridge();
  errors.mockRestore();
});

async function started() {
  render(<App />);
  expect(screen.getByText("Initializing...")).toBeTruthy();
  await waitFor(() => expect(screen.queryByText("Initializing...")).toBeNull());
}

describe("start-up", () => {
  it("with today's calibration shows the HUD alone at its score and keeps the HUD's size", async () => {
    replies.load_calibration = () => Promise.resolve(ANSWERED);
    await started();
    expect(screen.getByText("81")).toBeTruthy();
    expect(screen.queryByTestId("calibration-panel")).toBeNull();
    expect(sizes()).toEqual([{ width: 320, height: 80 }]);
    expect(window.tarnwell!.window.setAlwaysOnTop).toHaveBeenCalledWith(true);
  });

  it.each([
    ["finds none", () => Promise.resolve(null), []],
    ["cannot read it", () => Promise.reject("database is locked"), [["Failed to initialize:", "database is locked"]]],
  ])("opens the calibration when it %s", async (_, reply, logged) => {
    replies.load_calibration = reply;
    await started();
    expect(screen.getByTestId("calibration-panel")).toBeTruthy();
    expect(screen.getByText("Not Calibrated")).toBeTruthy();
    await waitFor(() => expect(sizes()).toEqual([{ width: 320, height: 80 }, { width: 420, height: 720 }]));
    expect(errors.mock.calls).toEqual(logged);
  });

  it("logs a refused always-on-top and goes on", async () => {
    vi.mocked(window.tarnwell!.window.setAlwaysOnTop).mockRejectedValue("no window");
    await started();
    expect(errors.mock.calls).toContainEqual(["[Window] Failed to set always on top:", "no window"]);
    expect(screen.getByTestId("calibration-panel")).toBeTruthy();
  });
});

describe("calibration", () => {
  it("a saved record becomes today's score and the window shrinks to the HUD", async () => {
    await started();
    fireEvent.click(screen.getByText("complete"));
    await waitFor(() => expect(screen.queryByTestId("calibration-panel")).toBeNull());
    expect(fake.invoke).toHaveBeenCalledWith("save_calibration", { data: ANSWERED });
    expect(screen.getByText("81")).toBeTruthy();
    expect(screen.getByText("Ready to Work")).toBeTruthy();
    expect(sizes().at(-1)).toEqual({ width: 320, height: 80 });
  });

  it("a refused save keeps the panel open and the phase uncalibrated", async () => {
    replies.save_calibration = () => Promise.reject("disk full");
    await started();
    fireEvent.click(screen.getByText("complete"));
    await screen.findByText("refused");
    expect(screen.getByTestId("calibration-panel")).toBeTruthy();
    expect(screen.getByText("Not Calibrated")).toBeTruthy();
    expect(errors.mock.calls).toEqual([["Failed to save calibration:", "disk full"]]);
    expect(sizes().at(-1)).toEqual({ width: 420, height: 720 });
  });

  it("closing without saving leaves the HUD uncalibrated, and its button opens the panel again", async () => {
    await started();
    fireEvent.click(screen.getByText("close"));
    await waitFor(() => expect(sizes().at(-1)).toEqual({ width: 320, height: 80 }));
    expect(screen.getByText("Not Calibrated")).toBeTruthy();
    act(() => screen.getByTitle("Calibrate Today").click());
    expect(screen.getByTestId("calibration-panel")).toBeTruthy();
    await waitFor(() => expect(sizes().at(-1)).toEqual({ width: 420, height: 720 }));
    expect(commands()).not.toContain("save_calibration");
  });
});
