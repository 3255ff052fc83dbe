// One focus session, start to end, as a hook of the App's root: composes the
// session record, the bandwidth engine, the clock, the counters and the badges,
// starts sessions by every path and resumes interrupted ones, routes the
// monitor's events through the pure decisions of telemetryHandlers.ts, answers
// the engine's and the clock's events, and runs the two ways out. It decides
// nothing about what is shown: it reads the App's flow and reports events to it.
//
// The offense counter, the last whitelisted app, the listener remover and the
// start/end marks live in refs: the handlers of one session are registered once
// and two events delivered back to back must see each other's changes.
//
// Once a session's end has begun, its telemetry and engine events change
// nothing: the end closes what they opened, and an event that arrives later (a
// monitor that refused to stop, an engine event already queued) must not open
// it again over the summary or the idle HUD.
import { useCallback, useEffect, useLayoutEffect, useRef, useState } from "react";
import { backendApi } from "../api/backendApi";
import { registerTelemetryListeners, type TelemetryHandlers } from "../api/telemetryListeners";
import type { EndReason, RecoveryData, SessionMode, SessionRecord } from "../api/types";
import { getBadgeDefinition, type BadgeDefinition } from "../badges/definitions";
import { useBadges } from "../badges/useBadges";
import { badgeTelemetryPart, buildBadgeSessionStats, endReasonFlags } from "./badgeStats";
import { carryOverParkedThoughts } from "./parkedThoughts";
import { loadTodaysCalibration, type SendFlowEvent, type SessionFlowView } from "./sessionFlow";
import { resumeConfigFor, startPlanFor, type StartPath, type StartSources } from "./startPaths";
import { runTelemetryEffects } from "./telemetryEffects";
import {
  RESUMED_SESSION_HANDLERS,
  STARTED_SESSION_HANDLERS,
  type TelemetryDecision,
  type TelemetryEffect,
} from "./telemetryHandlers";
import { useBandwidthEngine } from "./useBandwidthEngine";
import { useSessionManager } from "./useSessionManager";
import { useSessionTimer } from "./useSessionTimer";
import { useTelemetryStats } from "./useTelemetryStats";

export interface FocusSessionInputs {
  flow: SessionFlowView;
  send: SendFlowEvent;
}

const DEFAULT_BANDWIDTH = 75;
const FLOW_EXTENSION_MINUTES = 5;
export const CELEBRATION_MS = 8000;

type EndMark = "none" | "ending" | "ended";
type Remover = () => Promise<void>;

export function useFocusSession({ flow, send }: FocusSessionInputs) {
  const manager = useSessionManager();
  const [sessionApps, setSessionApps] = useState<string[]>([]);
  const [sessionDomains, setSessionDomains] = useState<string[]>([]);
  const [initialElapsedSeconds, setInitialElapsedSeconds] = useState(0);
  const session = manager.currentSession;
  const mode: SessionMode = session?.mode ?? "Flow";

  const offensesRef = useRef(0);
  const lastWhitelistedAppRef = useRef<string | null>(null);
  const removerRef = useRef<Remover | null>(null);
  const startingRef = useRef(false);
  const endMarkRef = useRef<EndMark>("none");
  /** The session whose telemetry handlers may act while the end mark is "none". */
  const liveIdRef = useRef<string | null>(null);
  /** Legend extensions this session received: one per offense that added its minutes. */
  const legendExtensionsRef = useRef(0);
  /** A resume whose session is stored but whose snapshot was not cleared: `from` names the snapshot. */
  const storedResumeRef = useRef<{ from: string; id: string } | null>(null);
  const celebrationTimer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);

  // The engine and the clock raise their events as tasks of their own and a
  // monitor that refused to stop keeps reporting, so any of them can arrive
  // after the end began.
  // Telemetry handlers name their session, so a handler left registered never
  // acts on the next one.
  const eventsCount = (sessionId?: string) =>
    endMarkRef.current === "none" && (sessionId === undefined || liveIdRef.current === sessionId);

  // The hooks' callbacks run later, as their own tasks: they go to `events`,
  // whose answers reach everything through `latest`, the latest render's values.
  const engine = useBandwidthEngine({
    initialBandwidth: flow.calibration?.calibrationScore ?? DEFAULT_BANDWIDTH,
    isSessionActive: flow.isRunning,
    isPaused: flow.isPaused,
    mode,
    onFrictionTrigger: () => events.current.onPrompt("friction"),
    onFocusSlippingTrigger: () => events.current.onPrompt("focus-slipping"),
    onFlowAchieved: () => events.current.onFlowAchieved(),
    onFlowLost: () => events.current.onFlowLost(),
  });
  const timer = useSessionTimer({
    isActive: flow.isRunning && !flow.isEnding,
    isPaused: flow.isPaused && !flow.isEnding,
    plannedDurationMinutes: session?.plannedDurationMinutes ?? 0,
    sessionId: manager.sessionId ?? "",
    sessionStartedAt: session?.startedAt ?? "",
    mode,
    intention: session?.intention ?? null,
    currentBandwidth: engine.current,
    whitelistedApps: sessionApps,
    whitelistedTabs: sessionDomains,
    initialElapsedSeconds,
    onTimeUp: () => events.current.onTimeUp(),
    onOvertime: () => events.current.onOvertime(),
  });
  const stats = useTelemetryStats({ sessionId: manager.sessionId, isActive: flow.isRunning || flow.isPaused });
  const badges = useBadges();

  const current = { manager, engine, timer, stats, badges, flow, send };
  const latest = useRef(current);
  useLayoutEffect(() => {
    latest.current = current;
  });

  // --- telemetry ---------------------------------------------------------

  const apply = useCallback((effects: TelemetryEffect[]) => {
    const { manager, engine, stats, send } = latest.current;
    runTelemetryEffects(effects, { manager, engine, stats, send, offenses: offensesRef, lastWhitelistedApp: lastWhitelistedAppRef });
  }, []);

  const handlersFor = useCallback(
    (id: string, table: Record<string, TelemetryDecision>, mode: SessionMode, apps: string[], domains: string[]) => {
      const handlers: TelemetryHandlers = {};
      for (const [key, decide] of Object.entries(table)) {
        handlers[key as keyof TelemetryHandlers] = (event) => {
          if (!eventsCount(id)) return;
          apply(decide(event, { mode, apps, domains, offenses: offensesRef.current, now: Date.now() }));
        };
      }
      return handlers;
    },
    [apply],
  );

  // Listeners first, so no event of the new session is missed; a failure leaves
  // the session running without the monitor.
  const setUpTelemetry = useCallback(
    async (id: string, handlers: TelemetryHandlers, apps: string[], domains: string[], fresh: boolean) => {
      try {
        console.log("[Telemetry] About to start monitor...");
        latest.current.stats.activate();
        if (fresh) offensesRef.current = 0;
        console.log("[Telemetry] Setting up listeners first...");
        removerRef.current = await registerTelemetryListeners(handlers);
        console.log("[Telemetry] ✅ Listeners set up");
        await backendApi.startTelemetryMonitor(id, apps, domains);
        console.log("[Telemetry] ✅ Monitor started for session:", id);
      } catch (error) {
        console.error("[Telemetry] Failed to start monitor:", error);
      }
    },
    [],
  );

  // Stops the monitor before the listeners go, so no event of this session can
  // reach the handlers of the next; a failed stop keeps them for the next start.
  const stopTelemetry = useCallback(async (stoppedText: string) => {
    latest.current.stats.deactivate();
    try {
      await backendApi.stopTelemetryMonitor();
      await removerRef.current?.();
      removerRef.current = null;
      console.log(stoppedText);
    } catch (error) {
      console.error("[Telemetry] Failed to stop monitor:", error);
    }
  }, []);

  // --- starting ----------------------------------------------------------

  // Only one start at a time: a second while one waits for its record is ignored.
  const beginStart = () => {
    if (startingRef.current) return false;
    startingRef.current = true;
    return true;
  };

  // From here the session's events count and its own figures start from nothing.
  const sessionBegun = (id: string) => {
    liveIdRef.current = id;
    endMarkRef.current = "none";
    legendExtensionsRef.current = 0;
  };

  const startSession = useCallback(
    async <P extends StartPath>(path: P, source: StartSources[P]) => {
      if (!beginStart()) return;
      const plan = startPlanFor(path, source);
      let id: string;
      try {
        id = await latest.current.manager.startSession(plan.config);
      } catch (error) {
        console.error(plan.failureText, error);
        return;
      } finally {
        startingRef.current = false;
      }
      storedResumeRef.current = null;
      sessionBegun(id);
      const { engine, stats, send } = latest.current;
      engine.resetEngine();
      stats.resetStats();
      send({ type: "sessionStarted" });
      setSessionApps(plan.config.whitelistedApps);
      setSessionDomains(plan.domains);
      setInitialElapsedSeconds(0);
      console.log(plan.startedText, id);
      if (plan.presetName !== undefined) console.log("[App] Preset:", plan.presetName);
      console.log("[App] Whitelisted apps:", plan.config.whitelistedApps);
      console.log(plan.domainsText, plan.domains);
      const handlers = handlersFor(id, STARTED_SESSION_HANDLERS, plan.config.mode, plan.config.whitelistedApps, plan.domains);
      await setUpTelemetry(id, handlers, plan.config.whitelistedApps, plan.domains, true);
    },
    [handlersFor, setUpTelemetry],
  );

  // A retry after a refused clear starts again under the id the first attempt
  // stored, so the snapshot never yields a second session; its record is stored
  // again, because the session's clock starts at the attempt that succeeds (the
  // minutes on the recovery dialog are no session time).
  const resume = useCallback(async () => {
    const record: RecoveryData | null = latest.current.flow.recovery;
    if (!record || !beginStart()) return;
    const config = resumeConfigFor(record);
    console.log("[Recovery] Resuming session from:", record, record.elapsedSeconds, config.whitelistedApps, config.whitelistedTabs);
    try {
      const stored = storedResumeRef.current;
      const reuseId = stored?.from === record.sessionId ? stored.id : undefined;
      const id = await latest.current.manager.startSession(config, reuseId);
      storedResumeRef.current = { from: record.sessionId, id };
      sessionBegun(id);
      setSessionApps(config.whitelistedApps);
      setSessionDomains(config.whitelistedTabs);
      setInitialElapsedSeconds(record.elapsedSeconds);
      const { engine, stats } = latest.current;
      if (record.bandwidthAtPause !== null && record.bandwidthAtPause !== undefined) {
        engine.restoreBandwidth(record.bandwidthAtPause);
        console.log("[Recovery] Restored bandwidth to:", record.bandwidthAtPause);
      }
      stats.resetStats();
      await backendApi.clearRecoveryData();
      storedResumeRef.current = null;
      latest.current.send({ type: "sessionStarted" });
      void loadTodaysCalibration(latest.current.send);
      void carryOverParkedThoughts(record.sessionId, id);
      const handlers = handlersFor(id, RESUMED_SESSION_HANDLERS, config.mode, config.whitelistedApps, config.whitelistedTabs);
      await setUpTelemetry(id, handlers, config.whitelistedApps, config.whitelistedTabs, false);
      console.log("[Recovery] ✅ Telemetry monitoring restarted");
      console.log("[Recovery] ✅ Session resumed from", Math.floor(record.elapsedSeconds / 60), "minutes");
    } catch (error) {
      console.error("[Recovery] Failed to resume session:", error);
    } finally {
      startingRef.current = false;
    }
  }, [handlersFor, setUpTelemetry]);

  // --- ending ------------------------------------------------------------

  // The end of the session that is running, once: while an end is under way or
  // after one has finished, nothing more happens until the next start.
  const beginEnd = () => {
    if (!latest.current.manager.isSessionActive || endMarkRef.current !== "none") return false;
    endMarkRef.current = "ending";
    clearTimeout(celebrationTimer.current);
    latest.current.send({ type: "endingStarted" });
    return true;
  };

  // A failed store leaves the session running, without its monitor, to be ended
  // again: its counters record again as they did before the end began.
  const endRecord = async (reason: EndReason, subReason?: string) => {
    try {
      return { record: await latest.current.manager.endSession(reason, subReason) };
    } catch (error) {
      console.error("[App] Failed to end session:", error);
      endMarkRef.current = "none";
      latest.current.stats.activate();
      latest.current.send({ type: "endFailed" });
      return null;
    }
  };

  // The final record comes from the end itself: the manager's rendered copy
  // still holds the record as it was at the start.
  const evaluateBadges = async (reason: EndReason, record: SessionRecord) => {
    const { manager, engine, badges, stats: counter, send } = latest.current;
    const flags = endReasonFlags(reason);
    console.log("[Badges] Session end reason:", reason, flags.completed, flags.quitEarly);
    const stats = buildBadgeSessionStats(
      {
        sessionId: manager.sessionId ?? `session_${Date.now()}`,
        mode: record.mode,
        durationMinutes: record.actualDurationMinutes ?? 0,
        finalBandwidth: engine.current,
        ...flags,
      },
      badgeTelemetryPart(counter.stats, { legendExtensions: legendExtensionsRef.current, completed: flags.completed }),
    );
    console.log("[Badges] Evaluating session with stats:", JSON.stringify(stats, null, 2));
    const result = await badges.evaluateSession(stats);
    const ids = result.unlocked.map((badge) => badge.badgeId);
    console.log("[Badges] Evaluation result:", ids.length, ids, result.streakUpdates.length);
    if (ids.length > 0) {
      const unlocked = ids.map(getBadgeDefinition).filter((d): d is BadgeDefinition => d !== undefined);
      send({ type: "badgesUnlocked", badges: unlocked });
    } else {
      console.log("[Badges] No badges unlocked this session");
    }
    if (result.streakUpdates.length > 0) console.log("[Badges] Streak updates:", result.streakUpdates);
  };

  const endSequence = useCallback(async (reason: EndReason, subReason?: string) => {
    if (!beginEnd()) return;
    console.log("[App] Ending session directly:", reason, subReason);
    await stopTelemetry("[Telemetry] Monitor stopped");
    await latest.current.stats.saveStats();
    console.log("[Telemetry] Stats saved");
    const ended = await endRecord(reason, subReason);
    if (!ended) return;
    if (ended.record) {
      const { victoryLevel, flowEfficiency, actualDurationMinutes } = ended.record;
      console.log("[App] Session ended:", victoryLevel, flowEfficiency, actualDurationMinutes, reason, subReason);
      try {
        await evaluateBadges(reason, ended.record);
      } catch (error) {
        console.error("[Badges] Evaluation failed:", error);
      }
      // The session may have saved the daily streak: the HUD should not wait
      // for the next poll to stop saying it is at risk.
      const { badges, send } = latest.current;
      send({ type: "streakAtRisk", atRisk: await badges.isStreakAtRisk() });
    }
    endMarkRef.current = "ended";
    latest.current.send({ type: "sessionEnded" });
  }, [stopTelemetry]);

  const handleEndSessionConfirm = useCallback(
    async (reason: EndReason, subReason?: string) => {
      console.log("🚀 [EndSession] handleEndSessionConfirm called!", reason, subReason);
      latest.current.send({ type: "endDialogClosed" });
      await endSequence(reason, subReason);
    },
    [endSequence],
  );

  const quickExit = useCallback(async () => {
    latest.current.send({ type: "endDialogClosed" });
    if (!beginEnd()) return;
    await stopTelemetry("[Telemetry] Monitor stopped (quick exit)");
    if (!(await endRecord("stopping_early", "Quick exit"))) return;
    endMarkRef.current = "ended";
    latest.current.send({ type: "quickExited" });
  }, [stopTelemetry]);

  // --- the engine's and the clock's events -------------------------------

  const events = useRef({
    onPrompt(prompt: "friction" | "focus-slipping") {
      if (!eventsCount()) return;
      console.log(prompt === "friction" ? "[App] Friction trigger!" : "[App] Focus slipping trigger!");
      latest.current.send({ type: "promptOpened", prompt });
    },
    onFlowAchieved() {
      if (!eventsCount()) return;
      const { manager, stats, timer, send } = latest.current;
      console.log("[App] 🎉 Flow achieved!");
      send({ type: "celebrationOpened" });
      manager.setInFlowState(true);
      stats.recordFlowAchieved();
      timer.extendSession(FLOW_EXTENSION_MINUTES);
      clearTimeout(celebrationTimer.current);
      celebrationTimer.current = setTimeout(() => latest.current.send({ type: "celebrationClosed" }), CELEBRATION_MS);
    },
    onFlowLost() {
      if (!eventsCount()) return;
      console.log("[App] Flow lost");
      latest.current.manager.setInFlowState(false);
      latest.current.stats.recordFlowLost();
    },
    onTimeUp() {
      console.log("[App] Time is up! Session completed naturally. Going directly to post-session flow.");
      void endSequence("mission_complete", "Perfect timing");
    },
    onOvertime() {
      if (!eventsCount()) return;
      console.log("[App] Session is 5 minutes overtime!");
      latest.current.send({ type: "overtime" });
    },
  });
  useEffect(() => () => clearTimeout(celebrationTimer.current), []);

  // A Legend block screen's extension: the clock runs longer and the session
  // counts it for the badges (the flow celebration's minutes are no extension).
  const extendForLegend = useCallback((minutes: number) => {
    if (minutes <= 0) return;
    latest.current.timer.extendSession(minutes);
    legendExtensionsRef.current += 1;
    console.log(`[Legend] Session extended by ${minutes} minutes`);
  }, []);

  // --- pause and resume ---------------------------------------------------

  const pause = useCallback(async () => {
    await latest.current.manager.pauseSession();
    latest.current.send({ type: "paused" });
  }, []);

  const resumeFromPause = useCallback(async () => {
    await latest.current.manager.resumeSession();
    latest.current.send({ type: "resumed" });
  }, []);

  return {
    manager,
    engine,
    timer,
    stats,
    badges,
    mode,
    sessionApps,
    sessionDomains,
    startSession,
    resume,
    pause,
    resumeFromPause,
    handleEndSessionConfirm,
    quickExit,
    extendForLegend,
    lastWhitelistedApp: () => lastWhitelistedAppRef.current,
    /** From the moment an end begins until the next start; a failed end clears it. */
    endHasBegun: () => endMarkRef.current !== "none",
  };
}

export type FocusSession = ReturnType<typeof useFocusSession>;
