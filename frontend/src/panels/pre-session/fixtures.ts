// Scanned applications and a fake back end that answers the wizard's commands:
// the two scans and the parking-lot reload. A test can hold a reply open to
// look at the wizard in between, or make a command fail.
import { cleanup } from "@testing-library/react";
import { afterEach, beforeEach, vi } from "vitest";
import type { InstalledApp, InstalledAppCategory, ParkingLotItem } from "../../api/types";
import { installFakeBridge, removeFakeBridge, type FakeBridge } from "../../test/fakeBridge";

/** The wizard's pauses run on fake timers; each test leaves no bridge, page or spy behind. */
export function wizardTestsOnFakeTimers() {
  beforeEach(() => void vi.useFakeTimers());
  afterEach(() => {
    cleanup();
    removeFakeBridge();
    vi.useRealTimers();
    vi.restoreAllMocks();
  });
}

/** The keys of a session configuration in the order the App receives them. */
export const CONFIG_KEYS = ["mode", "durationMinutes", "intention", "sessionType", "whitelistedApps", "whitelistedTabs"];

export function app(name: string, category: InstalledAppCategory | null = null): InstalledApp {
  const id = name.toLowerCase().replace(/\s+/g, "-");
  return { name, identifier: id, path: `/usr/share/applications/${id}.desktop`, category, isBrowser: category === "browser" };
}

export const APPS: InstalledApp[] = [
  app("Visual Studio Code", "editor"),
  app("GNOME Terminal", "terminal"),
  app("Slack", "communication"),
  app("Firefox", "browser"),
  app("Inkscape", "design"),
];

export const BROWSERS: InstalledApp[] = [app("Microsoft Edge", "browser"), app("Google Chrome", "browser")];

export interface WizardBridge {
  fake: FakeBridge;
  /** The next call of `cmd` waits until the returned function settles it. */
  hold(cmd: string): (outcome?: { reject: string }) => void;
  /** Every later call of `cmd` rejects with `error`. */
  fail(cmd: string, error: string): void;
  commands(): string[];
}

export interface WizardBackEnd {
  apps?: InstalledApp[];
  browsers?: InstalledApp[];
  parkedItems?: ParkingLotItem[];
}

export function installWizardBridge({ apps = APPS, browsers = BROWSERS, parkedItems = [] }: WizardBackEnd = {}): WizardBridge {
  const fake = installFakeBridge();
  const failures = new Map<string, string>();
  const held = new Map<string, Promise<void>>();
  const answers: Record<string, unknown> = {
    get_system_apps: apps,
    get_system_browsers: browsers,
    get_active_parking_lot_items: parkedItems,
  };
  fake.invoke.mockImplementation(async (cmd) => {
    const wait = held.get(cmd);
    held.delete(cmd);
    await wait;
    const failure = failures.get(cmd);
    if (failure !== undefined) throw failure;
    return structuredClone(answers[cmd] ?? null);
  });
  return {
    fake,
    hold(cmd) {
      let settle: (outcome?: { reject: string }) => void = () => {};
      held.set(
        cmd,
        new Promise<void>((resolve, reject) => {
          settle = (outcome) => (outcome ? reject(outcome.reject) : resolve());
        }),
      );
      return settle;
    },
    fail: (cmd, error) => void failures.set(cmd, error),
    commands: () => fake.invoke.mock.calls.map(([cmd]) => cmd),
  };
}
