// The user's unlocked badges and streaks, held by the application shell for the
// life of the window: loaded once on mount and again after each evaluation.
import { useCallback, useEffect, useMemo, useState } from "react";
import { backendApi } from "../api/backendApi";
import type {
  BadgeEvaluationResult,
  SessionStatsForBadges,
  Streak,
  UserBadge,
} from "../api/types";
import { BADGE_DEFINITIONS, getBadgeDefinition, type BadgeDefinition } from "./definitions";

export interface UnlockedBadge extends UserBadge {
  definition: BadgeDefinition;
}

const LOG = "[useBadges]";

// Command rejections are plain strings and stay in the console; only a thrown
// Error carries a message worth keeping.
function messageOf(failure: unknown, fallback: string): string {
  return failure instanceof Error ? failure.message : fallback;
}

// A stored badge the table no longer knows is left out rather than shown blank.
function withDefinitions(stored: UserBadge[]): UnlockedBadge[] {
  return stored.flatMap((badge) => {
    const definition = getBadgeDefinition(badge.badgeId);
    return definition ? [{ ...badge, definition }] : [];
  });
}

export function useBadges() {
  const [badges, setBadges] = useState<UnlockedBadge[]>([]);
  const [streaks, setStreaks] = useState<Streak[]>([]);
  const [isLoading, setIsLoading] = useState(true);
  const [error, setError] = useState<string | null>(null);

  const refreshBadges = useCallback(async () => {
    try {
      setBadges(withDefinitions(await backendApi.getBadges()));
    } catch (failure) {
      console.error(`${LOG} Failed to load badges:`, failure);
      setError(messageOf(failure, "Failed to load badges"));
    }
  }, []);

  const refreshStreaks = useCallback(async () => {
    try {
      setStreaks(await backendApi.getStreaks());
    } catch (failure) {
      console.error(`${LOG} Failed to load streaks:`, failure);
      setError(messageOf(failure, "Failed to load streaks"));
    }
  }, []);

  useEffect(() => {
    const load = async () => {
      setIsLoading(true);
      try {
        await backendApi.initBadges();
        await Promise.all([refreshBadges(), refreshStreaks()]);
      } catch (failure) {
        console.error(`${LOG} Init failed:`, failure);
        setError(messageOf(failure, "Failed to initialize badges"));
      } finally {
        setIsLoading(false);
      }
    };
    void load();
  }, [refreshBadges, refreshStreaks]);

  // A failed evaluation goes to the caller as it came and refreshes nothing.
  const evaluateSession = useCallback(
    async (stats: SessionStatsForBadges): Promise<BadgeEvaluationResult> => {
      let result: BadgeEvaluationResult;
      try {
        result = await backendApi.evaluateBadgesForSession(stats);
      } catch (failure) {
        console.error(`${LOG} Evaluation failed:`, failure);
        throw failure;
      }
      await Promise.all([refreshBadges(), refreshStreaks()]);
      return result;
    },
    [refreshBadges, refreshStreaks],
  );

  const isStreakAtRisk = useCallback(async (): Promise<boolean> => {
    try {
      return await backendApi.checkStreakAtRisk();
    } catch (failure) {
      console.error(`${LOG} Streak check failed:`, failure);
      return false;
    }
  }, []);

  const isBadgeUnlocked = useCallback(
    (badgeId: string) => badges.some((badge) => badge.badgeId === badgeId),
    [badges],
  );

  const dailyStreak = useMemo(
    () => streaks.find((streak) => streak.streakType === "daily") ?? null,
    [streaks],
  );
  const longestStreak = useMemo(
    () => streaks.reduce((longest, streak) => Math.max(longest, streak.longestCount), 0),
    [streaks],
  );

  return {
    badges,
    streaks,
    isLoading,
    error,
    totalBadges: BADGE_DEFINITIONS.length,
    unlockedCount: badges.length,
    dailyStreak,
    longestStreak,
    refreshBadges,
    refreshStreaks,
    evaluateSession,
    isStreakAtRisk,
    getBadgeDefinition,
    isBadgeUnlocked,
  };
}
