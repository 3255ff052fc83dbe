// The App when a reset ritual finishes or is skipped after the session's end
// has begun (its monitor still stopping): the ritual is back in view, but the
// end keeps the session as it found it, and the ritual adds nothing to the
// stored record, the score or the counters.
import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { CalibrationData, QuickStartConfig, SessionRecord, SessionStatsForBadges } from "../api/types";
import App from "../App";
import { firstSessionReplies, installFakeBridge, type FakeBridge, type Replies } from "../test/fakeBridge";
import { tearDownSessionTest } from "../test/sessionTeardown";

const quick = vi.hoisted(() => ({
  config: null as QuickStartConfig | null,
}));
vi.mock("../panels/quick-start/QuickStartPanel", () => ({
  QuickStartPanel(props: { onSessionStart: (c: QuickStartConfig) => void }) {
    return <button onClick={() => props.onSessionStart(quick.config!)}>start quick</button>;
  },
}));

const CALIBRATION = { date: "2025-03-04", calibrationScore: 81 } as CalibrationData;
const ZEN: QuickStartConfig = {
  mode: "Zen",
  durationMinutes: 25,
  whitelistedApps: ["code"],
  whitelistedDomains: [],
  blockedApps: [],
  blockedDomains: [],
};

let fake: FakeBridge;
let replies: Replies;
let releaseStop: () => void;

beforeEach(() => {
  vi.useFakeTimers({ shouldAdvanceTime: true });
  fake = installFakeBridge();
  const stopping = new Promise<null>((resolve) => (releaseStop = () => resolve(null)));
  replies = {
    ...firstSessionReplies(),
    // The end waits on the monitor until the test lets it stop.
    stop_telemetry_monitor: () => stopping,
  };
  fake.answerFrom(replies);
  vi.spyOn(console, "log").mockImplementation(() => {});
  vi.spyOn(console, "warn").mockImplementation(() => {});
  vi.spyOn(console, "error").mockImplementation(() => {});
});
afterEach(tearDownSessionTest);

const pass = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));
const score = () => Number(screen.getByTestId("hud-score").textContent);
const savedRecords = () =>
  fake.invoke.mock.calls.filter(([cmd]) => cmd === "save_session").map(([, a]) => (a as { session: SessionRecord }).session);
const badgeFigures = () =>
  (fake.invoke.mock.calls.find(([cmd]) => cmd === "evaluate_badges_for_session")?.[1] as { stats: SessionStatsForBadges } | undefined)
    ?.stats;

async function inSession(calibration: CalibrationData, config: QuickStartConfig) {
  quick.config = config;
  replies.load_calibration = () => Promise.resolve(calibration);
  render(<App />);
  await waitFor(() => expect(screen.getByTitle("Start Session")).toBeTruthy());
  act(() => screen.getByTitle("Start Session").click());
  fireEvent.click(screen.getByText("Quick Start"));
  fireEvent.click(screen.getByText("start quick"));
  await waitFor(() => expect(fake.invoke).toHaveBeenCalledWith("start_telemetry_monitor", expect.anything()));
}

// A Zen session paused for a Walk, two minutes in, and the end-session dialog opened over it.
async function stopDuringWalk() {
  await inSession(CALIBRATION, ZEN);
  await act(async () => screen.getByTitle("Pause & Reset").click());
  fireEvent.click(screen.getByText("Walk Reset"));
  await pass(2 * 60_000 + 1000);
  act(() => screen.getByTitle("Stop Session").click());
}

// Each way in leaves a Walk counting down with the end under way and the monitor still stopping.
const ENDS = {
  // Pause & Reset, then ⏹ and the end-session dialog's Continue: the dialog closes first.
  async continued() {
    await stopDuringWalk();
    fireEvent.click(screen.getByText("I completed what I intended"));
    fireEvent.click(screen.getByText("Continue"));
  },
  async quickExited() {
    await stopDuringWalk();
    fireEvent.click(screen.getByText("Quick Exit"));
  },
  // A one-minute session whose friction prompt leads to the reset: the clock
  // runs on under the ritual and the time-up begins the end.
  async timeUp() {
    await inSession({ ...CALIBRATION, calibrationScore: 60.05 }, { ...ZEN, durationMinutes: 1 });
    await pass(25_000);
    fireEvent.click(screen.getByRole("button", { name: "Take a Break" }));
    fireEvent.click(screen.getByText("Walk Reset"));
    await pass(40_000);
  },
};

const RITUAL_ENDS = {
  skipped: () => act(async () => fireEvent.click(screen.getByRole("button", { name: "Skip & Resume" }))),
  countedDown: () => pass(5 * 60_000),
};

describe("a reset ritual that ends after the session's end has begun", () => {
  it.each([
    ["Continue", "skipped", "continued", "Resume Session", "post-session"],
    ["Continue", "countedDown", "continued", "Resume Session", "post-session"],
    ["Quick Exit", "skipped", "quickExited", "Resume Session", "idle"],
    ["Quick Exit", "countedDown", "quickExited", "Resume Session", "idle"],
    ["time-up", "skipped", "timeUp", "Pause & Reset", "post-session"],
    ["time-up", "countedDown", "timeUp", "Pause & Reset", "post-session"],
  ] as const)("after %s, %s: no phase change, no timeline block, no points", async (_, ritualEnd, end, hudButton, after) => {
    await ENDS[end]();
    await act(async () => {});
    expect(fake.invoke.mock.calls.map(([cmd]) => cmd)).toContain("stop_telemetry_monitor");
    const before = score();
    // The end closed what covered the ritual: it is in view and still counting.
    expect(screen.getByTestId("reset-countdown").closest("[hidden]")).toBeNull();

    await RITUAL_ENDS[ritualEnd]();
    expect(screen.queryByTestId("reset-countdown")).toBeNull();
    // The HUD still shows the session as the end found it.
    expect(screen.getByTitle(hudButton)).toBeTruthy();
    if (hudButton === "Resume Session") expect(screen.queryByTitle("Pause & Reset")).toBeNull();
    expect(score()).toBeLessThanOrEqual(before);

    releaseStop();
    if (after === "post-session") await screen.findByRole("dialog", { name: "The Game Tape" });
    else await waitFor(() => expect(screen.getByTitle("Start Session")).toBeTruthy());
    const record = savedRecords().at(-1)!;
    expect(record.endReason).not.toBeNull();
    expect(record.timelineBlocks.at(-1)!.state).toBe("reset");
    expect(savedRecords().filter((r) => r.endReason !== null)).toHaveLength(1);
    const figures = badgeFigures();
    if (after === "post-session") {
      expect(figures!.totalBonuses).toBe(0);
      expect(figures!.finalBandwidth).toBeLessThanOrEqual(Math.round(before));
    } else {
      expect(figures).toBeUndefined();
    }
  });
});

describe("the reset panel and the HUD after the session's end has begun", () => {
  it("a ritual chosen then is neither recorded nor on the timeline", async () => {
    await inSession(CALIBRATION, ZEN);
    await act(async () => screen.getByTitle("Pause & Reset").click());
    act(() => screen.getByTitle("Stop Session").click());
    fireEvent.click(screen.getByText("I completed what I intended"));
    fireEvent.click(screen.getByText("Continue"));
    await act(async () => {});
    fireEvent.click(screen.getByText("Walk Reset"));

    releaseStop();
    await screen.findByRole("dialog", { name: "The Game Tape" });
    const record = savedRecords().at(-1)!;
    expect(record.interventionEvents.map((e) => e.type)).toEqual(["reset-panel-opened"]);
    expect(record.timelineBlocks.map((b) => b.state)).not.toContain("reset");
  });

  it("the HUD's Pause & Reset pauses nothing and opens no reset panel", async () => {
    await inSession(CALIBRATION, ZEN);
    act(() => screen.getByTitle("Stop Session").click());
    fireEvent.click(screen.getByText("I completed what I intended"));
    fireEvent.click(screen.getByText("Continue"));
    await act(async () => {});
    await act(async () => screen.getByTitle("Pause & Reset").click());
    expect(screen.getByTitle("Pause & Reset")).toBeTruthy();
    expect(screen.queryByText("Walk Reset")).toBeNull();

    releaseStop();
    await screen.findByRole("dialog", { name: "The Game Tape" });
    const record = savedRecords().at(-1)!;
    expect(record.interventionEvents).toEqual([]);
    expect(record.timelineBlocks.map((b) => b.state)).toEqual(["working"]);
  });

  it("the HUD's resume resumes nothing: the ritual counts on and the record gets no block", async () => {
    await ENDS.continued();
    await act(async () => {});
    await act(async () => screen.getByTitle("Resume Session").click());
    expect(screen.getByTitle("Resume Session")).toBeTruthy();
    expect(screen.queryByTitle("Pause & Reset")).toBeNull();
    expect(screen.getByTestId("reset-countdown")).toBeTruthy();

    releaseStop();
    await screen.findByRole("dialog", { name: "The Game Tape" });
    expect(savedRecords().at(-1)!.timelineBlocks.at(-1)!.state).toBe("reset");
  });
});
