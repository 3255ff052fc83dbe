// One surface in view at a time, through the whole App: whatever else is open
// waits mounted, hidden and inert, keeps what it holds and its own time, and
// comes back as it was when the one in view has gone.
import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { CalibrationData, QuickStartConfig, SessionMode } from "../api/types";
import { WINDOW_SIZES } from "../api/window";
import App from "../App";
import { getBadgeDefinition } from "../badges/definitions";
import { setPlatformReader } from "../session/platform";
import { firstSessionReplies, installFakeBridge, type FakeBridge, type Replies } from "../test/fakeBridge";
import { tearDownSessionTest } from "../test/sessionTeardown";
import { pageShown } from "../test/heldFrames";

const CALIBRATION = { date: "2025-03-04", calibrationScore: 81, timestamp: 1741080000000 } as CalibrationData;
let quick: QuickStartConfig;

// The Quick Start stands in with one button that starts the session the test chose.
vi.mock("../panels/quick-start/QuickStartPanel", () => ({
  QuickStartPanel(props: { onSessionStart: (c: QuickStartConfig) => void }) {
    return <button onClick={() => props.onSessionStart(quick)}>start quick</button>;
  },
}));

let fake: FakeBridge;
let replies: Replies;
const BADGE = getBadgeDefinition("first_blood")!;

beforeEach(() => {
  setPlatformReader(() => "linux");
  fake = installFakeBridge();
  quick = { mode: "Flow", durationMinutes: 25, whitelistedApps: ["code"], whitelistedDomains: [], blockedApps: [], blockedDomains: [] };
  replies = {
    ...firstSessionReplies(),
    load_calibration: () => Promise.resolve(CALIBRATION),
  };
  fake.answerFrom(replies);
  for (const level of ["log", "warn", "error"] as const) vi.spyOn(console, level).mockImplementation(() => {});
});
afterEach(tearDownSessionTest);

const lastSize = () => fake.invoke.mock.calls.filter(([cmd]) => cmd === "resize_window").at(-1)?.[1];
// The clock also runs by itself, so the App's own waits still settle.
const pass = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));
const waits = (element: HTMLElement) => element.closest("[hidden]") !== null && element.closest("[inert]") !== null;
/** A dialog by its name, whether in view or waiting. */
const dialog = (name: string) => screen.queryByRole("dialog", { name, hidden: true });
const inView = (name: string) => {
  const found = dialog(name);
  return found !== null && !waits(found);
};
const cardName = () => document.querySelector("#badge-notification-name")!.textContent!;
const hudPress = (title: string) => act(() => screen.getByTitle(title).click());
const switchTo = (appName: string) =>
  act(() =>
    fake.emit("telemetry:non-whitelisted-app", {
      eventType: "non_whitelisted_app",
      appInfo: { appName, bundleId: null, windowTitle: null, activeSince: 0 },
      browserTab: null,
    }),
  );
// The developer panel closes as it shows the card of its `index`th badge.
const showBadgeFromDeveloperPanel = (index: number) => {
  act(() => void fireEvent.keyDown(window, { key: "B", ctrlKey: true, shiftKey: true }));
  fireEvent.click(screen.getAllByTitle("Trigger badge unlock toast")[index]);
};

async function inSession(mode: SessionMode, more: Partial<QuickStartConfig> = {}, calibrationScore = 81) {
  vi.useFakeTimers({ shouldAdvanceTime: true });
  quick = { ...quick, mode, ...more };
  replies.load_calibration = () => Promise.resolve({ ...CALIBRATION, calibrationScore });
  render(<App />);
  await waitFor(() => expect(screen.getByTitle("Start Session")).toBeTruthy());
  hudPress("Start Session");
  fireEvent.click(screen.getByText("Quick Start"));
  fireEvent.click(screen.getByText("start quick"));
  await waitFor(() => expect(screen.getByTitle("Stop Session")).toBeTruthy());
}

describe("the end-session dialog in view alone", () => {
  it("pressed over a bandwidth prompt: the prompt waits and the dialog's buttons are live", async () => {
    // Zen drains 0.15 a minute: the score crosses 60 on the 21st tick.
    await inSession("Zen", {}, 60.05);
    await pass(25_000);
    expect(inView("Friction Detected")).toBe(true);

    hudPress("Stop Session");
    expect(inView("End Session")).toBe(true);
    expect(dialog("Friction Detected")).not.toBeNull();
    expect(inView("Friction Detected")).toBe(false);
    expect(lastSize()).toEqual(WINDOW_SIZES.endSession);
    const end = within(screen.getByRole("dialog", { name: "End Session" }));
    for (const name of ["Cancel", "Quick Exit", "Continue"]) expect(waits(end.getByRole("button", { name }))).toBe(false);

    fireEvent.click(end.getByRole("button", { name: "Cancel" }));
    expect(inView("Friction Detected")).toBe(true);
    await pageShown();
    expect(lastSize()).toEqual(WINDOW_SIZES.bandwidthPrompt);
  });

  it("a time-up with a badge unlocked while it is open: the card waits behind it and gets its 15 s once it shows", async () => {
    replies.evaluate_badges_for_session = () => Promise.resolve({ unlocked: [{ badgeId: BADGE.id }], progressUpdates: [], streakUpdates: [] });
    await inSession("Zen", { durationMinutes: 1 });
    hudPress("Stop Session");
    fireEvent.click(screen.getByText("I'm stopping early"));
    await pass(61_000);
    await waitFor(() => expect(dialog(BADGE.name)).not.toBeNull());
    const saved = fake.invoke.mock.calls.filter(([cmd]) => cmd === "save_session").at(-1)?.[1];
    expect(saved).toMatchObject({ session: { endReason: "mission_complete" } });
    expect([inView("End Session"), inView(BADGE.name), inView("The Game Tape")]).toEqual([true, false, false]);
    expect(lastSize()).toEqual(WINDOW_SIZES.endSession);
    expect(waits(screen.getByRole("button", { name: "Continue" }))).toBe(false);

    await pass(20_000);
    fireEvent.click(screen.getByRole("button", { name: "Cancel" }));
    expect([inView("End Session"), inView(BADGE.name)]).toEqual([false, true]);
    await pageShown();
    expect(lastSize()).toEqual(WINDOW_SIZES.badgeNotification);
    await pass(14_000);
    expect(inView(BADGE.name)).toBe(true);
    await pass(1_500);
    expect(dialog(BADGE.name)).toBeNull();
    expect(inView("The Game Tape")).toBe(true);
  });
});

describe("what waits under a delay gate comes back as it was", () => {
  it("the end-session dialog keeps its reason and sub-reason", async () => {
    await inSession("Flow");
    hudPress("Stop Session");
    fireEvent.click(screen.getByText("I'm stopping early"));
    fireEvent.click(screen.getByText("Energy dropped"));
    await switchTo("twitter");
    expect(screen.getByRole("alertdialog", { name: "Delay Gate" })).toBeTruthy();
    expect(inView("End Session")).toBe(false);
    expect(lastSize()).toEqual(WINDOW_SIZES.intervention);

    await act(async () => fireEvent.click(screen.getByRole("button", { name: /Return to Work/ })));
    expect(screen.queryByRole("alertdialog")).toBeNull();
    expect(inView("End Session")).toBe(true);
    expect(screen.getByRole("button", { name: "Energy dropped" }).getAttribute("aria-pressed")).toBe("true");
    expect((screen.getByRole("button", { name: "Continue" }) as HTMLButtonElement).disabled).toBe(false);
    expect(lastSize()).toEqual(WINDOW_SIZES.endSession);
  });

  it("a bandwidth prompt open under it closes ten seconds after it opened", async () => {
    // Flow drains 0.25 a minute: the score crosses 60 some twelve seconds in.
    await inSession("Flow", {}, 60.05);
    for (let i = 0; i < 60 && !dialog("Friction Detected"); i++) await pass(500);
    // Opened within the last half second.
    expect(inView("Friction Detected")).toBe(true);
    await switchTo("twitter");
    expect(screen.getByRole("alertdialog", { name: "Delay Gate" })).toBeTruthy();
    expect(inView("Friction Detected")).toBe(false);

    await pass(5_000);
    await act(async () => fireEvent.click(screen.getByRole("button", { name: /Return to Work/ })));
    expect(inView("Friction Detected")).toBe(true);
    // Its countdown bar goes on from where its time stands.
    expect(parseInt(screen.getByTestId("prompt-countdown").style.animationDelay)).toBeLessThanOrEqual(-5_000);
    await pass(4_000);
    expect(inView("Friction Detected")).toBe(true);
    await pass(1_000);
    expect(dialog("Friction Detected")).toBeNull();
    await pageShown();
    expect(lastSize()).toEqual(WINDOW_SIZES.hudOnly);
  });

  it("a badge card shown by hand goes on with its time running", async () => {
    await inSession("Flow");
    showBadgeFromDeveloperPanel(0);
    const name = cardName();
    await pass(5_000);
    await switchTo("twitter");
    expect(inView(name)).toBe(false);

    await act(async () => fireEvent.click(screen.getByRole("button", { name: /Return to Work/ })));
    expect(inView(name)).toBe(true);
    await pass(9_500);
    expect(inView(name)).toBe(true);
    await pass(1_000);
    expect(dialog(name)).toBeNull();
  });
});

describe("a HUD panel opened under a badge card after a session", () => {
  async function endedWithCard() {
    replies.evaluate_badges_for_session = () => Promise.resolve({ unlocked: [{ badgeId: BADGE.id }], progressUpdates: [], streakUpdates: [] });
    await inSession("Zen");
    hudPress("Stop Session");
    fireEvent.click(screen.getByText("I completed what I intended"));
    fireEvent.click(screen.getByText("Continue"));
    await waitFor(() => expect(inView(BADGE.name)).toBe(true));
  }

  it("opened and closed again unseen, leaves the summary to show after the card", async () => {
    await endedWithCard();
    hudPress("Parking Lot");
    hudPress("Parking Lot");
    fireEvent.click(screen.getByRole("button", { name: "Dismiss" }));
    expect(inView("The Game Tape")).toBe(true);
    expect(lastSize()).toEqual(WINDOW_SIZES.postSessionSummary);
  });

  it("left open, replaces the summary once the card has gone, and its close leaves the session's aftermath", async () => {
    await endedWithCard();
    hudPress("Parking Lot");
    fireEvent.click(screen.getByRole("button", { name: "Dismiss" }));
    expect(screen.getByText("PARKING LOT")).toBeTruthy();
    expect(dialog("The Game Tape")).toBeNull();
    hudPress("Parking Lot");
    expect(dialog("The Game Tape")).toBeNull();
    await pageShown();
    expect(lastSize()).toEqual(WINDOW_SIZES.hudOnly);
  });
});
