// Quick Start's choices and its one start: the back end's default configuration
// for the chosen mode and length, kept as the last session before it is handed on.
import { useCallback, useRef, useState } from "react";
import { backendApi } from "../../api/backendApi";
import type { QuickStartConfig, SessionMode } from "../../api/types";
import { MODE_DISPLAY } from "../../components/mode/modes";
import { INITIAL_DURATION, clampDuration } from "./quickStart";

const NO_MODE_TEXT = "Please select a mode";
const START_FAILED_TEXT = "Failed to start session";
const GREY_TEXT = "text-zinc-400";
const GREY_BG = "bg-zinc-700";

export function useQuickStart() {
  const [selectedMode, setSelectedMode] = useState<SessionMode | null>(null);
  const [duration, setStoredDuration] = useState(INITIAL_DURATION);
  const [isLoading, setIsLoading] = useState(false);
  const [error, setError] = useState<string | null>(null);
  // Set in the same call that starts, so a second click or Enter before the
  // next render cannot start a second time.
  const starting = useRef(false);

  const setMode = useCallback((mode: SessionMode) => {
    setSelectedMode(mode);
    setError(null);
    console.log("[useQuickStart] Mode selected:", mode);
  }, []);

  const setDuration = useCallback((minutes: number) => {
    const stored = clampDuration(minutes);
    setStoredDuration(stored);
    setError(null);
    console.log("[useQuickStart] Duration set:", stored);
  }, []);

  const clearError = useCallback(() => setError(null), []);

  const startSession = useCallback(async (): Promise<QuickStartConfig | null> => {
    if (starting.current) return null;
    if (!selectedMode) {
      setError(NO_MODE_TEXT);
      return null;
    }
    const mode = selectedMode;
    starting.current = true;
    setIsLoading(true);
    setError(null);
    console.log("[useQuickStart] Starting session...", { mode, duration });
    try {
      const config = await backendApi.getQuickStartConfig(mode, duration);
      console.log("[useQuickStart] Got config:", {
        whitelistedApps: config.whitelistedApps.length,
        blockedDomains: config.blockedDomains.length,
      });
      await backendApi.saveAsLastSession(
        mode,
        duration,
        config.whitelistedApps,
        config.whitelistedDomains,
        true,
        false,
      );
      console.log("[useQuickStart] Saved as Last Session");
      return config;
    } catch (rejection) {
      console.error("[useQuickStart] Failed to start session:", rejection);
      setError(rejection instanceof Error ? rejection.message : START_FAILED_TEXT);
      return null;
    } finally {
      starting.current = false;
      setIsLoading(false);
    }
  }, [selectedMode, duration]);

  const canStart = selectedMode !== null && duration > 0 && !isLoading;
  const look = selectedMode ? MODE_DISPLAY[selectedMode] : null;

  return {
    selectedMode,
    duration,
    isLoading,
    error,
    canStart,
    buttonColor: look?.color ?? GREY_TEXT,
    buttonBgColor: look?.buttonBg ?? GREY_BG,
    setMode,
    setDuration,
    startSession,
    clearError,
  };
}
