// The rules of a running session: scoring, the bandwidth score, the session's
// counters, its record and its clock.
export * from "./platform";
export * from "./categories";
export * from "./scoring";
export * from "./bandwidth";
export * from "./telemetryStats";
export * from "./sessionRecord";
export * from "./sessionTimer";
export { useBandwidthEngine, type BandwidthEngine, type BandwidthEngineInputs } from "./useBandwidthEngine";
export { useTelemetryStats, type TelemetryStatsCounter, type TelemetryStatsInputs } from "./useTelemetryStats";
export { useSessionManager, type SessionManager } from "./useSessionManager";
export { useSessionTimer, type SessionTimer, type SessionTimerInputs } from "./useSessionTimer";
