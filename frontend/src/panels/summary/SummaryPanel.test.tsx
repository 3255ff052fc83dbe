// The summary as rendered: nothing without a session, the figures and chips of
// a busy one, and its two ways out.
import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { SessionRecord } from "../../api/types";
import type { LiveTelemetryStats } from "../../session/telemetryStats";
import { busySession, busyStats, endedSession } from "./fixtures";
import { PostSessionSummaryModal } from "./SummaryPanel";

afterEach(cleanup);

function show(session: SessionRecord | null, telemetryStats: LiveTelemetryStats | null = null, isOpen = true) {
  const handlers = { onClose: vi.fn(), onContinueToReflection: vi.fn() };
  const view = render(<PostSessionSummaryModal isOpen={isOpen} session={session} telemetryStats={telemetryStats} {...handlers} />);
  return { ...view, ...handlers };
}

const texts = (testId: string) => screen.queryAllByTestId(testId).map((e) => e.textContent);

describe("what the summary shows", () => {
  it.each([
    ["no session while open", null, true],
    ["a session while closed", endedSession(), false],
  ])("renders nothing for %s", (_, session, isOpen) => {
    const { container } = show(session, busyStats(), isOpen);
    expect(container.innerHTML).toBe("");
  });

  it("replays a busy session: figures, totals, chips in order and both sections", () => {
    const session = busySession();
    show(session, busyStats());
    expect(screen.getByRole("dialog", { name: "The Game Tape" })).toBeTruthy();
    expect(screen.getByText("Session performance review")).toBeTruthy();
    expect(screen.getByText("Legend Mode")).toBeTruthy();
    expect(screen.getByTestId("timeline-bar").children).toHaveLength(session.timelineBlocks.length);
    expect(screen.getByText(`${session.actualDurationMinutes}m`)).toBeTruthy();

    const figure = (label: string) => screen.getByText(label).nextElementSibling?.textContent;
    expect(["Victory", "Flow Efficiency", "Streak", "Distractions", "Interventions"].map(figure)).toEqual([
      "Legend",
      "59%",
      "21m",
      "7",
      "5",
    ]);
    expect(screen.getByText("Flow Efficiency").parentElement?.title).toBe(
      "Percentage of time you were in a focused flow state (bandwidth > 70 sustained)",
    );

    expect(within(screen.getByTestId("penalties")).getByText("-37.5")).toBeTruthy();
    expect(within(screen.getByTestId("bonuses")).getByText("+18.2")).toBeTruthy();
    expect(screen.getByTestId("net").textContent).toBe("-19.3");
    expect(texts("chip")).toEqual(["7 offenses", "1 reset", "3 return", "3 flow"]);
    expect(within(screen.getByTestId("intervention-response")).getByText("Returned").textContent).toBe("Returned 3");
    expect(within(screen.getByTestId("intervention-response")).getByText("Proceeded").textContent).toBe("Proceeded 2");
    expect(texts("category-chip")).toEqual(["social media 3", "entertainment 2", "communication 1", "gaming 1"]);
  });

  it("without counters: zero totals, a green net, no chips and neither section", () => {
    show(endedSession());
    expect(texts("net")).toEqual(["+0.0"]);
    expect(screen.getByTestId("net").className).toContain("text-emerald-400");
    expect(texts("chip")).toEqual([]);
    expect(screen.queryByTestId("intervention-response")).toBeNull();
    expect(screen.queryByTestId("offenses-by-category")).toBeNull();
  });

  it.each([
    ["without a duration the right label is 1m", { actualDurationMinutes: null }, ["0m", "1m"]],
    ["a session of no minutes reads 0m at both ends", { actualDurationMinutes: 0, timelineBlocks: [] }, ["0m", "0m"]],
  ])("%s", (_, overrides, labels) => {
    show(endedSession(overrides));
    const bar = screen.getByTestId("timeline-bar");
    expect(Array.from(bar.nextElementSibling!.children).map((e) => e.textContent)).toEqual(labels);
  });
});

describe("the ways out", () => {
  it.each([
    ["Skip", () => screen.getByRole("button", { name: "Skip" })],
    ["the close icon", () => screen.getByRole("button", { name: "Close" })],
  ])("%s closes the panel", (_, button) => {
    const { onClose, onContinueToReflection } = show(endedSession());
    fireEvent.click(button());
    expect(onClose).toHaveBeenCalledOnce();
    expect(onContinueToReflection).not.toHaveBeenCalled();
  });

  it("Reflect leads on to the reflection", () => {
    const { onClose, onContinueToReflection } = show(endedSession());
    fireEvent.click(screen.getByRole("button", { name: "Reflect" }));
    expect(onContinueToReflection).toHaveBeenCalledOnce();
    expect(onClose).not.toHaveBeenCalled();
  });
});
