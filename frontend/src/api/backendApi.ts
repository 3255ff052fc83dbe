// The page's only caller of application commands: one method per command, each
// naming the command and its argument keys and returning the bridge's promise
// untouched. A rejection is the back end's error text as a plain string; nothing
// here catches, retries or reshapes it.
import { invoke } from "../shell";
import type {
  AllPresets,
  BadgeEvaluationResult,
  CalibrationData,
  CreatePresetInput,
  InstalledApp,
  ParkingLotItem,
  ParkingLotItemUpdate,
  PermissionReport,
  Preset,
  QuickStartConfig,
  RecoveryData,
  ReflectionObject,
  SessionRecord,
  SessionStatsForBadges,
  SessionTelemetryStats,
  Streak,
  TelemetryEvent,
  UpdatePresetInput,
  UserBadge,
  UserData,
} from "./types";

// A parameter the caller left out must not reach the back end as a key at all
// (an explicit null still does: the back end reads both as "none").
function args(values: Record<string, unknown>): Record<string, unknown> {
  const sent: Record<string, unknown> = {};
  for (const [key, value] of Object.entries(values)) {
    if (value !== undefined) sent[key] = value;
  }
  return sent;
}

export const backendApi = {
  // Calibration, sessions, reflections, recovery
  saveCalibration: (data: CalibrationData) => invoke<null>("save_calibration", { data }),
  loadCalibration: () => invoke<CalibrationData | null>("load_calibration"),
  clearCalibration: () => invoke<null>("clear_calibration"),
  saveSession: (session: SessionRecord) => invoke<null>("save_session", { session }),
  getSession: (sessionId: string) => invoke<SessionRecord | null>("get_session", { sessionId }),
  getAllSessions: (startDate?: string | null, endDate?: string | null) =>
    invoke<SessionRecord[]>("get_all_sessions", args({ startDate, endDate })),
  saveReflection: (reflection: ReflectionObject) => invoke<null>("save_reflection", { reflection }),
  getReflection: (sessionId: string) =>
    invoke<ReflectionObject | null>("get_reflection", { sessionId }),
  saveRecoveryData: (data: RecoveryData) => invoke<null>("save_recovery_data", { data }),
  getRecoveryData: () => invoke<RecoveryData | null>("get_recovery_data"),
  clearRecoveryData: () => invoke<null>("clear_recovery_data"),

  // Parking lot
  addParkingLotItem: (text: string) => invoke<ParkingLotItem>("add_parking_lot_item", { text }),
  updateParkingLotItem: (id: string, updates: ParkingLotItemUpdate) =>
    invoke<null>("update_parking_lot_item", { id, updates }),
  getActiveParkingLotItems: () => invoke<ParkingLotItem[]>("get_active_parking_lot_items"),
  getNextSessionItems: () => invoke<ParkingLotItem[]>("get_next_session_items"),
  deleteParkingLotItem: (id: string) => invoke<null>("delete_parking_lot_item", { id }),

  // User and utilities
  saveUser: (
    email?: string | null,
    firstName?: string | null,
    operatorName?: string | null,
    defaultMode?: string | null,
  ) => invoke<null>("save_user", args({ email, firstName, operatorName, defaultMode })),
  getUser: () => invoke<UserData | null>("get_user"),
  getWorkdayDate: () => invoke<string>("get_workday_date"),
  generateUuid: () => invoke<string>("generate_uuid"),

  // Window
  resizeWindow: (width: number, height: number) =>
    invoke<null>("resize_window", { width, height }),
  getWindowSize: () => invoke<[number, number]>("get_window_size"),
  startDragging: () => invoke<null>("start_dragging"),
  setWindowPosition: (x: number, y: number) => invoke<null>("set_window_position", { x, y }),
  getWindowPosition: () => invoke<[number, number]>("get_window_position"),
  setAlwaysOnTop: (onTop: boolean) => invoke<null>("set_always_on_top", { onTop }),
  isAlwaysOnTop: () => invoke<boolean>("is_always_on_top"),
  resetAllData: () => invoke<null>("reset_all_data"),

  // Telemetry
  startTelemetryMonitor: (
    sessionId: string,
    whitelistedApps: string[] = [],
    whitelistedDomains: string[] = [],
  ) =>
    invoke<null>("start_telemetry_monitor", { sessionId, whitelistedApps, whitelistedDomains }),
  stopTelemetryMonitor: () => invoke<null>("stop_telemetry_monitor"),
  isTelemetryRunning: () => invoke<boolean>("is_telemetry_running"),
  getTelemetryEvents: (sessionId: string) =>
    invoke<TelemetryEvent[]>("get_telemetry_events", { sessionId }),
  getTelemetryStats: (sessionId: string) =>
    invoke<SessionTelemetryStats | null>("get_telemetry_stats", { sessionId }),
  saveTelemetryStats: (sessionId: string, stats: SessionTelemetryStats) =>
    invoke<null>("save_telemetry_stats", { sessionId, stats }),
  getSystemApps: () => invoke<InstalledApp[]>("get_system_apps"),
  getSystemBrowsers: () => invoke<InstalledApp[]>("get_system_browsers"),
  focusApp: (appName: string) => invoke<boolean>("focus_app", { appName }),
  minimizeApp: (appName: string) => invoke<boolean>("minimize_app", { appName }),
  closeBrowserTab: (browserName: string) => invoke<boolean>("close_browser_tab", { browserName }),

  // Badges and streaks
  initBadges: () => invoke<null>("init_badges"),
  getBadges: () => invoke<UserBadge[]>("get_badges"),
  getRecentBadges: (limit: number) => invoke<UserBadge[]>("get_recent_unlocked_badges", { limit }),
  checkBadgeUnlocked: (badgeId: string) => invoke<boolean>("check_badge_unlocked", { badgeId }),
  getStreaks: () => invoke<Streak[]>("get_streaks"),
  getStreak: (streakType: string) => invoke<Streak>("get_streak", { streakType }),
  checkStreakAtRisk: () => invoke<boolean>("check_streak_at_risk"),
  getStat: (key: string) => invoke<number>("get_stat", { key }),
  evaluateBadgesForSession: (stats: SessionStatsForBadges) =>
    invoke<BadgeEvaluationResult>("evaluate_badges_for_session", { stats }),
  getBadgeCount: () => invoke<number>("get_badge_count"),
  recordBadgeShare: () => invoke<number>("record_badge_share"),

  // Permissions and platform
  checkPermissions: () => invoke<PermissionReport>("check_permissions"),
  areAllPermissionsGranted: () => invoke<boolean>("are_all_permissions_granted"),
  openSystemPermissions: () => invoke<null>("open_system_permissions"),
  getCurrentPlatform: () => invoke<string>("get_current_platform"),
  requestPermission: (permissionType: string) =>
    invoke<null>("request_permission", { permissionType }),

  // Presets and quick start
  initPresets: () => invoke<null>("init_presets"),
  getAllPresets: () => invoke<AllPresets>("get_all_presets"),
  getPreset: (id: string) => invoke<Preset>("get_preset", { id }),
  createUserPreset: (input: CreatePresetInput) => invoke<Preset>("create_user_preset", { input }),
  updateUserPreset: (input: UpdatePresetInput) => invoke<Preset>("update_user_preset", { input }),
  deleteUserPreset: (id: string) => invoke<null>("delete_user_preset", { id }),
  saveAsLastSession: (
    mode: string,
    durationMinutes: number,
    whitelistedApps: string[],
    whitelistedDomains: string[],
    useDefaultBlocklist: boolean,
    includeMentalPrep: boolean,
  ) =>
    invoke<null>("save_as_last_session", {
      mode,
      durationMinutes,
      whitelistedApps,
      whitelistedDomains,
      useDefaultBlocklist,
      includeMentalPrep,
    }),
  usePreset: (id: string) => invoke<Preset>("use_preset", { id }),
  getQuickStartConfig: (mode: string, durationMinutes: number) =>
    invoke<QuickStartConfig>("get_quick_start_config", { mode, durationMinutes }),
  getUserPresetCount: () => invoke<number>("get_user_preset_count"),
  getBlockedDomains: () => invoke<string[]>("get_blocked_domains"),
  getWhitelistedDomains: () => invoke<string[]>("get_whitelisted_domains"),
};

export type BackendApi = typeof backendApi;
