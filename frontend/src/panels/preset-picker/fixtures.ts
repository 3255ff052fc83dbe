// Presets as the back end returns them, and a fake back end that answers the
// picker's commands from a table a test can change.
import { cleanup } from "@testing-library/react";
import { afterEach, beforeEach, vi } from "vitest";
import type { AllPresets, Preset } from "../../api/types";
import { installFakeBridge, removeFakeBridge, type FakeBridge } from "../../test/fakeBridge";
import { quietConsole } from "../quick-start/testBridge";

export function preset(id: string, changes: Partial<Preset> = {}): Preset {
  return {
    id,
    name: `Preset ${id}`,
    icon: "\u{1F3AF}",
    mode: "Flow",
    durationMinutes: 45,
    whitelistedApps: ["code"],
    whitelistedDomains: ["github.com"],
    useDefaultBlocklist: true,
    includeMentalPrep: false,
    isDefault: false,
    isLastSession: false,
    createdAt: 1,
    updatedAt: 1,
    lastUsedAt: null,
    usageCount: 0,
    ...changes,
  };
}

export const ALL: AllPresets = {
  lastSession: preset("last", {
    name: "Last Session",
    isLastSession: true,
    whitelistedApps: ["code", "gnome-terminal", "slack", "firefox", "zoom"],
  }),
  userPresets: [preset("u1", { name: "Deep Coding", icon: "\u{1F4BB}" }), preset("u2", { name: "Writing", mode: "Zen" })],
  defaultPresets: [preset("d1", { name: "Pomodoro", isDefault: true, durationMinutes: 25 })],
};

export interface PresetBridge {
  fake: FakeBridge;
  /** A command's next answers; absent ones give ALL, the named preset, or null. */
  replies: Record<string, (args: Record<string, unknown>) => Promise<unknown>>;
  commands(): string[];
  argsOf(cmd: string): unknown;
}

export function installPresetBridge(all: AllPresets = ALL): PresetBridge {
  const fake = installFakeBridge();
  const replies: PresetBridge["replies"] = {};
  const known = () => [all.lastSession, ...all.userPresets, ...all.defaultPresets].filter((p) => p !== null);
  fake.invoke.mockImplementation((cmd, args) => {
    const given = (args ?? {}) as Record<string, unknown>;
    const reply = replies[cmd];
    if (reply) return reply(given);
    if (cmd === "get_all_presets") return Promise.resolve(all);
    if (cmd === "use_preset") return Promise.resolve(known().find((p) => p.id === given.id));
    if (cmd === "update_user_preset") {
      const input = given.input as Partial<Preset> & { id: string };
      return Promise.resolve({ ...known().find((p) => p.id === input.id), ...input });
    }
    return Promise.resolve(null);
  });
  return {
    fake,
    replies,
    commands: () => fake.invoke.mock.calls.map(([cmd]) => cmd),
    argsOf: (cmd) => [...fake.invoke.mock.calls].reverse().find(([name]) => name === cmd)?.[1],
  };
}

/** A fresh preset bridge and a quiet console for each test of the file. */
export function presetBridgeForEachTest() {
  const current = {} as { bridge: PresetBridge; console: ReturnType<typeof quietConsole> };
  beforeEach(() => {
    current.bridge = installPresetBridge();
    current.console = quietConsole();
  });
  afterEach(() => {
    cleanup();
    removeFakeBridge();
    vi.restoreAllMocks();
  });
  return current;
}
