// Every backendApi method against a fake shell: the command name and the exact argument object.
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { installFakeBridge, removeFakeBridge, type FakeBridge } from "../test/fakeBridge";
import { backendApi as api } from "./backendApi";
import type { CalibrationData, SessionStatsForBadges, SessionTelemetryStats } from "./types";

let bridge: FakeBridge;
beforeEach(() => {
  bridge = installFakeBridge();
});
afterEach(removeFakeBridge);

const calibration = { date: "2025-01-31" } as CalibrationData;
const stats = { appSwitches: 1 } as SessionTelemetryStats;
const badgeStats = { sessionId: "s" } as SessionStatsForBadges;

// [what is called, the command the back end sees, the exact argument object]
const CALLS: [string, () => Promise<unknown>, string, Record<string, unknown>][] = [
  ["saveCalibration", () => api.saveCalibration(calibration), "save_calibration", { data: calibration }],
  ["loadCalibration", () => api.loadCalibration(), "load_calibration", {}],
  ["clearCalibration", () => api.clearCalibration(), "clear_calibration", {}],
  ["getSession", () => api.getSession("s1"), "get_session", { sessionId: "s1" }],
  ["getAllSessions without dates", () => api.getAllSessions(), "get_all_sessions", {}],
  ["getAllSessions with dates", () => api.getAllSessions("2025-01-01", "2025-01-31"), "get_all_sessions", { startDate: "2025-01-01", endDate: "2025-01-31" }],
  ["getAllSessions with a start only", () => api.getAllSessions("2025-01-01"), "get_all_sessions", { startDate: "2025-01-01" }],
  ["getReflection", () => api.getReflection("s1"), "get_reflection", { sessionId: "s1" }],
  ["getRecoveryData", () => api.getRecoveryData(), "get_recovery_data", {}],
  ["clearRecoveryData", () => api.clearRecoveryData(), "clear_recovery_data", {}],
  ["addParkingLotItem", () => api.addParkingLotItem("call mum"), "add_parking_lot_item", { text: "call mum" }],
  ["updateParkingLotItem", () => api.updateParkingLotItem("p1", { status: "COMPLETED" }), "update_parking_lot_item", { id: "p1", updates: { status: "COMPLETED" } }],
  ["getActiveParkingLotItems", () => api.getActiveParkingLotItems(), "get_active_parking_lot_items", {}],
  ["getNextSessionItems", () => api.getNextSessionItems(), "get_next_session_items", {}],
  ["deleteParkingLotItem", () => api.deleteParkingLotItem("p1"), "delete_parking_lot_item", { id: "p1" }],
  ["saveUser with every field", () => api.saveUser("a@b.c", "Ann", "Op", "Zen"), "save_user", { email: "a@b.c", firstName: "Ann", operatorName: "Op", defaultMode: "Zen" }],
  ["saveUser with a gap", () => api.saveUser(undefined, "Ann", null), "save_user", { firstName: "Ann", operatorName: null }],
  ["getUser", () => api.getUser(), "get_user", {}],
  ["getWorkdayDate", () => api.getWorkdayDate(), "get_workday_date", {}],
  ["generateUuid", () => api.generateUuid(), "generate_uuid", {}],
  ["resizeWindow", () => api.resizeWindow(320, 80), "resize_window", { width: 320, height: 80 }],
  ["getWindowSize", () => api.getWindowSize(), "get_window_size", {}],
  ["startDragging", () => api.startDragging(), "start_dragging", {}],
  ["setWindowPosition", () => api.setWindowPosition(10, 20), "set_window_position", { x: 10, y: 20 }],
  ["getWindowPosition", () => api.getWindowPosition(), "get_window_position", {}],
  ["setAlwaysOnTop", () => api.setAlwaysOnTop(true), "set_always_on_top", { onTop: true }],
  ["isAlwaysOnTop", () => api.isAlwaysOnTop(), "is_always_on_top", {}],
  ["resetAllData", () => api.resetAllData(), "reset_all_data", {}],
  ["startTelemetryMonitor without lists", () => api.startTelemetryMonitor("s1"), "start_telemetry_monitor", { sessionId: "s1", whitelistedApps: [], whitelistedDomains: [] }],
  ["startTelemetryMonitor with lists", () => api.startTelemetryMonitor("s1", ["code"], ["github.com"]), "start_telemetry_monitor", { sessionId: "s1", whitelistedApps: ["code"], whitelistedDomains: ["github.com"] }],
  ["stopTelemetryMonitor", () => api.stopTelemetryMonitor(), "stop_telemetry_monitor", {}],
  ["isTelemetryRunning", () => api.isTelemetryRunning(), "is_telemetry_running", {}],
  ["getTelemetryEvents", () => api.getTelemetryEvents("s1"), "get_telemetry_events", { sessionId: "s1" }],
  ["getTelemetryStats", () => api.getTelemetryStats("s1"), "get_telemetry_stats", { sessionId: "s1" }],
  ["saveTelemetryStats", () => api.saveTelemetryStats("s1", stats), "save_telemetry_stats", { sessionId: "s1", stats }],
  ["getSystemApps", () => api.getSystemApps(), "get_system_apps", {}],
  ["getSystemBrowsers", () => api.getSystemBrowsers(), "get_system_browsers", {}],
  ["focusApp", () => api.focusApp("Code"), "focus_app", { appName: "Code" }],
  ["minimizeApp", () => api.minimizeApp("Code"), "minimize_app", { appName: "Code" }],
  ["closeBrowserTab", () => api.closeBrowserTab("Chrome"), "close_browser_tab", { browserName: "Chrome" }],
  ["initBadges", () => api.initBadges(), "init_badges", {}],
  ["getBadges", () => api.getBadges(), "get_badges", {}],
  ["getRecentBadges", () => api.getRecentBadges(3), "get_recent_unlocked_badges", { limit: 3 }],
  ["checkBadgeUnlocked", () => api.checkBadgeUnlocked("first_session"), "check_badge_unlocked", { badgeId: "first_session" }],
  ["getStreaks", () => api.getStreaks(), "get_streaks", {}],
  ["getStreak", () => api.getStreak("daily"), "get_streak", { streakType: "daily" }],
  ["checkStreakAtRisk", () => api.checkStreakAtRisk(), "check_streak_at_risk", {}],
  ["getStat", () => api.getStat("total_sessions"), "get_stat", { key: "total_sessions" }],
  ["evaluateBadgesForSession", () => api.evaluateBadgesForSession(badgeStats), "evaluate_badges_for_session", { stats: badgeStats }],
  ["getBadgeCount", () => api.getBadgeCount(), "get_badge_count", {}],
  ["recordBadgeShare", () => api.recordBadgeShare(), "record_badge_share", {}],
  ["checkPermissions", () => api.checkPermissions(), "check_permissions", {}],
  ["areAllPermissionsGranted", () => api.areAllPermissionsGranted(), "are_all_permissions_granted", {}],
  ["openSystemPermissions", () => api.openSystemPermissions(), "open_system_permissions", {}],
  ["getCurrentPlatform", () => api.getCurrentPlatform(), "get_current_platform", {}],
  ["requestPermission", () => api.requestPermission("accessibility"), "request_permission", { permissionType: "accessibility" }],
  ["initPresets", () => api.initPresets(), "init_presets", {}],
  ["getAllPresets", () => api.getAllPresets(), "get_all_presets", {}],
  ["getPreset", () => api.getPreset("p"), "get_preset", { id: "p" }],
  ["createUserPreset", () => api.createUserPreset({ name: "Deep" } as never), "create_user_preset", { input: { name: "Deep" } }],
  ["updateUserPreset", () => api.updateUserPreset({ id: "u1", name: "Deeper" }), "update_user_preset", { input: { id: "u1", name: "Deeper" } }],
  ["deleteUserPreset", () => api.deleteUserPreset("u1"), "delete_user_preset", { id: "u1" }],
  ["saveAsLastSession", () => api.saveAsLastSession("Flow", 25, ["code"], ["github.com"], true, false), "save_as_last_session", { mode: "Flow", durationMinutes: 25, whitelistedApps: ["code"], whitelistedDomains: ["github.com"], useDefaultBlocklist: true, includeMentalPrep: false }],
  ["usePreset", () => api.usePreset("p"), "use_preset", { id: "p" }],
  ["getQuickStartConfig", () => api.getQuickStartConfig("Legend", 50), "get_quick_start_config", { mode: "Legend", durationMinutes: 50 }],
  ["getUserPresetCount", () => api.getUserPresetCount(), "get_user_preset_count", {}],
  ["getBlockedDomains", () => api.getBlockedDomains(), "get_blocked_domains", {}],
  ["getWhitelistedDomains", () => api.getWhitelistedDomains(), "get_whitelisted_domains", {}],
];

describe("backendApi", () => {
  it.each(CALLS)("%s sends its command with exactly these keys", async (_name, call, command, args) => {
    await call();
    expect(bridge.invoke).toHaveBeenCalledTimes(1);
    const [sentCommand, sentArgs] = bridge.invoke.mock.calls[0];
    expect(sentCommand).toBe(command);
    expect(sentArgs).toStrictEqual(args);
  });

  it("sends the session, reflection and recovery records under their keys", async () => {
    const session = { sessionId: "s1" } as never;
    const reflection = { sessionId: "s1", whatWentWell: "flow" } as never;
    const recovery = { sessionId: "s1", elapsedSeconds: 30 } as never;
    await api.saveSession(session);
    await api.saveReflection(reflection);
    await api.saveRecoveryData(recovery);
    expect(bridge.invoke.mock.calls).toEqual([
      ["save_session", { session }],
      ["save_reflection", { reflection }],
      ["save_recovery_data", { data: recovery }],
    ]);
  });

  it("resolves with the reply and rejects with the back end's text as a plain string", async () => {
    bridge.invoke.mockResolvedValueOnce("2025-01-31");
    await expect(api.getWorkdayDate()).resolves.toBe("2025-01-31");

    bridge.invoke.mockRejectedValueOnce("Failed to save session: disk I/O error");
    const rejection = await api.saveSession({} as never).catch((e: unknown) => e);
    expect(rejection).toBe("Failed to save session: disk I/O error");
    expect(rejection).not.toBeInstanceOf(Error);
  });
});
