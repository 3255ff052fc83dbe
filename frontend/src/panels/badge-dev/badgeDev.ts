// The developer badge panel's rules: its tabs, its test figures, the shortcut
// that toggles it and the sizes it asks for outside the window table.
import type { BadgeCategory } from "../../badges/definitions";

export const BADGE_TEST_CATEGORIES: readonly BadgeCategory[] = [
  "milestone",
  "streak",
  "performance",
  "mode",
  "shame",
  "resilience",
  "secret",
  "social",
];

export interface TestStats {
  streak: number;
  totalSessions: number;
  totalHours: number;
}

export const INITIAL_TEST_STATS: TestStats = { streak: 7, totalSessions: 25, totalHours: 12 };

/** What a figure field's text stands for; anything that is not an integer counts as none. */
export function parseTestFigure(text: string): number {
  const value = Number.parseInt(text, 10);
  return Number.isNaN(value) ? 0 : value;
}

/** Ctrl+Shift+B, or Cmd+Shift+B on a Mac keyboard. */
export function isBadgeTestToggle(event: Pick<KeyboardEvent, "ctrlKey" | "metaKey" | "shiftKey" | "key">): boolean {
  return (event.ctrlKey || event.metaKey) && event.shiftKey && event.key.toLowerCase() === "b";
}

// The panel asks for room of its own and, closed by its shortcut, leaves the
// window as small as the HUD whatever was open under it.
export const BADGE_TEST_OPEN_SIZE = { width: 650, height: 700 } as const;
export const BADGE_TEST_TOGGLED_OFF_SIZE = { width: 320, height: 80 } as const;

export function footerText(total: number, inCategory: number): string {
  return `Total badges: ${total} | Category: ${inCategory} badges`;
}

export function previewAlertText(platform: string, text: string): string {
  return `${platform.toUpperCase()} Preview:\n\n${text}`;
}
