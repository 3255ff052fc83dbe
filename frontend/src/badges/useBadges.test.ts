// The badge hook over a fake bridge: what it loads and when, what it keeps when a
// command fails, and what it derives from the streak rows.
import { act, cleanup, renderHook, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { backendApi } from "../api/backendApi";
import type { BadgeEvaluationResult, SessionStatsForBadges, Streak, UserBadge } from "../api/types";
import { installFakeBridge, removeFakeBridge, type FakeBridge, type Replies } from "../test/fakeBridge";
import { useBadges } from "./useBadges";

function stored(badgeId: string, unlockedAt = 1): UserBadge {
  return { id: `row-${badgeId}`, badgeId, unlockedAt, sessionId: null, metadata: null };
}

function streak(streakType: string, currentCount: number, longestCount: number): Streak {
  return {
    id: `streak-${streakType}-${currentCount}`,
    streakType,
    currentCount,
    longestCount,
    lastActivityDate: "2025-01-01",
    startedAt: 1,
    updatedAt: 2,
  };
}

const stats = { sessionId: "s-1", mode: "Legend", finalBandwidth: 80 } as SessionStatsForBadges;

let fake: FakeBridge;
let replies: Replies;
let errors: ReturnType<typeof vi.spyOn>;

const commands = () => fake.invoke.mock.calls.map(([cmd]) => cmd);
const resolved = (value: unknown) => () => Promise.resolve(value);
const rejected = (reason: unknown) => () => Promise.reject(reason);

beforeEach(() => {
  fake = installFakeBridge();
  replies = { get_badges: resolved([]), get_streaks: resolved([]) };
  fake.answerFrom(replies);
  errors = vi.spyOn(console, "error").mockImplementation(() => {});
});
afterEach(() => {
  cleanup();
  removeFakeBridge();
  vi.restoreAllMocks();
});

async function mounted() {
  const hook = renderHook(() => useBadges());
  expect(hook.result.current.isLoading).toBe(true);
  await waitFor(() => expect(hook.result.current.isLoading).toBe(false));
  return hook;
}

describe("on mount", () => {
  it("prepares the tables, then loads badges and streaks side by side", async () => {
    let answerInit!: (value: null) => void;
    let answerBadges!: (value: UserBadge[]) => void;
    replies.init_badges = () => new Promise((resolve) => (answerInit = resolve));
    replies.get_badges = () => new Promise((resolve) => (answerBadges = resolve));
    replies.get_streaks = resolved([streak("daily", 2, 5)]);
    const { result } = renderHook(() => useBadges());

    expect(commands()).toEqual(["init_badges"]);
    await act(async () => answerInit(null));
    // Both loads are out before either has answered.
    expect(commands()).toEqual(["init_badges", "get_badges", "get_streaks"]);
    expect(result.current.isLoading).toBe(true);

    await act(async () => answerBadges([stored("first_blood")]));
    expect(result.current).toMatchObject({ isLoading: false, unlockedCount: 1, error: null });
    expect(result.current.streaks).toEqual([streak("daily", 2, 5)]);
    expect(result.current.totalBadges).toBe(43);
  });

  it("a failed init skips both loads and still ends loading", async () => {
    replies.init_badges = rejected("no such table");
    const { result } = await mounted();
    expect(commands()).toEqual(["init_badges"]);
    expect(result.current).toMatchObject({ error: "Failed to initialize badges", badges: [], streaks: [] });
    expect(errors).toHaveBeenCalledWith("[useBadges] Init failed:", "no such table");
  });

  it("keeps the message of a failure that is an error object", async () => {
    // The bridge only ever rejects with text; an error object comes from the page itself.
    vi.spyOn(backendApi, "initBadges").mockRejectedValue(new Error("init threw"));
    const { result } = await mounted();
    expect(result.current.error).toBe("init threw");
  });
});

describe("loading badges and streaks", () => {
  it("pairs each badge with its definition, in reply order, leaving out ids the table does not know", async () => {
    replies.get_badges = resolved([
      stored("influencer", 3),
      stored("retired_badge", 2),
      stored("First_Blood", 2),
      stored("first_blood", 1),
    ]);
    const { result } = await mounted();
    expect(result.current.badges.map((badge) => [badge.badgeId, badge.definition.name])).toEqual([
      ["influencer", "Influencer"],
      ["first_blood", "First Blood"],
    ]);
    expect(result.current.badges[0]).toMatchObject(stored("influencer", 3));
    expect(result.current.unlockedCount).toBe(2);
    expect(result.current.isBadgeUnlocked("first_blood")).toBe(true);
    expect(result.current.isBadgeUnlocked("retired_badge")).toBe(false);
  });

  it.each([
    {
      command: "get_badges",
      reload: "refreshBadges" as const,
      line: "[useBadges] Failed to load badges:",
      text: "Failed to load badges",
    },
    {
      command: "get_streaks",
      reload: "refreshStreaks" as const,
      line: "[useBadges] Failed to load streaks:",
      text: "Failed to load streaks",
    },
  ])("a failed $command keeps what was loaded; a later success leaves the error", async ({ command, reload, line, text }) => {
    replies.get_badges = resolved([stored("first_blood")]);
    replies.get_streaks = resolved([streak("daily", 1, 1)]);
    const { result } = await mounted();
    const before = { badges: result.current.badges, streaks: result.current.streaks };

    replies[command] = rejected("database is locked");
    await act(() => result.current[reload]());
    expect(result.current).toMatchObject({ ...before, error: text });
    expect(errors).toHaveBeenCalledWith(line, "database is locked");

    replies[command] = resolved([]);
    await act(() => result.current[reload]());
    expect(result.current.error).toBe(text);
  });

  it("one failed load on mount does not stop the other", async () => {
    replies.get_badges = rejected("busy");
    replies.get_streaks = resolved([streak("daily", 4, 4)]);
    const { result } = await mounted();
    expect(result.current).toMatchObject({ error: "Failed to load badges", badges: [] });
    expect(result.current.dailyStreak?.currentCount).toBe(4);
    expect(errors).not.toHaveBeenCalledWith("[useBadges] Init failed:", expect.anything());
  });
});

describe("streak figures", () => {
  it.each([
    { name: "no rows", rows: [], daily: null, longest: 0 },
    {
      name: "the daily row among others; the longest over all rows",
      rows: [streak("zen_daily", 1, 2), streak("daily", 3, 6), streak("weekly", 2, 9)],
      daily: streak("daily", 3, 6),
      longest: 9,
    },
    {
      name: "no daily row",
      rows: [streak("weekly", 1, 1)],
      daily: null,
      longest: 1,
    },
    {
      name: "the first of two daily rows",
      rows: [streak("daily", 7, 7), streak("daily", 1, 8)],
      daily: streak("daily", 7, 7),
      longest: 8,
    },
  ])("$name", async ({ rows, daily, longest }) => {
    replies.get_streaks = resolved(rows);
    const { result } = await mounted();
    expect(result.current.dailyStreak).toEqual(daily);
    expect(result.current.longestStreak).toBe(longest);
  });
});

describe("evaluating a session", () => {
  const evaluation: BadgeEvaluationResult = {
    unlocked: [stored("flow_state", 9)],
    progressUpdates: [],
    streakUpdates: [streak("daily", 2, 2)],
  };

  it("sends the figures under stats, reloads both lists, then hands back the evaluation", async () => {
    const { result } = await mounted();
    replies.evaluate_badges_for_session = resolved(evaluation);
    replies.get_badges = resolved([stored("flow_state", 9)]);
    replies.get_streaks = resolved([streak("daily", 2, 2)]);

    let answer: BadgeEvaluationResult | undefined;
    await act(async () => {
      answer = await result.current.evaluateSession(stats);
    });
    expect(answer).toEqual(evaluation);
    expect(fake.invoke.mock.calls.slice(3)).toEqual([
      ["evaluate_badges_for_session", { stats }],
      ["get_badges", {}],
      ["get_streaks", {}],
    ]);
    expect(result.current.unlockedCount).toBe(1);
    expect(result.current.dailyStreak?.currentCount).toBe(2);
  });

  it("waits for both reloads before answering", async () => {
    const { result } = await mounted();
    replies.evaluate_badges_for_session = resolved(evaluation);
    let answerStreaks!: (rows: Streak[]) => void;
    replies.get_streaks = () => new Promise((resolve) => (answerStreaks = resolve));

    let settled = false;
    let pending!: Promise<BadgeEvaluationResult>;
    await act(async () => {
      pending = result.current.evaluateSession(stats).finally(() => (settled = true));
    });
    expect(settled).toBe(false);
    await act(async () => {
      answerStreaks([]);
      await pending;
    });
    expect(settled).toBe(true);
  });

  it("passes a failure on to the caller and reloads nothing", async () => {
    replies.get_badges = resolved([stored("first_blood")]);
    replies.get_streaks = resolved([streak("daily", 1, 1)]);
    const { result } = await mounted();
    const before = { badges: result.current.badges, streaks: result.current.streaks, error: null };
    replies.evaluate_badges_for_session = rejected("Database lock poisoned");

    await act(() => expect(result.current.evaluateSession(stats)).rejects.toBe("Database lock poisoned"));
    expect(commands().slice(3)).toEqual(["evaluate_badges_for_session"]);
    expect(result.current).toMatchObject(before);
    expect(errors).toHaveBeenCalledWith("[useBadges] Evaluation failed:", "Database lock poisoned");
  });
});

describe("streak at risk", () => {
  it.each([
    ["the back end's yes", resolved(true), true],
    ["the back end's no", resolved(false), false],
    ["a failed check", rejected("no database"), false],
  ])("%s", async (_name, reply, expected) => {
    const { result } = await mounted();
    replies.check_streak_at_risk = reply;
    await expect(result.current.isStreakAtRisk()).resolves.toBe(expected);
    expect(commands().slice(3)).toEqual(["check_streak_at_risk"]);
  });

  it("logs a failed check", async () => {
    const { result } = await mounted();
    replies.check_streak_at_risk = rejected("no database");
    await result.current.isStreakAtRisk();
    expect(errors).toHaveBeenCalledWith("[useBadges] Streak check failed:", "no database");
    expect(result.current.error).toBeNull();
  });
});
