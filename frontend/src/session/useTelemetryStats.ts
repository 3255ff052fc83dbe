// The session's counters as a hook of the App's root. It decides nothing: the
// App's handlers call the record operations, which count only while recording.
// Recording follows the App's isActive whenever it changes; activate/deactivate
// set it at once and hold until it changes again. At the end the stored part
// goes to save_telemetry_stats; failures are logged and swallowed.
import { useCallback, useEffect, useRef, useState } from "react";
import { backendApi } from "../api/backendApi";
import {
  emptyStats,
  flowMinutesSince,
  toStoredStats,
  withAppSwitch,
  withBonus,
  withDomainVisit,
  withFlowAchieved,
  withFlowLost,
  withIntervention,
  withPenalty,
  withResetRitual,
  withStoredStats,
  type LiveTelemetryStats,
} from "./telemetryStats";

export interface TelemetryStatsInputs {
  sessionId: string | null;
  /** The App's phase is "session" or "paused". */
  isActive: boolean;
}

export interface TelemetryStatsCounter {
  stats: LiveTelemetryStats;
  recordPenalty(points: number, category: string, label?: string): void;
  recordBonus(points: number, label?: string): void;
  recordIntervention(outcome: string): void;
  recordFlowAchieved(): void;
  recordFlowLost(): void;
  recordResetRitual(points: number): void;
  recordAppSwitch(appName: string, whitelisted: boolean): void;
  recordDomainVisit(domain: string, whitelisted: boolean): void;
  resetStats(): void;
  activate(): void;
  deactivate(): void;
  saveStats(): Promise<void>;
  loadStats(): Promise<void>;
}

const LOG = "[TelemetryStats]";
const withLabel = (label?: string) => (label ? ` - ${label}` : "");

export function useTelemetryStats({ sessionId, isActive }: TelemetryStatsInputs): TelemetryStatsCounter {
  const [stats, setStats] = useState<LiveTelemetryStats>(emptyStats);
  const statsRef = useRef(stats);
  const recordingRef = useRef(isActive);
  const lastAchievedAtRef = useRef<number | null>(null);
  const sessionIdRef = useRef(sessionId);

  // The flag follows isActive when it changes; activate/deactivate hold until
  // then, so the end's deactivate lasts while the App still shows the session.
  useEffect(() => {
    recordingRef.current = isActive;
  }, [isActive]);
  useEffect(() => {
    sessionIdRef.current = sessionId;
  });

  const commit = useCallback((next: LiveTelemetryStats) => {
    statsRef.current = next;
    setStats(next);
  }, []);

  // Runs `update` only while recording; each update builds on the latest record,
  // so several calls from one event all count.
  const record = useCallback(
    (update: (s: LiveTelemetryStats) => LiveTelemetryStats): boolean => {
      if (!recordingRef.current) return false;
      commit(update(statsRef.current));
      return true;
    },
    [commit],
  );

  const recordPenalty = useCallback(
    (points: number, category: string, label?: string) => {
      if (record((s) => withPenalty(s, points, category))) {
        console.log(`${LOG} Recorded penalty: ${Math.abs(points)} pts (${category})${withLabel(label)}`);
      }
    },
    [record],
  );

  const recordBonus = useCallback(
    (points: number, label?: string) => {
      if (record((s) => withBonus(s, points))) {
        console.log(`${LOG} Recorded bonus: +${points} pts${withLabel(label)}`);
      }
    },
    [record],
  );

  const recordIntervention = useCallback(
    (outcome: string) => {
      if (record((s) => withIntervention(s, outcome))) {
        console.log(`${LOG} Recorded intervention: ${outcome}`);
      }
    },
    [record],
  );

  const recordFlowAchieved = useCallback(() => {
    if (!recordingRef.current) return;
    lastAchievedAtRef.current = Date.now();
    record(withFlowAchieved);
    console.log(`${LOG} Flow achieved`);
  }, [record]);

  const recordFlowLost = useCallback(() => {
    if (!recordingRef.current) return;
    const minutes = flowMinutesSince(lastAchievedAtRef.current, Date.now());
    lastAchievedAtRef.current = null;
    record((s) => withFlowLost(s, minutes));
    console.log(`${LOG} Flow lost (${minutes} min in flow)`);
  }, [record]);

  const recordResetRitual = useCallback(
    (points: number) => {
      if (record((s) => withResetRitual(s, points))) {
        console.log(`${LOG} Reset ritual completed: +${points} pts`);
      }
    },
    [record],
  );

  const recordAppSwitch = useCallback(
    (appName: string, whitelisted: boolean) => {
      record((s) => withAppSwitch(s, appName, whitelisted));
    },
    [record],
  );

  const recordDomainVisit = useCallback(
    (domain: string, whitelisted: boolean) => {
      record((s) => withDomainVisit(s, domain, whitelisted));
    },
    [record],
  );

  const resetStats = useCallback(() => {
    commit(emptyStats());
    lastAchievedAtRef.current = null;
    console.log(`${LOG} Stats reset`);
  }, [commit]);

  const activate = useCallback(() => {
    recordingRef.current = true;
    console.log(`${LOG} Manually activated`);
  }, []);

  const deactivate = useCallback(() => {
    recordingRef.current = false;
    console.log(`${LOG} Manually deactivated`);
  }, []);

  const saveStats = useCallback(async () => {
    const id = sessionIdRef.current;
    if (!id) {
      console.warn(`${LOG} Cannot save: no session ID`);
      return;
    }
    try {
      await backendApi.saveTelemetryStats(id, toStoredStats(statsRef.current));
      console.log(`${LOG} Stats saved to database`);
    } catch (error) {
      console.error(`${LOG} Failed to save stats:`, error);
    }
  }, []);

  const loadStats = useCallback(async () => {
    const id = sessionIdRef.current;
    if (!id) return;
    try {
      const stored = await backendApi.getTelemetryStats(id);
      if (!stored) return;
      commit(withStoredStats(statsRef.current, stored));
      console.log(`${LOG} Stats loaded from database`);
    } catch (error) {
      console.error(`${LOG} Failed to load stats:`, error);
    }
  }, [commit]);

  return {
    stats,
    recordPenalty,
    recordBonus,
    recordIntervention,
    recordFlowAchieved,
    recordFlowLost,
    recordResetRitual,
    recordAppSwitch,
    recordDomainVisit,
    resetStats,
    activate,
    deactivate,
    saveStats,
    loadStats,
  };
}
