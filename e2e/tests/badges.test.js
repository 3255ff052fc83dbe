// Badges as the page meets them after a user's first completed session: the tables are
// ready, the evaluation unlocks first_blood and starts the daily streak, and the reads
// the page makes afterwards (badges, streaks, the at-risk check) agree with it.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { startApp } from "../lib/harness.js";

// The local calendar date as the program sees it (it inherits this process's TZ).
function localDate(d = new Date()) {
  const pad = (n) => String(n).padStart(2, "0");
  return `${d.getFullYear()}-${pad(d.getMonth() + 1)}-${pad(d.getDate())}`;
}

const firstSession = {
  sessionId: "e2e-first-session",
  mode: "Zen",
  durationMinutes: 25,
  finalBandwidth: 85,
  distractionCount: 0,
  delayGatesShown: 0,
  delayGatesReturned: 0,
  blocksShown: 0,
  extensionsSurvived: 0,
  totalPenalties: 0,
  totalBonuses: 4.5,
  completed: true,
  quitEarly: false,
};

describe("badges after a first completed session", () => {
  let app;
  let evaluation;
  let days;
  before(async () => {
    app = await startApp();
    assert.deepEqual(await app.invoke("init_badges", {}), { ok: true, value: null });
    assert.deepEqual(await app.invoke("get_badges", {}), { ok: true, value: [] });
    assert.deepEqual(await app.invoke("check_streak_at_risk", {}), { ok: true, value: false });
    const before = localDate();
    const text = await app.replyText("evaluate_badges_for_session", { stats: firstSession });
    days = new Set([before, localDate()]);  // in case midnight passed in between
    evaluation = text.startsWith("error: ") ? { ok: false, error: text } : { ok: true, value: JSON.parse(text) };
  });
  after(async () => {
    await app?.close();
  });

  test("the evaluation unlocks first_blood first and starts the streaks", () => {
    assert.equal(evaluation.ok, true, evaluation.error);
    const { unlocked, progressUpdates, streakUpdates } = evaluation.value;
    assert.deepEqual(Object.keys(evaluation.value), ["unlocked", "progressUpdates", "streakUpdates"]);
    assert.deepEqual(
      unlocked.slice(0, 3).map((b) => b.badgeId),
      ["first_blood", "flow_state", "the_wall"],
    );
    assert.deepEqual(Object.keys(unlocked[0]), ["id", "badgeId", "unlockedAt", "sessionId", "metadata"]);
    assert.equal(unlocked[0].sessionId, "e2e-first-session");
    assert.deepEqual(JSON.parse(unlocked[0].metadata), firstSession);
    assert.deepEqual(progressUpdates[0], {
      badgeId: "first_blood",
      currentValue: 1,
      targetValue: 1,
      updatedAt: progressUpdates[0].updatedAt,
    });
    assert.deepEqual(
      streakUpdates.map((s) => [s.streakType, s.currentCount, s.longestCount]),
      [["daily", 1, 1], ["zen_daily", 1, 1], ["weekly", 1, 1]],
    );
    assert.ok(days.has(streakUpdates[0].lastActivityDate), streakUpdates[0].lastActivityDate);
  });

  test("get_badges lists the unlocked badges with their stored ids", async () => {
    const badges = await app.invoke("get_badges", {});
    assert.equal(badges.ok, true, badges.error);
    const ids = badges.value.map((b) => b.badgeId);
    assert.ok(ids.includes("first_blood"), ids.join());
    assert.equal(ids.length, evaluation.value.unlocked.length);
    const stored = badges.value.find((b) => b.badgeId === "first_blood");
    assert.match(stored.id, /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
    assert.equal(stored.unlockedAt, evaluation.value.unlocked[0].unlockedAt);
    assert.deepEqual(await app.invoke("check_badge_unlocked", { badgeId: "first_blood" }), { ok: true, value: true });
  });

  test("get_streaks has the daily streak at 1 and it is not at risk today", async () => {
    const streaks = await app.invoke("get_streaks", {});
    assert.equal(streaks.ok, true, streaks.error);
    const daily = streaks.value.find((s) => s.streakType === "daily");
    assert.equal(daily.currentCount, 1);
    assert.equal(daily.longestCount, 1);
    assert.ok(days.has(daily.lastActivityDate), daily.lastActivityDate);
    assert.deepEqual(daily, evaluation.value.streakUpdates[0]);
    assert.deepEqual(await app.invoke("check_streak_at_risk", {}), { ok: true, value: false });
  });

  test("the figures are read strictly before anything is written", async () => {
    const { quitEarly, ...missing } = firstSession;
    assert.equal(quitEarly, false);
    assert.deepEqual(await app.invoke("evaluate_badges_for_session", { stats: missing }), {
      ok: false,
      error: "invalid args `stats` for command `evaluate_badges_for_session`: missing field `quitEarly`",
    });
    assert.deepEqual(await app.invoke("get_stat", { key: "total_sessions" }), { ok: true, value: 1 });
  });
});
