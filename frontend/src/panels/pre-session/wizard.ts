// The pre-session wizard's rules: which session types it offers, how its steps
// follow one another, what each step lets through, and what the user's picks
// become. Nothing here holds state or touches the page.
import type { InstalledApp, SessionMode } from "../../api/types";
import type { CachedParkingLotItem } from "../parking-lot/parkingLot";

export type SessionType = "deep" | "parking-lot" | "admin";
export type WizardStep = 1 | 2 | 3 | 4 | 5;

export interface SessionTypeChoice {
  value: SessionType;
  title: string;
  description: string;
}

export const SESSION_TYPES: readonly SessionTypeChoice[] = [
  { value: "deep", title: "Deep Session", description: "Focused work with full tracking" },
  { value: "parking-lot", title: "Parking Lot Session", description: "Tackle queued tasks (skips whitelist)" },
  { value: "admin", title: "Administrative Session", description: "Email, meetings, coordination work" },
];

/** A parking-lot session only makes sense when something is parked. */
export function offeredSessionTypes(hasItems: boolean): SessionTypeChoice[] {
  return SESSION_TYPES.filter((type) => hasItems || type.value !== "parking-lot");
}

/** Counts the parking-lot type's own path whenever it is on offer, whichever type is chosen. */
export function stepTotal(hasItems: boolean): number {
  return hasItems ? 6 : 5;
}

export interface StepText {
  heading: string;
  line: string;
}

export function stepText(step: WizardStep, type: SessionType, selectedCount: number): StepText {
  switch (step) {
    case 1:
      return { heading: "Choose Your Session Type", line: "What kind of work are you doing?" };
    case 2:
      return type === "parking-lot"
        ? { heading: "Select Parking Lot Items", line: `Choose 1-3 items to work on (${selectedCount}/3 selected)` }
        : { heading: "Define Your Victory", line: "What will winning look like?" };
    case 3:
      return { heading: "Whitelist: Applications", line: "Which apps will help you win?" };
    case 4:
      return { heading: "Whitelist: Browser & Domains", line: "Which browser and sites will you use?" };
    case 5:
      return { heading: "Get Grounded", line: "Prepare your body and mind" };
  }
}

/** Where NEXT leads; "configure" runs the scan before step 3, null means NEXT goes nowhere. */
export type NextMove = WizardStep | "configure" | null;

export function nextMove(step: WizardStep, type: SessionType): NextMove {
  switch (step) {
    case 1:
      return 2;
    case 2:
      return type === "parking-lot" ? 5 : "configure";
    case 3:
      return 4;
    case 4:
      return 5;
    case 5:
      return null;
  }
}

/** A parking-lot pass never saw steps 3 and 4, so it returns past them. */
export function backStep(step: WizardStep, type: SessionType): WizardStep {
  if (step === 5 && type === "parking-lot") return 2;
  return Math.max(1, step - 1) as WizardStep;
}

export interface NextGate {
  step: WizardStep;
  type: SessionType;
  selectedCount: number;
  intention: string;
}

export function canGoNext({ step, type, selectedCount, intention }: NextGate): boolean {
  if (step === 2) return type === "parking-lot" ? selectedCount > 0 : intention.trim() !== "";
  return step !== 5;
}

export const MAX_SELECTED_ITEMS = 3;

/** Every open item meant for the next session, however many there are. */
export function preselectedItems(items: readonly CachedParkingLotItem[]): string[] {
  return items.filter((item) => item.action === "next-session" && item.status === "OPEN").map((item) => item.text);
}

/** Items are picked by text, so two items with one text come and go together. */
export function toggleItem(selected: readonly string[], text: string): string[] {
  if (selected.includes(text)) return selected.filter((chosen) => chosen !== text);
  return selected.length < MAX_SELECTED_ITEMS ? [...selected, text] : [...selected];
}

export function toggleName(names: readonly string[], name: string): string[] {
  return names.includes(name) ? names.filter((chosen) => chosen !== name) : [...names, name];
}

export const MAX_APP_RESULTS = 8;

/** Only a blank search shows everything; a typed search matches as typed, spaces included. */
export function appResults(apps: readonly InstalledApp[], search: string): InstalledApp[] {
  const needle = search.toLowerCase();
  const matches = search.trim() === "" ? apps : apps.filter((app) => app.name.toLowerCase().includes(needle));
  return matches.slice(0, MAX_APP_RESULTS);
}

export const NO_BROWSER = "None";

/** Keeps any earlier choice, "None" too; otherwise prefers Chrome, then Safari, then the first found. */
export function defaultBrowser(browsers: readonly InstalledApp[], chosen: string): string {
  if (chosen !== "" || browsers.length === 0) return chosen;
  const named = (part: string) => browsers.find((browser) => browser.name.toLowerCase().includes(part));
  return (named("chrome") ?? named("safari") ?? browsers[0]).name;
}

export const INITIAL_DOMAIN_ENTRIES: readonly string[] = ["", "", ""];
export const MAX_DOMAIN_ENTRIES = 5;

export const DOMAIN_PLACEHOLDERS: readonly string[] = ["claude.ai", "docs.google.com", "github.com"];

export function domainPlaceholder(index: number): string {
  return DOMAIN_PLACEHOLDERS[Math.min(index, DOMAIN_PLACEHOLDERS.length - 1)];
}

export function canAddDomain(entries: readonly string[]): boolean {
  return entries.length < MAX_DOMAIN_ENTRIES;
}

export function addDomainEntry(entries: readonly string[]): string[] {
  return canAddDomain(entries) ? [...entries, ""] : [...entries];
}

export function isBlank(text: string): boolean {
  return text.trim() === "";
}

/** The monitor matches domains as typed, so only the empty inputs are dropped. */
export function handedOverTabs(entries: readonly string[]): string[] {
  return entries.filter((entry) => !isBlank(entry));
}

export interface ExampleLine {
  allowed: boolean;
  address: string;
}

export interface DomainExample {
  title: string;
  lines: ExampleLine[];
}

/** Shows what a containment match lets through, for the first entry worth showing. */
export function domainExample(entries: readonly string[]): DomainExample | null {
  const entry = entries.find((candidate) => !isBlank(candidate));
  if (entry === undefined) return null;
  return {
    title: `Example: ${entry} will allow:`,
    lines: [
      { allowed: true, address: `https://${entry}/any/path/here` },
      { allowed: true, address: `https://${entry}/app/12345` },
      { allowed: false, address: `https://othersite.com/${entry}` },
    ],
  };
}

export const INSTALLED_APP_CATEGORY_ICONS: Record<string, string> = {
  browser: "🌐",
  editor: "⌘",
  communication: "💬",
  design: "◆",
  productivity: "📝",
  office: "📄",
  media: "🎵",
  terminal: "▶",
};

const UNKNOWN_CATEGORY_ICON = "●";

export function categoryIcon(category: string | null | undefined): string {
  if (category && Object.hasOwn(INSTALLED_APP_CATEGORY_ICONS, category)) return INSTALLED_APP_CATEGORY_ICONS[category];
  return UNKNOWN_CATEGORY_ICON;
}

/** A chosen app's chip shows the icon of the scanned app of that name. */
export function chipIcon(apps: readonly InstalledApp[], name: string): string {
  return categoryIcon(apps.find((app) => app.name === name)?.category);
}

export const CONFIGURING_CHECKLIST: readonly { label: string; at: number }[] = [
  { label: "Scanning applications", at: 40 },
  { label: "Detecting browsers", at: 70 },
  { label: "Configuring interventions", at: 85 },
  { label: "Preparing blockers", at: 100 },
];

export const MODE_LINES: Record<SessionMode, string> = {
  Legend: "Full blocking enabled. No escape routes. Maximum focus.",
  Flow: "Delay gates active. Gentle redirection when distracted.",
  Zen: "Soft nudges only. Freedom to explore with awareness.",
};

export interface WizardModeLook {
  emoji: string;
  /** Text colour. */
  text: string;
  /** A bar's fill. */
  gradient: string;
  /** The mode button while chosen. */
  chosen: string;
  /** The spinner's rings. */
  ring: string;
}

export const WIZARD_MODE_LOOKS: Record<SessionMode, WizardModeLook> = {
  Zen: {
    emoji: "🧘",
    text: "text-emerald-400",
    gradient: "bg-emerald-500",
    chosen: "border-emerald-500 bg-emerald-500/15 text-emerald-300",
    ring: "border-t-emerald-400",
  },
  Flow: {
    emoji: "🌊",
    text: "text-sky-400",
    gradient: "bg-linear-to-r from-sky-500 to-cyan-400",
    chosen: "border-sky-500 bg-sky-500/15 text-sky-300",
    ring: "border-t-sky-400",
  },
  Legend: {
    emoji: "⚔️",
    text: "text-yellow-400",
    gradient: "bg-linear-to-r from-yellow-500 to-orange-500",
    chosen: "border-yellow-500 bg-yellow-500/15 text-yellow-300",
    ring: "border-t-yellow-400",
  },
};

export const WIZARD_MODES: readonly SessionMode[] = ["Zen", "Flow", "Legend"];

export const DURATION_LIMITS = { min: 5, max: 90, step: 5 } as const;
/** Minutes marked under the duration slider. */
export const DURATION_MARKS: readonly number[] = [5, 25, 45, 90];

/** What the wizard hands over; its first five keys are what a session starts from. */
export interface WizardResult {
  mode: SessionMode;
  durationMinutes: number;
  intention: string;
  sessionType: SessionType;
  whitelistedApps: string[];
  whitelistedTabs: string[];
  selectedParkingLotItems?: string[];
}

export interface WizardValues {
  mode: SessionMode;
  duration: number;
  intention: string;
  sessionType: SessionType;
  chosenApps: readonly string[];
  domainEntries: readonly string[];
  selectedItems: readonly string[];
}

export function wizardResult(values: WizardValues): WizardResult {
  const result: WizardResult = {
    mode: values.mode,
    durationMinutes: values.duration,
    intention: values.intention,
    sessionType: values.sessionType,
    whitelistedApps: [...values.chosenApps],
    whitelistedTabs: handedOverTabs(values.domainEntries),
  };
  if (values.sessionType === "parking-lot") result.selectedParkingLotItems = [...values.selectedItems];
  return result;
}
