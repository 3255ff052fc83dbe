import { act, cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { getBadgesByCategory } from "../../badges/definitions";
import { installFakeBridge, removeFakeBridge, type FakeBridge } from "../../test/fakeBridge";
import { BadgeTestPanel } from "./BadgeTestPanel";

let bridge: FakeBridge;
let writeText: ReturnType<typeof vi.fn>;
let log: ReturnType<typeof vi.spyOn>;
beforeEach(() => {
  bridge = installFakeBridge();
  writeText = vi.fn().mockResolvedValue(undefined);
  Object.defineProperty(navigator, "clipboard", { value: { writeText }, configurable: true });
  log = vi.spyOn(console, "log").mockImplementation(() => {});
});
afterEach(() => {
  cleanup();
  removeFakeBridge();
  vi.restoreAllMocks();
});

const FIRST_MILESTONE = getBadgesByCategory("milestone")[0];
const openedUrl = () => decodeURIComponent(String(vi.mocked(window.tarnwell!.openUrl).mock.calls.at(-1)?.[0]));
const row = (id: string) => document.querySelector<HTMLElement>(`[data-badge="${id}"]`)!;
const press = (id: string, title: string) => fireEvent.click(within(row(id)).getByTitle(title));

function mount(isOpen = true) {
  const onClose = vi.fn();
  const onTriggerBadge = vi.fn();
  const view = render(<BadgeTestPanel isOpen={isOpen} onClose={onClose} onTriggerBadge={onTriggerBadge} />);
  return { ...view, onClose, onTriggerBadge };
}

describe("the badge list", () => {
  it("renders nothing while closed", () => {
    mount(false);
    expect(screen.queryByTestId("badge-test-panel")).toBeNull();
  });

  it("starts on the milestones and lists each tab's badges in table order with the counts below", () => {
    mount();
    const tabs = within(screen.getByRole("navigation")).getAllByRole("button");
    expect(tabs.map((tab) => tab.textContent)).toEqual([
      "milestone", "streak", "performance", "mode", "shame", "resilience", "secret", "social",
    ]);
    expect(screen.getByRole("button", { pressed: true }).textContent).toBe("milestone");
    fireEvent.click(screen.getByRole("button", { name: "shame" }));
    const shame = getBadgesByCategory("shame");
    const rows = [...document.querySelectorAll("[data-badge]")].map((el) => el.getAttribute("data-badge"));
    expect(rows).toEqual(shame.map((badge) => badge.id));
    expect(screen.getByText(`Total badges: 43 | Category: ${shame.length} badges`)).toBeTruthy();
  });

  it("keeps its tab and figures while it is closed", () => {
    const { rerender, onClose, onTriggerBadge } = mount();
    fireEvent.click(screen.getByRole("button", { name: "secret" }));
    fireEvent.change(screen.getByLabelText("🔥 Streak:"), { target: { value: "30" } });
    rerender(<BadgeTestPanel isOpen={false} onClose={onClose} onTriggerBadge={onTriggerBadge} />);
    rerender(<BadgeTestPanel isOpen onClose={onClose} onTriggerBadge={onTriggerBadge} />);
    expect(screen.getByRole("button", { pressed: true }).textContent).toBe("secret");
    expect((screen.getByLabelText("🔥 Streak:") as HTMLInputElement).value).toBe("30");
  });

  it("Close and Unlock report to the App", () => {
    const { onClose, onTriggerBadge } = mount();
    fireEvent.click(screen.getByRole("button", { name: "Close" }));
    press(FIRST_MILESTONE.id, "Trigger badge unlock toast");
    expect(onClose).toHaveBeenCalledOnce();
    expect(onTriggerBadge).toHaveBeenCalledWith(FIRST_MILESTONE);
  });
});

describe("trying the share texts", () => {
  it("shares to X with the test figures and counts nothing", async () => {
    mount();
    press(FIRST_MILESTONE.id, "Test Twitter share");
    await waitFor(() => expect(window.tarnwell!.openUrl).toHaveBeenCalledOnce());
    expect(openedUrl()).toContain(`${FIRST_MILESTONE.shareText} 🔥 7-day streak! ⏱️ 12h focused`);
    expect(log).toHaveBeenCalledWith("[Test] Sharing to Twitter:", FIRST_MILESTONE.name);
    expect(bridge.invoke.mock.calls.map(([cmd]) => cmd)).not.toContain("record_badge_share");
  });

  it("shares to LinkedIn with the sessions figure", async () => {
    mount();
    press(FIRST_MILESTONE.id, "Test LinkedIn share");
    await waitFor(() => expect(window.tarnwell!.openUrl).toHaveBeenCalledOnce());
    expect(openedUrl()).toContain("✅ Sessions completed: 25");
    expect(log).toHaveBeenCalledWith("[Test] Sharing to LinkedIn:", FIRST_MILESTONE.name);
    expect(bridge.invoke).not.toHaveBeenCalled();
  });

  it("a figure typed as letters becomes 0 and leaves the texts", async () => {
    mount();
    fireEvent.change(screen.getByLabelText("🔥 Streak:"), { target: { value: "abc" } });
    expect((screen.getByLabelText("🔥 Streak:") as HTMLInputElement).value).toBe("0");
    press(FIRST_MILESTONE.id, "Copy share text");
    await waitFor(() => expect(log).toHaveBeenCalledWith("[Test] Copied to clipboard!"));
    const copied = String(writeText.mock.calls[0][0]);
    expect(copied).not.toContain("streak");
    expect(copied).toContain("⏱️ 12h focused");
    expect(bridge.invoke).not.toHaveBeenCalled();
  });

  it("a refused copy claims nothing", async () => {
    writeText.mockRejectedValueOnce(new Error("denied"));
    vi.spyOn(console, "error").mockImplementation(() => {});
    mount();
    await act(async () => press(FIRST_MILESTONE.id, "Copy share text"));
    expect(log).not.toHaveBeenCalledWith("[Test] Copied to clipboard!");
  });

  it("the preview logs and shows the X text", () => {
    const alert = vi.spyOn(window, "alert").mockImplementation(() => {});
    mount();
    press(FIRST_MILESTONE.id, "Preview share text");
    const [[shown]] = alert.mock.calls;
    expect(shown).toMatch(/^TWITTER Preview:\n\n/);
    expect(shown).toContain(`${FIRST_MILESTONE.shareText} 🔥 7-day streak!`);
    expect(log).toHaveBeenCalledWith("[Test] twitter text:", String(shown).slice("TWITTER Preview:\n\n".length));
  });
});
