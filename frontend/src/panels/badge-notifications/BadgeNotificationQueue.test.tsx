// The cards follow each other in the order given, each for its 15 s unless
// dismissed, and the queue reports once when the last has closed.
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { getBadgeDefinition, type BadgeDefinition } from "../../badges/definitions";
import { BadgeNotification } from "./BadgeNotification";
import { BadgeNotificationQueue } from "./BadgeNotificationQueue";

const badge = (id: string) => getBadgeDefinition(id) as BadgeDefinition;
const THREE = [badge("first_blood"), badge("the_wall"), badge("centurion")];

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

const shownName = () => screen.queryByRole("dialog")?.querySelector("h2")?.textContent ?? null;
const advance = (ms: number) => act(() => void vi.advanceTimersByTime(ms));
const click = (name: string) => fireEvent.click(screen.getByRole("button", { name }));

function renderQueue(badges: BadgeDefinition[] = THREE) {
  const onShare = vi.fn();
  const onAllClosed = vi.fn();
  const view = render(<BadgeNotificationQueue badges={badges} onShare={onShare} onAllClosed={onAllClosed} />);
  return { onShare, onAllClosed, view };
}

describe("BadgeNotificationQueue", () => {
  it("shows each card for 15 s in the given order, then reports all closed once", () => {
    const { onAllClosed } = renderQueue();
    for (const { name } of THREE) {
      expect(shownName()).toBe(name);
      advance(14_999);
      expect(shownName()).toBe(name);
      expect(onAllClosed).not.toHaveBeenCalled();
      advance(1);
    }
    expect(shownName()).toBeNull();
    expect(onAllClosed).toHaveBeenCalledOnce();
  });

  it("a dismissed card gives way at once, and the next one gets its full 15 s", () => {
    const { onAllClosed } = renderQueue();
    advance(10_000);
    click("Dismiss");
    expect(shownName()).toBe("The Wall");
    advance(14_999);
    expect(shownName()).toBe("The Wall");
    click("Dismiss");
    click("Dismiss");
    expect(shownName()).toBeNull();
    expect(onAllClosed).toHaveBeenCalledOnce();
  });

  it("sharing names the shown badge and leaves its card counting", () => {
    const { onShare } = renderQueue();
    advance(5_000);
    click("Share");
    expect(onShare).toHaveBeenCalledExactlyOnceWith(THREE[0]);
    expect(shownName()).toBe(THREE[0].name);
    advance(10_000);
    expect(shownName()).toBe(THREE[1].name);
  });

  it("a badge added after mounting is not announced, and the queue still finishes", () => {
    const { onShare, onAllClosed, view } = renderQueue([THREE[0]]);
    view.rerender(<BadgeNotificationQueue badges={THREE} onShare={onShare} onAllClosed={onAllClosed} />);
    advance(15_000);
    expect(shownName()).toBeNull();
    expect(onAllClosed).toHaveBeenCalledOnce();
  });

  it("an empty list shows nothing and reports nothing", () => {
    const { onAllClosed } = renderQueue([]);
    advance(15_000);
    expect(shownName()).toBeNull();
    expect(onAllClosed).not.toHaveBeenCalled();
  });
});

describe("BadgeNotification", () => {
  it("has no Share button without a share action, and times out after its given duration", () => {
    const onClose = vi.fn();
    render(<BadgeNotification badge={THREE[2]} isOpen onClose={onClose} duration={3_000} />);
    expect(screen.getByRole("dialog").textContent).toBe(`${THREE[2].icon}Badge Unlocked${THREE[2].name}"${THREE[2].flavorText}"Dismiss`);
    expect(screen.queryByRole("button", { name: "Share" })).toBeNull();
    advance(2_999);
    expect(onClose).not.toHaveBeenCalled();
    advance(1);
    expect(onClose).toHaveBeenCalledOnce();
  });

  it("renders nothing and counts nothing while closed", () => {
    const onClose = vi.fn();
    const { container } = render(<BadgeNotification badge={THREE[0]} isOpen={false} onClose={onClose} />);
    advance(20_000);
    expect(container.innerHTML).toBe("");
    expect(onClose).not.toHaveBeenCalled();
  });
});
