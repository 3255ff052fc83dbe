// The back end as Quick Start's tests see it: the two commands answer from a
// table the test can change, and can be held open to look at a start in progress.
import { vi } from "vitest";
import type { QuickStartConfig } from "../../api/types";
import { installFakeBridge, type FakeBridge } from "../../test/fakeBridge";

export function configFor(mode: string, durationMinutes: number): QuickStartConfig {
  return {
    mode: mode as QuickStartConfig["mode"],
    durationMinutes,
    whitelistedApps: ["code", "gnome-terminal", "slack"],
    whitelistedDomains: ["github.com", "docs.google.com"],
    blockedApps: ["steam"],
    blockedDomains: ["twitter.com", "reddit.com", "netflix.com", "twitch.tv"],
  };
}

/** What save_as_last_session is asked to keep for a start with configFor's lists. */
export function lastSessionArgs(mode: string, durationMinutes: number) {
  const { whitelistedApps, whitelistedDomains } = configFor(mode, durationMinutes);
  return {
    mode,
    durationMinutes,
    whitelistedApps,
    whitelistedDomains,
    useDefaultBlocklist: true,
    includeMentalPrep: false,
  };
}

export interface QuickStartBridge {
  fake: FakeBridge;
  /** A command's next answers; absent ones succeed. */
  replies: Record<string, (args: Record<string, unknown>) => Promise<unknown>>;
  commands(): string[];
  argsOf(cmd: string): unknown;
  /** Holds the next get_quick_start_config open until the returned call. */
  holdConfig(): () => void;
}

export function installQuickStartBridge(): QuickStartBridge {
  const fake = installFakeBridge();
  const replies: QuickStartBridge["replies"] = {};
  fake.invoke.mockImplementation((cmd, args) => {
    const given = (args ?? {}) as Record<string, unknown>;
    const reply = replies[cmd];
    if (reply) return reply(given);
    if (cmd === "get_quick_start_config") {
      return Promise.resolve(configFor(String(given.mode), Number(given.durationMinutes)));
    }
    return Promise.resolve(null);
  });
  return {
    fake,
    replies,
    commands: () => fake.invoke.mock.calls.map(([cmd]) => cmd),
    argsOf: (cmd) => fake.invoke.mock.calls.find(([name]) => name === cmd)?.[1],
    holdConfig() {
      let release = () => {};
      replies.get_quick_start_config = (args) =>
        new Promise((resolve) => {
          release = () => resolve(configFor(String(args.mode), Number(args.durationMinutes)));
        });
      return () => release();
    },
  };
}

export function quietConsole() {
  return {
    log: vi.spyOn(console, "log").mockImplementation(() => {}),
    error: vi.spyOn(console, "error").mockImplementation(() => {}),
  };
}
