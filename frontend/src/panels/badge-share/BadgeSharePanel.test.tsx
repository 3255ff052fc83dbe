// The figures the shell gives the modal: the daily streak it holds and the
// lifetime session count read when the modal opens.
import { cleanup, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { getBadgeDefinition } from "../../badges/definitions";
import { SessionProvider } from "../../session/SessionContext";
import type { FocusSession } from "../../session/useFocusSession";
import { installFakeBridge, removeFakeBridge, type FakeBridge } from "../../test/fakeBridge";
import { BadgeShare } from "./BadgeSharePanel";

const badge = getBadgeDefinition("first_blood")!;
let bridge: FakeBridge;

beforeEach(() => {
  bridge = installFakeBridge();
  vi.spyOn(console, "warn").mockImplementation(() => {});
});

afterEach(() => {
  cleanup();
  removeFakeBridge();
  vi.restoreAllMocks();
});

function renderShare(dailyStreak: { currentCount: number } | null) {
  const session = { badges: { dailyStreak } } as unknown as FocusSession;
  render(
    <SessionProvider value={session}>
      <BadgeShare badge={badge} onClose={vi.fn()} />
    </SessionProvider>,
  );
}

describe("the shared badge's figures", () => {
  it("are the daily streak and the lifetime sessions", async () => {
    bridge.invoke.mockImplementation(async (cmd, args) =>
      cmd === "get_stat" && (args as { key: string }).key === "total_sessions" ? 12 : null,
    );
    renderShare({ currentCount: 5 });
    expect(screen.getByText("🔥 5")).toBeTruthy();
    expect(await screen.findByText("12 sessions")).toBeTruthy();
  });

  it("leave out what cannot be had", async () => {
    bridge.invoke.mockRejectedValue("no such stat");
    renderShare(null);
    await waitFor(() => expect(console.warn).toHaveBeenCalled());
    expect(screen.queryByText(/🔥|sessions/)).toBeNull();
  });
});
