// The three ways into a session, in the order of their keys.
export type EntryChoice = "quickStart" | "preset" | "createNew";

export interface EntryChoiceRow {
  choice: EntryChoice;
  icon: string;
  title: string;
  description: string;
  shortcutKey: string;
}

export const ENTRY_CHOICES: readonly EntryChoiceRow[] = [
  {
    choice: "quickStart",
    icon: "\u26A1",
    title: "Quick Start",
    description: "Smart defaults, 2 clicks to focus",
    shortcutKey: "1",
  },
  {
    choice: "preset",
    icon: "\u{1F4C1}",
    title: "Use Preset",
    description: "Start from a saved configuration",
    shortcutKey: "2",
  },
  {
    choice: "createNew",
    icon: "\u2728",
    title: "Create New",
    description: "Full configuration wizard",
    shortcutKey: "3",
  },
];

export function choiceForKey(key: string): EntryChoice | null {
  return ENTRY_CHOICES.find((row) => row.shortcutKey === key)?.choice ?? null;
}
