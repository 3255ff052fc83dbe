// What a permission report means for the user: the platform as it is shown, and
// which parts of the set-up card appear in which state.
import type { PermissionReport } from "../../api/types";

export const PRODUCT_NAME = "Tarnwell";

export const PLATFORM_NAMES: Readonly<Record<string, string>> = {
  macos: "macOS",
  windows: "Windows",
  "linux-x11": "Linux (X11)",
  "linux-wayland": "Linux (Wayland)",
  unsupported: "Unsupported Platform",
};

export const PLATFORM_ICONS: Readonly<Record<string, string>> = {
  macos: "🍎",
  windows: "🪟",
  "linux-x11": "🐧",
  "linux-wayland": "🐧",
  unsupported: "❓",
};

const UNKNOWN_ICON = "❓";

export interface PermissionSummary {
  isGranted: boolean;
  platform: string;
  platformName: string;
  platformIcon: string;
  needsSetup: boolean;
}

// Own-property lookups only: a platform called "constructor" is just unknown.
function lookup(table: Readonly<Record<string, string>>, key: string): string | undefined {
  return Object.hasOwn(table, key) ? table[key] : undefined;
}

/** With no report yet (or only failed checks) nothing is granted and the platform is "unknown". */
export function summarizePermissions(report: PermissionReport | null, isLoading: boolean): PermissionSummary {
  const isGranted = report?.allGranted ?? false;
  const platform = report?.platform ?? "unknown";
  return {
    isGranted,
    platform,
    platformName: lookup(PLATFORM_NAMES, platform) ?? platform,
    platformIcon: lookup(PLATFORM_ICONS, platform) ?? UNKNOWN_ICON,
    needsSetup: !isLoading && !isGranted,
  };
}

export interface SetupView {
  isGranted: boolean;
  settingsOpened: boolean;
  showTroubleshooting: boolean;
  canSkip: boolean;
}

/** The parts of the card's body and footer, each under its own condition. */
export function setupSections({ isGranted, settingsOpened, showTroubleshooting, canSkip }: SetupView) {
  const missing = !isGranted;
  return {
    allSet: isGranted,
    warning: missing,
    steps: missing && settingsOpened,
    troubleshooting: missing && showTroubleshooting,
    privacyNote: missing && !settingsOpened,
    openSettings: missing,
    checkAgain: missing && settingsOpened,
    skip: missing && canSkip,
    continue: isGranted,
  };
}
