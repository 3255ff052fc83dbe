// The four steps walked by clicks, the record handed on, and the two failure
// roads: no workday date, and a save the App could not finish.
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { backendApi } from "../../api/backendApi";
import type { CalibrationData } from "../../api/types";
import { CalibrationPanel } from "./CalibrationPanel";

vi.mock("../../api/backendApi", () => ({ backendApi: { getWorkdayDate: vi.fn() } }));
const api = vi.mocked(backendApi);

const NOW = new Date("2025-03-15T02:30:00.000Z");
const SAVE_FAILED = "Couldn't save your calibration. Please try again.";

let logged: ReturnType<typeof vi.spyOn>;
beforeEach(() => {
  vi.useFakeTimers({ toFake: ["Date"] });
  vi.setSystemTime(NOW);
  logged = vi.spyOn(console, "error").mockImplementation(() => {});
  api.getWorkdayDate.mockReset().mockResolvedValue("2025-03-14");
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.restoreAllMocks();
});

function open(onComplete: (data: CalibrationData) => void | Promise<void> = vi.fn()) {
  const onClose = vi.fn();
  const view = render(<CalibrationPanel isOpen onClose={onClose} onComplete={onComplete} />);
  return { ...view, onClose, onComplete };
}

const click = (name: string) => fireEvent.click(screen.getByRole("button", { name }));
const slide = (index: number, value: string) =>
  fireEvent.change(screen.getAllByRole("slider")[index], { target: { value } });
const pressed = (name: string) => screen.getByRole("button", { name }).getAttribute("aria-pressed");

async function complete() {
  await act(async () => {
    click("Complete Calibration");
  });
}

describe("CalibrationPanel steps", () => {
  it("walks the four steps and hands on the record of the answers", async () => {
    const { onComplete, onClose } = open();
    expect(screen.getByText("Daily Calibration")).toBeTruthy();
    expect(screen.getByText("Step 1 of 4")).toBeTruthy();
    expect(screen.queryByRole("button", { name: "Back" })).toBeNull();
    expect(screen.getByText("7 hours")).toBeTruthy();
    slide(0, "9");
    slide(1, "8");
    expect(screen.getByText("9 hours")).toBeTruthy();
    expect(screen.getByText("8/10")).toBeTruthy();

    click("Next");
    expect(screen.getByText("Step 2 of 4")).toBeTruthy();
    expect(screen.getByText("How much emotional baggage are you carrying today?")).toBeTruthy();
    expect(screen.getByText("Some weight")).toBeTruthy();
    slide(0, "2");
    expect(screen.getByText("2/10")).toBeTruthy();
    expect(screen.getByText("Light and clear")).toBeTruthy();

    click("Next");
    expect(screen.getByText("How are you feeling today?")).toBeTruthy();
    click("Anxious");
    click("Focused");
    click("Focused");
    expect([pressed("Anxious"), pressed("Focused")]).toEqual(["false", "true"]);

    click("Next");
    expect(screen.getByText("Step 4 of 4")).toBeTruthy();
    expect(screen.queryByRole("button", { name: "Next" })).toBeNull();
    for (const item of ["Meetings", "Email", "Slack", "Email"]) click(item);
    expect([pressed("Meetings"), pressed("Email"), pressed("Slack")]).toEqual(["true", "false", "true"]);
    await complete();

    expect(onComplete).toHaveBeenCalledTimes(1);
    const record = vi.mocked(onComplete).mock.calls[0][0];
    // 20 + 16 + (16 + 20) + 13 = 85; a slider's text value would have made the sum a string.
    const expected: CalibrationData = {
      date: "2025-03-14",
      calibrationScore: 85,
      sleepHours: 9,
      sleepQuality: 8,
      emotionalResidue: 2,
      emotionalState: "Focused",
      distractions: ["Meetings", "Slack"],
      timestamp: NOW.getTime(),
    };
    expect(record).toEqual(expected);
    // Written in stored order above; the record must match it key for key.
    expect(Object.keys(record)).toEqual(Object.keys(expected));
    expect(onClose).toHaveBeenCalledTimes(1);
    expect(logged).not.toHaveBeenCalled();
  });

  it("keeps the answers across Back and Next", () => {
    open();
    slide(0, "11");
    click("Next");
    slide(0, "8");
    click("Back");
    expect(screen.getByText("Step 1 of 4")).toBeTruthy();
    expect(screen.getByText("11 hours")).toBeTruthy();
    click("Next");
    expect(screen.getByText("8/10")).toBeTruthy();
    expect(screen.getByText("Heavy load")).toBeTruthy();
  });

  it("closes from the x without completing", () => {
    const { onClose, onComplete } = open();
    click("Close");
    expect(onClose).toHaveBeenCalledTimes(1);
    expect(onComplete).not.toHaveBeenCalled();
  });

  it("starts again at step 1 with the defaults each time it opens", () => {
    const { rerender, onClose, onComplete } = open();
    slide(0, "4");
    click("Next");
    click("Next");
    click("Calm");
    const props = { onClose, onComplete };
    rerender(<CalibrationPanel isOpen={false} {...props} />);
    expect(screen.queryByText("Daily Calibration")).toBeNull();
    rerender(<CalibrationPanel isOpen {...props} />);
    expect(screen.getByText("Step 1 of 4")).toBeTruthy();
    expect(screen.getByText("7 hours")).toBeTruthy();
    click("Next");
    click("Next");
    expect(pressed("Calm")).toBe("false");
  });
});

describe("CalibrationPanel completion failures", () => {
  it("files the record under the UTC date when the workday date can't be had", async () => {
    api.getWorkdayDate.mockRejectedValue("Database not initialized");
    const { onComplete, onClose } = open();
    for (let i = 0; i < 3; i++) click("Next");
    await complete();
    expect(logged).toHaveBeenCalledWith("Failed to complete calibration:", "Database not initialized");
    expect(vi.mocked(onComplete).mock.calls[0][0]).toMatchObject({ date: "2025-03-15", calibrationScore: 72 });
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it("stays open with every answer after a failed save, and a retry sends the same answers", async () => {
    let settle!: { resolve: () => void; reject: (error: string) => void };
    const onComplete = vi.fn(
      () => new Promise<void>((resolve, reject) => (settle = { resolve, reject })),
    );
    const { onClose } = open(onComplete);
    slide(0, "5");
    click("Next");
    click("Next");
    click("Tired");
    click("Next");
    click("Phone Calls");

    await complete();
    const saving = screen.getByRole("button", { name: "Saving..." }) as HTMLButtonElement;
    expect(saving.disabled).toBe(true);
    fireEvent.click(saving);
    expect(onComplete).toHaveBeenCalledTimes(1);

    await act(async () => settle.reject("SQLITE_BUSY: database is locked"));
    expect(onClose).not.toHaveBeenCalled();
    expect(screen.getByRole("alert").textContent).toBe(SAVE_FAILED);
    expect(screen.queryByText(/SQLITE_BUSY/)).toBeNull();
    expect(screen.getByText("Step 4 of 4")).toBeTruthy();
    expect(pressed("Phone Calls")).toBe("true");
    click("Back");
    expect(pressed("Tired")).toBe("true");
    click("Back");
    click("Back");
    expect(screen.getByText("5 hours")).toBeTruthy();
    for (let i = 0; i < 3; i++) click("Next");

    await complete();
    expect(screen.queryByRole("alert")).toBeNull();
    await act(async () => settle.resolve());
    expect(onComplete).toHaveBeenCalledTimes(2);
    expect(onComplete.mock.calls[1]).toEqual(onComplete.mock.calls[0]);
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it("shows the failure text on the last step only, not after going Back", async () => {
    open(() => Promise.reject("SQLITE_BUSY: database is locked"));
    for (let i = 0; i < 3; i++) click("Next");
    await complete();
    expect(screen.getByRole("alert").textContent).toBe(SAVE_FAILED);
    for (const step of [3, 2, 1]) {
      click("Back");
      expect(screen.getByText(`Step ${step} of 4`)).toBeTruthy();
      expect(screen.queryByRole("alert")).toBeNull();
    }
  });
});
