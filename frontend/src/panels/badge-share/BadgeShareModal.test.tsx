// What the modal's buttons do through the shell: which address the opener gets,
// what goes to the clipboard, and which presses count a share.
import { act, cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { getBadgeDefinition } from "../../badges/definitions";
import { installFakeBridge, removeFakeBridge, type FakeBridge } from "../../test/fakeBridge";
import { BadgeShareModal } from "./BadgeShareModal";
import { buildLinkedInText, buildShareText } from "./shareText";

const badge = getBadgeDefinition("the_fall")!;
const stats = { streak: 3, totalSessions: 12 };
const request = { badge, stats };

let bridge: FakeBridge;
let writeText: ReturnType<typeof vi.fn<(text: string) => Promise<void>>>;

beforeEach(() => {
  bridge = installFakeBridge();
  bridge.invoke.mockImplementation(async (cmd) => (cmd === "record_badge_share" ? 1 : null));
  writeText = vi.fn<(text: string) => Promise<void>>().mockResolvedValue(undefined);
  Object.defineProperty(navigator, "clipboard", { value: { writeText }, configurable: true });
  vi.spyOn(console, "log").mockImplementation(() => {});
  vi.spyOn(console, "error").mockImplementation(() => {});
  vi.spyOn(console, "warn").mockImplementation(() => {});
});

afterEach(() => {
  cleanup();
  removeFakeBridge();
  vi.restoreAllMocks();
  vi.useRealTimers();
});

const openUrl = () => window.tarnwell!.openUrl as ReturnType<typeof vi.fn>;
const shares = () => bridge.invoke.mock.calls.filter(([cmd]) => cmd === "record_badge_share").length;
const press = (name: string) => fireEvent.click(screen.getByRole("button", { name }));

function renderModal(onClose = vi.fn()) {
  render(<BadgeShareModal badge={badge} isOpen stats={stats} onClose={onClose} />);
  return onClose;
}

describe("sharing to a service", () => {
  const services = [
    { button: "X", url: `https://x.com/intent/tweet?text=${encodeURIComponent(buildShareText(request))}` },
    {
      button: "LinkedIn",
      url: `https://www.linkedin.com/feed/?shareActive=true&text=${encodeURIComponent(buildLinkedInText(request))}`,
    },
  ];

  it.each(services)("$button opens its https share page and counts every press", async ({ button, url }) => {
    renderModal();
    press(button);
    await waitFor(() => expect(shares()).toBe(1));
    expect(openUrl()).toHaveBeenCalledWith(url);
    press(button);
    await waitFor(() => expect(shares()).toBe(2));
    expect(screen.getByRole("dialog")).toBeTruthy();
  });

  it.each(services)("$button falls back to a new window when the opener refuses, and still counts", async ({ button, url }) => {
    openUrl().mockRejectedValue("Not allowed");
    const open = vi.spyOn(window, "open").mockReturnValue(null);
    renderModal();
    press(button);
    await waitFor(() => expect(shares()).toBe(1));
    expect(open).toHaveBeenCalledWith(url, "_blank");
  });

  it("a failed count leaves only a warning", async () => {
    bridge.invoke.mockRejectedValue("database is locked");
    renderModal();
    press("X");
    await waitFor(() => expect(console.warn).toHaveBeenCalledWith("[Share] Failed to record share:", "database is locked"));
    expect(openUrl()).toHaveBeenCalledTimes(1);
  });
});

describe("copying the text", () => {
  it("writes the post's text, counts it, and reads Copied! for two seconds", async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    renderModal();
    press("Copy Text");
    await waitFor(() => expect(shares()).toBe(1));
    expect(writeText).toHaveBeenCalledWith(buildShareText(request));
    expect(screen.getByRole("button", { name: "Copied!" })).toBeTruthy();
    await act(async () => {
      await vi.advanceTimersByTimeAsync(2000);
    });
    expect(screen.getByRole("button", { name: "Copy Text" })).toBeTruthy();
  });

  it("a refused clipboard shows nothing and counts nothing", async () => {
    writeText.mockRejectedValue(new Error("denied"));
    renderModal();
    press("Copy Text");
    await waitFor(() => expect(console.error).toHaveBeenCalled());
    expect(shares()).toBe(0);
    expect(screen.getByRole("button", { name: "Copy Text" })).toBeTruthy();
  });
});

describe("the modal", () => {
  it("shows the figures, a one-day streak included, and closes from both ways out", () => {
    const onClose = vi.fn();
    render(<BadgeShareModal badge={badge} isOpen stats={{ streak: 1 }} onClose={onClose} />);
    expect(screen.getByText("🔥 1")).toBeTruthy();
    expect(screen.getByTestId("share-preview").textContent).toBe(buildShareText({ badge, stats: { streak: 1 } }));
    press("Close");
    press("Maybe Later");
    expect(onClose).toHaveBeenCalledTimes(2);
  });

  it("renders nothing while closed", () => {
    const { container } = render(<BadgeShareModal badge={badge} isOpen={false} stats={{}} onClose={vi.fn()} />);
    expect(container.innerHTML).toBe("");
  });
});
