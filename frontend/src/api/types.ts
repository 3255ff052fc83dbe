// The records and enums the page exchanges with the back end, as they cross the
// command bridge. Keys are listed in the order the back end declares them; the
// builders in src/session write them in that order too. Optional values are
// null on the wire, never missing, unless a comment says otherwise.

export type SessionMode = "Zen" | "Flow" | "Legend";
export type TimelineState = "flow" | "working" | "distracted" | "reset";
export type VictoryLevel = "Minimum" | "Good" | "Legend" | "Missed";
export type EndReason = "mission_complete" | "stopping_early" | "pulled_away";

export interface TimelineBlock {
  /** Whole minutes since the session's start. */
  start: number;
  end: number;
  state: TimelineState;
}

export interface DistractionEvent {
  /** Milliseconds since the session's start. */
  timestamp: number;
  type: string;
}

export type InterventionEvent = DistractionEvent;

export interface WhitelistedApp {
  appName: string;
  purpose: string | null;
}

export interface WhitelistedTab {
  url: string;
  title: string;
  purpose: string | null;
}

export interface SessionRecord {
  sessionId: string;
  /** ISO 8601 in UTC with milliseconds and "Z". */
  startedAt: string;
  endedAt: string | null;
  plannedDurationMinutes: number;
  actualDurationMinutes: number | null;
  mode: SessionMode;
  intention: string | null;
  victoryLevel: VictoryLevel | null;
  flowEfficiency: number | null;
  longestStreakMinutes: number;
  distractionAttempts: number;
  interventionsUsed: number;
  endReason: EndReason | null;
  endSubReason: string | null;
  timelineBlocks: TimelineBlock[];
  distractionEvents: DistractionEvent[];
  interventionEvents: InterventionEvent[];
  whitelistedApps: WhitelistedApp[];
  whitelistedTabs: WhitelistedTab[];
}

export interface ReflectionObject {
  sessionId: string;
  whatWentWell: string;
  frictionNotes: string | null;
  closingEnergy: number;
  skipped: boolean;
  createdAt: string;
}

export interface RecoveryData {
  sessionId: string;
  startedAt: string;
  plannedDurationMinutes: number;
  mode: SessionMode;
  intention: string | null;
  elapsedSeconds: number;
  bandwidthAtPause: number | null;
  /** Plain application names. */
  whitelistedApps: string[];
  /** Plain domains. */
  whitelistedTabs: string[];
}

export interface CalibrationData {
  /** The workday date, "%Y-%m-%d"; a workday begins at 05:00 local time. */
  date: string;
  calibrationScore: number;
  sleepHours: number;
  sleepQuality: number;
  emotionalResidue: number;
  emotionalState: string;
  distractions: string[];
  /** Unix milliseconds; 0 is replaced by the save time. */
  timestamp: number;
}

export type ParkingLotStatus = "OPEN" | "COMPLETED" | "DELETED";
export type ItemStatus = "new" | "in-progress" | "done";
export type ItemCategory = "task" | "idea" | "reminder" | "distraction";
export type ItemAction = "next-session" | "keep" | "delete";

export interface ParkingLotItem {
  id: string;
  text: string;
  timestamp: number;
  status: ParkingLotStatus;
  itemStatus: ItemStatus | null;
  category: ItemCategory | null;
  tags: string[];
  action: ItemAction | null;
  sessionId: string | null;
  resolvedAt: string | null;
}

/** Present non-null fields replace the stored ones; absent or null keep them. */
export interface ParkingLotItemUpdate {
  text?: string | null;
  status?: ParkingLotStatus | null;
  itemStatus?: ItemStatus | null;
  category?: ItemCategory | null;
  tags?: string[] | null;
  action?: ItemAction | null;
  sessionId?: string | null;
  resolvedAt?: string | null;
}

export interface UserData {
  email: string | null;
  firstName: string | null;
  operatorName: string | null;
  defaultMode: string;
}

export interface Preset {
  id: string;
  name: string;
  icon: string;
  mode: SessionMode;
  durationMinutes: number;
  whitelistedApps: string[];
  whitelistedDomains: string[];
  useDefaultBlocklist: boolean;
  includeMentalPrep: boolean;
  isDefault: boolean;
  isLastSession: boolean;
  createdAt: number;
  updatedAt: number;
  lastUsedAt: number | null;
  usageCount: number;
}

export interface CreatePresetInput {
  name: string;
  icon: string;
  /** Free text; the back end parses it without regard to case. */
  mode: string;
  durationMinutes: number;
  whitelistedApps: string[];
  whitelistedDomains: string[];
  useDefaultBlocklist: boolean;
  includeMentalPrep: boolean;
}

export interface UpdatePresetInput {
  id: string;
  name?: string | null;
  icon?: string | null;
  mode?: string | null;
  durationMinutes?: number | null;
  whitelistedApps?: string[] | null;
  whitelistedDomains?: string[] | null;
  useDefaultBlocklist?: boolean | null;
  includeMentalPrep?: boolean | null;
}

export interface AllPresets {
  lastSession: Preset | null;
  userPresets: Preset[];
  defaultPresets: Preset[];
}

export interface QuickStartConfig {
  mode: SessionMode;
  durationMinutes: number;
  whitelistedApps: string[];
  whitelistedDomains: string[];
  blockedApps: string[];
  blockedDomains: string[];
}

export type InstalledAppCategory =
  | "browser"
  | "editor"
  | "communication"
  | "design"
  | "productivity"
  | "office"
  | "media"
  | "terminal";

export interface InstalledApp {
  name: string;
  identifier: string;
  path: string;
  category: InstalledAppCategory | null;
  isBrowser: boolean;
}

export interface UserBadge {
  id: string;
  badgeId: string;
  unlockedAt: number;
  sessionId: string | null;
  metadata: string | null;
}

export interface Streak {
  id: string;
  streakType: string;
  currentCount: number;
  longestCount: number;
  lastActivityDate: string | null;
  startedAt: number | null;
  updatedAt: number;
}

export interface BadgeProgress {
  badgeId: string;
  currentValue: number;
  targetValue: number;
  updatedAt: number;
}

export interface BadgeEvaluationResult {
  unlocked: UserBadge[];
  progressUpdates: BadgeProgress[];
  streakUpdates: Streak[];
}

export interface SessionStatsForBadges {
  sessionId: string;
  /** Free text here, not a SessionMode. */
  mode: string;
  durationMinutes: number;
  finalBandwidth: number;
  distractionCount: number;
  delayGatesShown: number;
  delayGatesReturned: number;
  blocksShown: number;
  extensionsSurvived: number;
  totalPenalties: number;
  totalBonuses: number;
  completed: boolean;
  quitEarly: boolean;
}

export type TelemetryEventType =
  | "app_switch"
  | "non_whitelisted_app"
  | "tab_switch"
  | "non_whitelisted_domain"
  | "return_to_whitelisted"
  | "session_start"
  | "session_end"
  | "intervention_triggered"
  | "intervention_dismissed";

export interface AppInfo {
  appName: string;
  /** On Windows and Linux the executable's full path. */
  bundleId: string | null;
  windowTitle: string | null;
  activeSince: number;
}

export interface BrowserTab {
  browser: string;
  url: string | null;
  title: string | null;
  domain: string | null;
}

export interface TelemetryEvent {
  id: string;
  sessionId: string;
  eventType: TelemetryEventType;
  timestamp: number;
  appInfo: AppInfo | null;
  browserTab: BrowserTab | null;
  metadata: string | null;
}

export interface SessionTelemetryStats {
  appSwitches: number;
  nonWhitelistedSwitches: number;
  tabSwitches: number;
  nonWhitelistedDomains: number;
  timeInWhitelisted: number;
  timeInNonWhitelisted: number;
  appUsage: Record<string, number>;
  domainVisits: Record<string, number>;
}

export type PermissionType = "accessibility" | "screen_recording" | "automation";
export type PermissionStatus = "granted" | "denied" | "unknown" | "not_required";

// The one record with an underscore key: each entry's "permission_type".
export interface PermissionEntry {
  permission_type: PermissionType;
  status: PermissionStatus;
  required: boolean;
  description: string;
}

export interface PermissionReport {
  platform: string;
  allGranted: boolean;
  permissions: PermissionEntry[];
  instructions: string | null;
}
