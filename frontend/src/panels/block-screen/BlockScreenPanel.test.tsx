// The block screen's card: its look by the offense, the extension it reports
// once per offense, and its one way out.
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { StrictMode } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { decideIntervention } from "../../session/scoring";
import { BlockScreen, type BlockScreenProps } from "./BlockScreenPanel";

let logs: ReturnType<typeof vi.spyOn>;
beforeEach(() => {
  logs = vi.spyOn(console, "log").mockImplementation(() => {});
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

// The screen as the App opens it for a switch to a game at an offense.
function blockAt(offense: number): Omit<BlockScreenProps, "onAccept" | "onExtension"> {
  const decision = decideIntervention({ appName: "steam" }, "Legend", offense);
  return {
    isOpen: true,
    triggerName: "steam",
    category: "gaming",
    offenseNumber: offense,
    message: decision.message ?? "",
    triggeredExtension: decision.triggerExtension,
    extensionMinutes: decision.extensionMinutes,
  };
}

// In StrictMode, as the page runs: its doubled effects must not double an extension.
function open(props: Partial<BlockScreenProps> & { offenseNumber?: number } = {}) {
  const handlers = { onAccept: vi.fn(), onExtension: vi.fn() };
  const view = render(
    <StrictMode>
      <BlockScreen {...blockAt(props.offenseNumber ?? 1)} {...handlers} {...props} />
    </StrictMode>,
  );
  const rerender = (next: Partial<BlockScreenProps>) =>
    view.rerender(
      <StrictMode>
        <BlockScreen {...handlers} {...(next as BlockScreenProps)} />
      </StrictMode>,
    );
  return { ...view, ...handlers, rerender };
}

const severity = () => screen.getByRole("alertdialog").getAttribute("data-severity");
const flames = () => screen.queryByTestId("flames")?.childElementCount ?? 0;
const extensionBox = () => screen.queryByText("Consequence of repeated distractions");

describe("the screen by the offense", () => {
  it.each([
    [1, "warning", 0, false, "steam is blocked."],
    [2, "warning", 0, false, "Again? steam is blocked."],
    [3, "severe", 3, true, "Session extended +5 minutes."],
    [4, "severe", 4, false, "You're fighting yourself."],
    [6, "critical", 6, true, "The wall is here to help you."],
    [8, "critical", 6, false, "The wall is here to help you."],
  ])("offense %i: %s, %i flames, extension %s", (offense, level, flameRow, extended, message) => {
    open({ offenseNumber: offense });
    expect([severity(), flames(), extensionBox() !== null]).toEqual([level, flameRow, extended]);
    expect(screen.getByText(message)).toBeTruthy();
    expect(screen.getByText(`Legend Mode • Offense #${offense}`)).toBeTruthy();
  });

  it("says what is blocked and that there is no waiting, with one button out", () => {
    const { onAccept } = open({ offenseNumber: 3 });
    for (const text of ["Distraction Detected", "steam", "gaming", "Session Extended +5 min", "Legend mode demands focus — no waiting through"]) {
      expect(screen.getByText(text)).toBeTruthy();
    }
    expect(screen.getAllByRole("button").map((b) => b.textContent)).toEqual(["Return to Work"]);
    fireEvent.click(screen.getByRole("button"));
    expect(onAccept).toHaveBeenCalledTimes(1);
  });

  it("shows the category with blanks for underscores", () => {
    open({ category: "social_media" });
    expect(screen.getByText("social media")).toBeTruthy();
  });
});

describe("the extension", () => {
  it("is reported once per offense, as soon as it shows", () => {
    const { onExtension, rerender } = open({ offenseNumber: 3 });
    expect(onExtension).toHaveBeenCalledWith(5);
    expect(logs).toHaveBeenCalledWith("[BlockScreen] Extension triggered: +5 min (offense #3)");
    rerender({ ...blockAt(3), message: "another render" });
    rerender({ ...blockAt(4) });
    expect(onExtension).toHaveBeenCalledTimes(1);
    rerender({ ...blockAt(6) });
    expect(onExtension.mock.calls).toEqual([[5], [5]]);
  });

  it("is forgotten when the screen closes, so a reopened one reports again", () => {
    const { onExtension, rerender } = open({ offenseNumber: 3 });
    rerender({ ...blockAt(3), isOpen: false });
    rerender({ ...blockAt(3) });
    expect(onExtension).toHaveBeenCalledTimes(2);
  });

  it("is not reported for offenses without one", () => {
    const { onExtension } = open({ offenseNumber: 2 });
    expect(onExtension).not.toHaveBeenCalled();
  });
});
