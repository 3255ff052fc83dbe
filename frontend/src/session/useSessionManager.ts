// The session's record as a hook of the App's root: creates and stores the
// record at the start, collects the timeline, distractions and interventions
// while the session runs, and at the end stores the outcome and clears the
// recovery row. The lists and the session's clock live in refs, read and written
// synchronously, so events recorded in quick succession are all kept and the end
// sees the latest of them whichever closure calls it. The id, the start time and
// the final record outlive the end for the summary and reflection panels.
import { useCallback, useRef, useState } from "react";
import { backendApi } from "../api/backendApi";
import type {
  DistractionEvent,
  EndReason,
  InterventionEvent,
  SessionRecord,
  TimelineBlock,
  TimelineState,
} from "../api/types";
import {
  buildFinalRecord,
  buildInitialRecord,
  computeLongestStreak,
  initialTimeline,
  isoTime,
  sessionElapsedMinutes,
  sessionElapsedMs,
  withTimelineChange,
  type SessionClock,
  type SessionStartConfig,
} from "./sessionRecord";

export interface SessionManager {
  currentSession: SessionRecord | null;
  sessionId: string | null;
  isSessionActive: boolean;
  isSessionPaused: boolean;
  /** Unix milliseconds of the moment startSession ran. */
  sessionStartTime: number | null;
  /** With `reuseId`, starts again under an id already stored: the same row is updated. */
  startSession(config: SessionStartConfig, reuseId?: string): Promise<string>;
  pauseSession(): Promise<void>;
  resumeSession(): Promise<void>;
  endSession(reason: EndReason, subReason?: string): Promise<SessionRecord | null>;
  addTimelineBlock(state: TimelineState): void;
  setInFlowState(inFlow: boolean): void;
  recordDistraction(type: string): void;
  recordIntervention(type: string): void;
  getElapsedMinutes(): number;
  getLongestStreak(): number;
}

interface ManagerView {
  currentSession: SessionRecord | null;
  sessionId: string | null;
  isSessionActive: boolean;
  isSessionPaused: boolean;
  sessionStartTime: number | null;
}

const LOG = "[SessionManager]";

export function useSessionManager(): SessionManager {
  const [view, setView] = useState<ManagerView>({
    currentSession: null,
    sessionId: null,
    isSessionActive: false,
    isSessionPaused: false,
    sessionStartTime: null,
  });
  const viewRef = useRef(view);
  const clockRef = useRef<SessionClock | null>(null);
  const timelineRef = useRef<TimelineBlock[]>([]);
  const distractionsRef = useRef<DistractionEvent[]>([]);
  const interventionsRef = useRef<InterventionEvent[]>([]);
  const currentStateRef = useRef<TimelineState>("working");

  const update = useCallback((patch: Partial<ManagerView>) => {
    viewRef.current = { ...viewRef.current, ...patch };
    setView(viewRef.current);
  }, []);

  const startSession = useCallback(
    async (config: SessionStartConfig, reuseId?: string) => {
      // A failing generate_uuid rejects before anything changes.
      const id = reuseId ?? (await backendApi.generateUuid());
      const now = Date.now();
      const record = buildInitialRecord(id, isoTime(now), config);
      const clock: SessionClock = { startTime: now, offsetMs: (config.initialElapsedSeconds ?? 0) * 1000 };

      clockRef.current = clock;
      timelineRef.current = initialTimeline(sessionElapsedMinutes(clock, now));
      distractionsRef.current = [];
      interventionsRef.current = [];
      currentStateRef.current = "working";
      update({
        currentSession: record,
        sessionId: id,
        sessionStartTime: now,
        isSessionActive: true,
        isSessionPaused: false,
      });

      // A failing save rejects with the session already running in memory.
      await backendApi.saveSession(record);
      console.log(`${LOG} Session started:`, id);
      return id;
    },
    [update],
  );

  const pauseSession = useCallback(async () => {
    update({ isSessionPaused: true });
    console.log(`${LOG} Session paused`);
  }, [update]);

  const resumeSession = useCallback(async () => {
    update({ isSessionPaused: false });
    console.log(`${LOG} Session resumed`);
  }, [update]);

  const endSession = useCallback(
    async (reason: EndReason, subReason?: string) => {
      const { isSessionActive, currentSession, sessionId } = viewRef.current;
      const clock = clockRef.current;
      if (!isSessionActive || !currentSession || !clock) {
        console.warn(`${LOG} No active session to end`);
        return null;
      }
      const finalRecord = buildFinalRecord(
        currentSession,
        {
          timeline: timelineRef.current,
          distractions: distractionsRef.current,
          interventions: interventionsRef.current,
        },
        clock,
        Date.now(),
        reason,
        subReason ?? null,
      );

      // Either failure rejects and leaves the session running in memory.
      await backendApi.saveSession(finalRecord);
      await backendApi.clearRecoveryData();

      timelineRef.current = finalRecord.timelineBlocks;
      update({ currentSession: finalRecord, isSessionActive: false, isSessionPaused: false });
      console.log(
        `${LOG} Session ended:`,
        sessionId,
        finalRecord.actualDurationMinutes,
        finalRecord.victoryLevel,
        finalRecord.flowEfficiency,
      );
      return finalRecord;
    },
    [update],
  );

  const addTimelineBlock = useCallback((state: TimelineState) => {
    const clock = clockRef.current;
    if (!clock || state === currentStateRef.current) return;
    const minute = sessionElapsedMinutes(clock, Date.now());
    timelineRef.current = withTimelineChange(timelineRef.current, minute, state);
    currentStateRef.current = state;
    console.log(`${LOG} State changed to:`, state);
  }, []);

  const setInFlowState = useCallback(
    (inFlow: boolean) => addTimelineBlock(inFlow ? "flow" : "working"),
    [addTimelineBlock],
  );

  const recordDistraction = useCallback((type: string) => {
    const clock = clockRef.current;
    if (!clock) return;
    distractionsRef.current = [
      ...distractionsRef.current,
      { timestamp: sessionElapsedMs(clock, Date.now()), type },
    ];
    console.log(`${LOG} Distraction recorded:`, type);
  }, []);

  const recordIntervention = useCallback((type: string) => {
    const clock = clockRef.current;
    if (!clock) return;
    interventionsRef.current = [
      ...interventionsRef.current,
      { timestamp: sessionElapsedMs(clock, Date.now()), type },
    ];
    console.log(`${LOG} Intervention recorded:`, type);
  }, []);

  const getElapsedMinutes = useCallback(() => {
    const clock = clockRef.current;
    return clock ? sessionElapsedMinutes(clock, Date.now()) : 0;
  }, []);

  const getLongestStreak = useCallback(() => computeLongestStreak(timelineRef.current), []);

  return {
    ...view,
    startSession,
    pauseSession,
    resumeSession,
    endSession,
    addTimelineBlock,
    setInFlowState,
    recordDistraction,
    recordIntervention,
    getElapsedMinutes,
    getLongestStreak,
  };
}
