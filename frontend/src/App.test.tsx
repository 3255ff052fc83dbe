import { act, fireEvent, render, renderHook, screen, waitFor } from "@testing-library/react";
import { useState } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { CalibrationData, QuickStartConfig, RecoveryData } from "./api/types";
import App from "./App";
import { WINDOW_SIZES } from "./api/window";
import { getBadgeDefinition } from "./badges/definitions";
import { STREAK_POLL_MS, useStreakPoll } from "./flow/useStartup";
import type { WizardSessionConfig } from "./session/startPaths";
import { firstSessionReplies, installFakeBridge, type FakeBridge, type Replies } from "./test/fakeBridge";
import { tearDownSessionTest } from "./test/sessionTeardown";
import { pageShown } from "./test/heldFrames";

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
const QUICK: QuickStartConfig = {
  mode: "Zen",
  durationMinutes: 25,
  whitelistedApps: ["code"],
  whitelistedDomains: [],
  blockedApps: [],
  blockedDomains: [],
};
const WIZARD: WizardSessionConfig = {
  mode: "Flow",
  durationMinutes: 30,
  intention: "draft the talk",
  whitelistedApps: ["code"],
  whitelistedTabs: [],
};
const RECORD = { sessionId: "old", mode: "Flow", elapsedSeconds: 600, plannedDurationMinutes: 25 } as RecoveryData;

// The panels stand in with buttons that report what the real ones would; their
// own steps are tested beside them.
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
vi.mock("./panels/quick-start/QuickStartPanel", () => ({
  QuickStartPanel(props: { onBack: () => void; onSessionStart: (c: QuickStartConfig) => void }) {
    return (
      <div data-testid="quick-start">
        <button onClick={() => props.onSessionStart(QUICK)}>start quick</button>
        <button onClick={props.onBack}>back</button>
      </div>
    );
  },
}));

vi.mock("./panels/pre-session/PreSessionModal", () => ({
  PreSessionModal(props: { onClose: () => void; onStartSession: (c: WizardSessionConfig) => void }) {
    return (
      <div data-testid="wizard">
        <button onClick={() => props.onStartSession(WIZARD)}>hand over</button>
        <button onClick={props.onClose}>close wizard</button>
      </div>
    );
  },
}));

let fake: FakeBridge;
let replies: Replies;
let errors: ReturnType<typeof vi.spyOn>;
let logs: ReturnType<typeof vi.spyOn>;

const sizes = () => fake.invoke.mock.calls.filter(([cmd]) => cmd === "resize_window").map(([, args]) => args);
const lastSize = () => sizes().at(-1);
const commands = () => fake.invoke.mock.calls.map(([cmd]) => cmd).filter((cmd) => cmd !== "resize_window");
const HUD_ONLY = { width: 320, height: 80 };

beforeEach(() => {
  fake = installFakeBridge();
  replies = {
    ...firstSessionReplies(),
    get_streaks: () => Promise.resolve([{ streakType: "daily", currentCount: 4, longestCount: 4 }]),
  };
  fake.answerFrom(replies);
  errors = vi.spyOn(console, "error").mockImplementation(() => {});
  logs = vi.spyOn(console, "log").mockImplementation(() => {});
  vi.spyOn(console, "warn").mockImplementation(() => {});
});
afterEach(tearDownSessionTest);

async function started() {
  render(<App />);
  expect(screen.getByText("Initializing...")).toBeTruthy();
  await waitFor(() => expect(screen.queryByText("Initializing...")).toBeNull());
  await act(async () => {});
}

describe("start-up", () => {
  it("runs in order: permissions, badges, the streak poll, then the chain step by step", async () => {
    replies.load_calibration = () => Promise.resolve(ANSWERED);
    replies.check_streak_at_risk = () => Promise.resolve(true);
    await started();
    expect(commands().slice(0, 4)).toEqual(["check_permissions", "init_badges", "check_streak_at_risk", "init_badges"]);
    const chain = ["check_streak_at_risk", "init_presets", "get_recovery_data", "load_calibration", "get_next_session_items"];
    expect(commands().slice(4).filter((cmd) => chain.includes(cmd))).toEqual(chain);
    expect(logs).toHaveBeenCalledWith("[App] Daily streak is at risk! Complete a session today.");
    expect(window.tarnwell!.window.setAlwaysOnTop).toHaveBeenCalledWith(true);
  });

  it.each([
    ["the streak", "get_streaks"],
    ["the calibration", "load_calibration"],
  ])("first shows the HUD with the day's score and streak, whichever comes last (%s): no default score, no late chip", async (_, last) => {
    replies.load_calibration = () => Promise.resolve(ANSWERED);
    replies.check_streak_at_risk = () => Promise.resolve(true);
    replies.get_streaks = () => Promise.resolve([{ streakType: "daily", currentCount: 4, longestCount: 4 }]);
    const answer = replies[last];
    let release = () => {};
    replies[last] = () => new Promise((resolve) => (release = () => resolve(answer())));
    // What each drawn state of the page showed, read between tasks as a browser draws.
    const shown: string[] = [];
    const observer = new MutationObserver(() => {
      const score = screen.queryByTestId("hud-score");
      if (score) shown.push(`${score.textContent} ${screen.queryByTestId("hud-streak")?.textContent ?? "no chip"}`);
    });
    observer.observe(document.body, { subtree: true, childList: true, characterData: true });
    render(<App />);
    await waitFor(() => expect(commands()).toContain(last));
    await act(async () => {});
    expect(screen.getByText("Initializing...")).toBeTruthy();
    // Outside act, so that React's work is split into tasks as in the browser.
    release();
    await waitFor(() => expect(screen.queryByText("Initializing...")).toBeNull());
    await act(async () => {});
    observer.disconnect();
    expect(new Set(shown)).toEqual(new Set(["81 🔥4"]));
  });

  it.each([
    ["the at-risk chip", ANSWERED, () => screen.getByTestId("hud-streak")],
    ["the calibrate button", null, () => screen.getByTitle("Calibrate Today")],
  ])("%s holds its pulse still while the developer panel lies over the HUD", async (_, calibration, pulsing) => {
    replies.load_calibration = () => Promise.resolve(calibration);
    replies.check_streak_at_risk = () => Promise.resolve(true);
    await started();
    if (calibration === null) fireEvent.click(screen.getByText("close"));
    const devPanel = () => act(() => void fireEvent.keyDown(window, { key: "B", ctrlKey: true, shiftKey: true }));
    expect(pulsing().className).toContain("animate-pulse");
    devPanel();
    expect(pulsing().className).not.toContain("animate-pulse");
    devPanel();
    expect(pulsing().className).toContain("animate-pulse");
  });

  it("with today's calibration shows the HUD alone at its score, with the daily streak", async () => {
    replies.load_calibration = () => Promise.resolve(ANSWERED);
    await started();
    expect(screen.getByText("81")).toBeTruthy();
    expect(screen.getByText("Ready to Work")).toBeTruthy();
    expect(screen.getByTestId("hud-streak").textContent).toBe("🔥4");
    expect(screen.queryByTestId("calibration-panel")).toBeNull();
    expect(sizes()).toEqual([HUD_ONLY]);
  });

  it("a recovery record ends the chain after reading today's calibration: the dialog stays, no parked items, and the HUD offers a start", async () => {
    replies.get_recovery_data = () => Promise.resolve(RECORD);
    replies.load_calibration = () => Promise.resolve(ANSWERED);
    await started();
    const chain = commands().filter((cmd) => ["get_recovery_data", "load_calibration"].includes(cmd));
    expect(chain).toEqual(["get_recovery_data", "load_calibration"]);
    expect(commands()).not.toContain("get_next_session_items");
    expect(screen.getByTitle("Start Session")).toBeTruthy();
    expect(screen.getByRole("dialog", { name: "Session Interrupted" })).toBeTruthy();
    expect(sizes()).toEqual([HUD_ONLY, { width: 520, height: 580 }]);
  });

  it("a session started from the HUD while the recovery dialog waits is scored from the day's calibration", async () => {
    replies.get_recovery_data = () => Promise.resolve(RECORD);
    replies.load_calibration = () => Promise.resolve(ANSWERED);
    await started();
    act(() => screen.getByTitle("Start Session").click());
    fireEvent.click(screen.getByText("Quick Start"));
    fireEvent.click(screen.getByText("start quick"));
    await waitFor(() => expect(commands()).toContain("start_telemetry_monitor"));
    expect(screen.getByTitle("Stop Session")).toBeTruthy();
    expect(screen.getByText("81")).toBeTruthy();
  });

  it("a refused calibration read beside a recovery record keeps the dialog", async () => {
    replies.get_recovery_data = () => Promise.resolve(RECORD);
    replies.load_calibration = () => Promise.reject("database is locked");
    await started();
    expect(errors.mock.calls).toEqual([["[Recovery] Failed to load calibration:", "database is locked"]]);
    expect(screen.getByRole("dialog", { name: "Session Interrupted" })).toBeTruthy();
    expect(screen.queryByTestId("calibration-panel")).toBeNull();
  });

  it.each([
    ["finds no calibration", "load_calibration", () => Promise.resolve(null), []],
    ["cannot read the calibration", "load_calibration", () => Promise.reject("database is locked"), [["Failed to initialize:", "database is locked"]]],
    ["cannot read the recovery row", "get_recovery_data", () => Promise.reject("database is locked"), [["Failed to initialize:", "database is locked"]]],
  ])("opens the calibration when it %s", async (_, cmd, reply, logged) => {
    replies[cmd] = reply;
    await started();
    expect(screen.getByTestId("calibration-panel")).toBeTruthy();
    expect(screen.getByText("Not Calibrated")).toBeTruthy();
    expect(sizes()).toEqual([HUD_ONLY, { width: 420, height: 720 }]);
    expect(errors.mock.calls).toEqual(logged);
  });

  it("failed badge and preset steps are logged and the chain goes on", async () => {
    replies.init_badges = () => Promise.reject("no table");
    replies.init_presets = () => Promise.reject("no table");
    replies.load_calibration = () => Promise.resolve(ANSWERED);
    await started();
    expect(errors).toHaveBeenCalledWith("[App] Failed to initialize badges:", "no table");
    expect(errors).toHaveBeenCalledWith("[App] Failed to initialize presets:", "no table");
    expect(screen.getByText("Ready to Work")).toBeTruthy();
  });

  it("logs a refused always-on-top and goes on", async () => {
    vi.mocked(window.tarnwell!.window.setAlwaysOnTop).mockRejectedValue("no window");
    await started();
    expect(errors.mock.calls).toContainEqual(["[Window] Failed to set always on top:", "no window"]);
    expect(screen.getByTestId("calibration-panel")).toBeTruthy();
  });

  it("asks whether the streak is at risk at once and every five minutes", async () => {
    vi.useFakeTimers();
    const ask = vi.fn().mockResolvedValueOnce(true).mockResolvedValue(false);
    const dispatch = vi.fn();
    renderHook(() => useStreakPoll(dispatch, ask));
    await act(() => vi.advanceTimersByTimeAsync(STREAK_POLL_MS * 2));
    expect(ask).toHaveBeenCalledTimes(3);
    expect(dispatch.mock.calls.map(([a]) => a.atRisk)).toEqual([true, false, false]);
  });
});

describe("calibration", () => {
  it("a saved record becomes today's score and the window shrinks to the HUD", async () => {
    await started();
    fireEvent.click(screen.getByText("complete"));
    await waitFor(() => expect(screen.queryByTestId("calibration-panel")).toBeNull());
    expect(fake.invoke).toHaveBeenCalledWith("save_calibration", { data: ANSWERED });
    // The score follows the day's calibration once the engine has taken it up.
    expect(await screen.findByText("81")).toBeTruthy();
    expect(screen.getByText("Ready to Work")).toBeTruthy();
    await pageShown();
    expect(lastSize()).toEqual(HUD_ONLY);
  });

  it("a refused save keeps the panel open and the phase uncalibrated", async () => {
    replies.save_calibration = () => Promise.reject("disk full");
    await started();
    fireEvent.click(screen.getByText("complete"));
    await screen.findByText("refused");
    expect(screen.getByTestId("calibration-panel")).toBeTruthy();
    expect(screen.getByText("Not Calibrated")).toBeTruthy();
    expect(errors.mock.calls).toEqual([["Failed to save calibration:", "disk full"]]);
    expect(lastSize()).toEqual({ width: 420, height: 720 });
  });

  it("closing without saving leaves the HUD uncalibrated, and its button opens the panel again", async () => {
    await started();
    fireEvent.click(screen.getByText("close"));
    await pageShown();
    expect(lastSize()).toEqual(HUD_ONLY);
    expect(screen.getByText("Not Calibrated")).toBeTruthy();
    act(() => screen.getByTitle("Calibrate Today").click());
    expect(screen.getByTestId("calibration-panel")).toBeTruthy();
    expect(lastSize()).toEqual({ width: 420, height: 720 });
    expect(commands()).not.toContain("save_calibration");
  });
});

const SUMMARY = { width: 640, height: 850 };
const REFLECTION = { width: 600, height: 640 };

// Calibrated, then a Quick Start session from the HUD's start button.
async function inSession(calibration = ANSWERED) {
  replies.load_calibration = () => Promise.resolve(calibration);
  await started();
  act(() => screen.getByTitle("Start Session").click());
  fireEvent.click(screen.getByText("Quick Start"));
  fireEvent.click(screen.getByText("start quick"));
}

describe("a session from the HUD to its stored end", () => {
  it("start, Quick Start, run, stop, end: the window follows every step", async () => {
    replies.load_calibration = () => Promise.resolve(ANSWERED);
    await started();

    act(() => screen.getByTitle("Start Session").click());
    expect(lastSize()).toEqual({ width: 420, height: 700 });
    fireEvent.click(screen.getByText("Quick Start"));
    expect(screen.getByTestId("quick-start")).toBeTruthy();
    expect(lastSize()).toEqual({ width: 500, height: 740 });
    fireEvent.click(screen.getByText("back"));
    await pageShown();
    expect(lastSize()).toEqual({ width: 420, height: 700 });
    fireEvent.click(screen.getByText("Quick Start"));

    fireEvent.click(screen.getByText("start quick"));
    await waitFor(() => expect(commands()).toContain("start_telemetry_monitor"));
    expect(screen.queryByTestId("quick-start")).toBeNull();
    expect(screen.getByTitle("Stop Session")).toBeTruthy();
    await pageShown();
    expect(lastSize()).toEqual(HUD_ONLY);
    await waitFor(() => expect(logs).toHaveBeenCalledWith("[Window] Always on top: enabled (session active)"));

    act(() => screen.getByTitle("Stop Session").click());
    expect(lastSize()).toEqual({ width: 560, height: 680 });
    fireEvent.click(screen.getByText("I completed what I intended"));
    fireEvent.click(screen.getByText("Continue"));
    await waitFor(() => expect(commands()).toContain("evaluate_badges_for_session"));
    await act(async () => {});

    expect(screen.queryByText("End Session")).toBeNull();
    expect(screen.getByTitle("Start Session")).toBeTruthy();
    expect(screen.getByRole("dialog", { name: "The Game Tape" })).toBeTruthy();
    expect(lastSize()).toEqual(SUMMARY);
  });

  it("running and pausing set always on top through the program's command; only the mount used the shell's window", async () => {
    await inSession();
    const onTop = () => fake.invoke.mock.calls.filter(([cmd]) => cmd === "set_always_on_top").map(([, args]) => args);
    await waitFor(() => expect(onTop()).toEqual([{ onTop: true }]));
    expect(logs).toHaveBeenCalledWith("[Window] Always on top: enabled (session active)");
    await act(async () => screen.getByTitle("Pause & Reset").click());
    await waitFor(() => expect(onTop()).toEqual([{ onTop: true }, { onTop: true }]));
    expect(window.tarnwell!.window.setAlwaysOnTop).toHaveBeenCalledOnce();
  });

  it("a refused always on top in a session is logged and the session goes on", async () => {
    replies.set_always_on_top = () => Promise.reject("Failed to set always on top: no display");
    await inSession();
    await waitFor(() => expect(errors).toHaveBeenCalledWith("[Window] Failed to set always on top:", "Failed to set always on top: no display"));
    expect(screen.getByTitle("Stop Session")).toBeTruthy();
  });

  it("the end-session dialog's Cancel keeps the session running", async () => {
    await inSession();
    await waitFor(() => expect(screen.getByTitle("Stop Session")).toBeTruthy());
    act(() => screen.getByTitle("Stop Session").click());
    fireEvent.click(screen.getByText("Cancel"));
    await pageShown();
    expect(lastSize()).toEqual(HUD_ONLY);
    expect(screen.getByTitle("Stop Session")).toBeTruthy();
    expect(commands()).not.toContain("stop_telemetry_monitor");
  });

  it("Pause & Reset pauses the session with the reset panel open, and resume runs it again and closes it", async () => {
    await inSession();
    await waitFor(() => expect(screen.getByTitle("Pause & Reset")).toBeTruthy());
    await act(async () => screen.getByTitle("Pause & Reset").click());
    expect(screen.getByTitle("Resume Session")).toBeTruthy();
    expect(screen.getByText("Choose Your Reset")).toBeTruthy();
    expect(lastSize()).toEqual({ width: 520, height: 520 });
    await act(async () => screen.getByTitle("Resume Session").click());
    expect(screen.getByTitle("Pause & Reset")).toBeTruthy();
    expect(screen.queryByText("Choose Your Reset")).toBeNull();
    await pageShown();
    expect(lastSize()).toEqual(HUD_ONLY);
  });
});

// Calibrated, with the wizard (opened through "Create New") about to hand over.
async function inWizard() {
  replies.load_calibration = () => Promise.resolve(ANSWERED);
  await started();
  act(() => screen.getByTitle("Start Session").click());
  fireEvent.click(screen.getByText("Create New"));
}

const created = () => commands().filter((cmd) => cmd === "create_user_preset");

describe("the wizard's hand-over and the save prompt", () => {
  it("after a save that worked and a start that failed, Save & Start again only starts", async () => {
    await inWizard();
    let refusals = 1;
    replies.generate_uuid = () => (refusals-- > 0 ? Promise.reject("no randomness") : Promise.resolve("id-2"));
    await act(async () => fireEvent.click(screen.getByText("hand over")));
    fireEvent.change(screen.getByPlaceholderText("e.g., Deep Coding, Morning Focus"), { target: { value: "Talk prep" } });

    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Save & Start" })));
    expect(errors).toHaveBeenCalledWith("Failed to start session:", "no randomness");
    expect(created()).toHaveLength(1);

    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Save & Start" })));
    await waitFor(() => expect(screen.getByTitle("Stop Session")).toBeTruthy());
    expect(created()).toHaveLength(1);
  });

  it("a wizard closed while the preset count is read opens no save prompt", async () => {
    await inWizard();
    let answerCount!: (count: number) => void;
    replies.get_user_preset_count = () => new Promise((resolve) => (answerCount = resolve));
    await act(async () => fireEvent.click(screen.getByText("hand over")));
    fireEvent.click(screen.getByText("close wizard"));
    await act(async () => answerCount(2));
    expect(screen.queryByText("Save Preset")).toBeNull();
    await pageShown();
    expect(lastSize()).toEqual(HUD_ONLY);
  });
});

// A Quick Start session stopped as completed, up to what shows first after it:
// its summary, or the card of a badge it unlocked.
async function ended(firstShown = "The Game Tape") {
  await inSession();
  await waitFor(() => expect(screen.getByTitle("Stop Session")).toBeTruthy());
  act(() => screen.getByTitle("Stop Session").click());
  fireEvent.click(screen.getByText("I completed what I intended"));
  fireEvent.click(screen.getByText("Continue"));
  await screen.findByRole("dialog", { name: firstShown });
}

const savedReflections = () => fake.invoke.mock.calls.filter(([cmd]) => cmd === "save_reflection").map(([, args]) => args);

describe("after a session", () => {
  it("the summary leads to the reflection; a saved one with nothing parked returns to the day", async () => {
    await ended();
    fireEvent.click(screen.getByRole("button", { name: "Reflect" }));
    expect(screen.queryByRole("dialog", { name: "The Game Tape" })).toBeNull();
    expect(screen.getByRole("dialog", { name: "DEBRIEF" })).toBeTruthy();
    await pageShown();
    expect(lastSize()).toEqual(REFLECTION);

    fireEvent.change(screen.getByLabelText("What went well this session?"), { target: { value: "stayed on it" } });
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Save Reflection" })));
    expect(savedReflections()).toMatchObject([{ reflection: { sessionId: "id-1", whatWentWell: "stayed on it", skipped: false } }]);
    expect(logs).toHaveBeenCalledWith("Reflection saved:", expect.objectContaining({ whatWentWell: "stayed on it" }));
    expect(screen.queryByRole("dialog")).toBeNull();
    await pageShown();
    expect(lastSize()).toEqual(HUD_ONLY);
    act(() => screen.getByTitle("Start Session").click());
    expect(screen.getByText("Quick Start")).toBeTruthy();
  });

  it("Skip on the summary closes it and stores no reflection", async () => {
    await ended();
    fireEvent.click(screen.getByRole("button", { name: "Skip" }));
    expect(screen.queryByRole("dialog")).toBeNull();
    await pageShown();
    expect(lastSize()).toEqual(HUD_ONLY);
    expect(savedReflections()).toEqual([]);
  });

  it("a refused save keeps the reflection open; skipping it then stores a skipped one and closes", async () => {
    await ended();
    fireEvent.click(screen.getByRole("button", { name: "Reflect" }));
    replies.save_reflection = () => Promise.reject("Failed to save reflection: disk I/O error");
    fireEvent.change(screen.getByLabelText("What went well this session?"), { target: { value: "stayed on it" } });
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Save Reflection" })));
    expect(screen.getByRole("alert")).toBeTruthy();
    await pageShown();
    expect(lastSize()).toEqual(REFLECTION);

    delete replies.save_reflection;
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Skip" })));
    expect(savedReflections().at(-1)).toMatchObject({ reflection: { sessionId: "id-1", skipped: true } });
    expect(screen.queryByRole("dialog")).toBeNull();
    await pageShown();
    expect(lastSize()).toEqual(HUD_ONLY);
  });
});

// What a panel holds while something else takes the window for a while: typed
// text, a running countdown, answers. It waits hidden and inert, keeps its
// timers, and is back as it was once the other thing has gone.
describe("a panel that waits behind something else", () => {
  const waits = (element: HTMLElement) => element.closest("[hidden]") !== null && element.closest("[inert]") !== null;
  // The clock also runs by itself, so the App's own waits still settle.
  const pass = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));
  const draft = () => screen.getByPlaceholderText("Type a thought, task, or idea... (Press Enter)") as HTMLInputElement;
  const whatWentWell = () => screen.getByLabelText("What went well this session?") as HTMLTextAreaElement;
  const BADGE = getBadgeDefinition("first_blood")!;
  const unlocking = () => {
    replies.evaluate_badges_for_session = () => Promise.resolve({ unlocked: [{ badgeId: BADGE.id }], progressUpdates: [], streakUpdates: [] });
  };

  async function parkingLotInSession(calibration = ANSWERED) {
    await inSession(calibration);
    await waitFor(() => expect(screen.getByTitle("Stop Session")).toBeTruthy());
    act(() => screen.getByTitle("Parking Lot").click());
    act(() => draft().focus());
    fireEvent.change(draft(), { target: { value: "call the bank" } });
  }

  it("text typed in the parking lot survives a bandwidth prompt, focus included", async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    // Zen drains 0.15 a minute: the score crosses 60 on the 21st tick; a few
    // more leave room for the engine's first tick landing late on a busy machine.
    await parkingLotInSession({ ...ANSWERED, calibrationScore: 60.05 });
    await pass(25_000);
    expect(screen.getByRole("dialog", { name: "Friction Detected" })).toBeTruthy();
    expect(waits(draft())).toBe(true);
    expect(document.activeElement).not.toBe(draft());
    await pageShown();
    expect(lastSize()).toEqual(WINDOW_SIZES.bandwidthPrompt);

    fireEvent.click(screen.getByRole("button", { name: "Dismiss" }));
    expect(waits(draft())).toBe(false);
    expect(draft().value).toBe("call the bank");
    expect(document.activeElement).toBe(draft());
    expect(lastSize()).toEqual(WINDOW_SIZES.parkingLot);
  });

  it("behind the end-session dialog, the panel is hidden, and back after Cancel", async () => {
    await parkingLotInSession();
    act(() => screen.getByTitle("Stop Session").click());
    expect(screen.getByText("End Session")).toBeTruthy();
    expect(waits(draft())).toBe(true);
    expect(lastSize()).toEqual(WINDOW_SIZES.endSession);

    fireEvent.click(screen.getByText("Cancel"));
    expect(waits(draft())).toBe(false);
    expect(draft().value).toBe("call the bank");
    await pageShown();
    expect(lastSize()).toEqual(WINDOW_SIZES.parkingLot);
  });

  it("a ritual counting down when the flow celebration arrives keeps counting and awards its points", async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    // At 81 the session is in flow from its start; twelve minutes of flow bring the celebration.
    await inSession();
    await waitFor(() => expect(screen.getByTitle("Pause & Reset")).toBeTruthy());
    await pass(10 * 60_000);
    await act(async () => screen.getByTitle("Pause & Reset").click());
    fireEvent.click(screen.getByText("Walk Reset"));
    await pass(2 * 60_000 + 1000);
    expect(screen.getByRole("dialog", { name: "Beautiful Work" })).toBeTruthy();
    expect(waits(screen.getByTestId("reset-countdown"))).toBe(true);

    await pass(8000);
    expect(screen.queryByRole("dialog", { name: "Beautiful Work" })).toBeNull();
    const countdown = screen.getByTestId("reset-countdown");
    expect(waits(countdown)).toBe(false);
    expect(countdown.textContent).toMatch(/^2:\d\d$/);
    expect(lastSize()).toEqual(WINDOW_SIZES.reset);

    await pass(3 * 60_000);
    expect(logs).toHaveBeenCalledWith("[Reset] Awarded 10 points for 5 minutes");
    expect(screen.queryByTestId("reset-countdown")).toBeNull();
    expect(screen.getByTitle("Pause & Reset")).toBeTruthy();
  });

  it("reflection answers survive a badge card shown from the developer panel", async () => {
    await ended();
    fireEvent.click(screen.getByRole("button", { name: "Reflect" }));
    fireEvent.change(whatWentWell(), { target: { value: "stayed on it" } });
    act(() => void fireEvent.keyDown(window, { key: "B", ctrlKey: true, shiftKey: true }));
    fireEvent.click(screen.getAllByTitle("Trigger badge unlock toast")[0]);
    expect(screen.getByRole("dialog", { name: BADGE.name })).toBeTruthy();
    expect(waits(whatWentWell())).toBe(true);
    await pageShown();
    expect(lastSize()).toEqual(WINDOW_SIZES.badgeNotification);

    fireEvent.click(screen.getByRole("button", { name: "Dismiss" }));
    expect(waits(whatWentWell())).toBe(false);
    expect(whatWentWell().value).toBe("stayed on it");
    expect(lastSize()).toEqual(REFLECTION);
  });

  // After a session the HUD's buttons are live while the cards show.
  it.each([
    ["Start Session", "START SESSION", WINDOW_SIZES.entryPoint],
    ["Parking Lot", "PARKING LOT", WINDOW_SIZES.parkingLot],
  ])("a panel opened from the HUD's %s under a badge card waits, then replaces the summary at its own size", async (button, heading, size) => {
    unlocking();
    await ended(BADGE.name);
    act(() => screen.getByTitle(button).click());
    expect(waits(screen.getByText(heading))).toBe(true);
    await pageShown();
    expect(lastSize()).toEqual(WINDOW_SIZES.badgeNotification);

    fireEvent.click(screen.getByRole("button", { name: "Dismiss" }));
    expect(waits(screen.getByText(heading))).toBe(false);
    expect(screen.queryByText("The Game Tape")).toBeNull();
    expect(lastSize()).toEqual(size);
  });

  it("keys pressed while a panel waits do nothing to it", async () => {
    unlocking();
    await ended(BADGE.name);
    fireEvent.click(screen.getByRole("button", { name: "Share" }));
    act(() => screen.getByTitle("Start Session").click());
    for (const key of ["1", "Escape"]) act(() => void fireEvent.keyDown(window, { key }));
    expect(screen.queryByTestId("quick-start")).toBeNull();
    expect(waits(screen.getByText("START SESSION"))).toBe(true);

    fireEvent.click(screen.getByRole("button", { name: "Maybe Later" }));
    fireEvent.click(screen.getByRole("button", { name: "Dismiss" }));
    act(() => void fireEvent.keyDown(window, { key: "1" }));
    expect(screen.getByTestId("quick-start")).toBeTruthy();
  });
});
