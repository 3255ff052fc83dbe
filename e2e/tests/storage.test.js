// Storage as the page meets it, through the real window and bridge: the day's
// calibration, a session with its reflection kept across the session's second save,
// the parking lot, and a malformed argument refused with the bridge's own text.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { startApp } from "../lib/harness.js";

const ok = (value) => ({ ok: true, value });

function session(extra = {}) {
  return {
    sessionId: "9b2f8f0e-6f0c-4d7e-9b55-3f1c2a7d4e10",
    startedAt: "2026-03-14T15:00:00.000Z",
    endedAt: null,
    plannedDurationMinutes: 45,
    actualDurationMinutes: null,
    mode: "Flow",
    intention: "write the report",
    victoryLevel: null,
    flowEfficiency: null,
    longestStreakMinutes: 0,
    distractionAttempts: 0,
    interventionsUsed: 0,
    endReason: null,
    endSubReason: null,
    timelineBlocks: [],
    distractionEvents: [],
    interventionEvents: [],
    whitelistedApps: [{ appName: "code", purpose: null }],
    whitelistedTabs: [{ url: "docs.rs", title: "", purpose: null }],
    ...extra,
  };
}

describe("storage", () => {
  let app;
  before(async () => {
    app = await startApp();
  });
  after(async () => {
    await app?.close();
  });

  test("a calibration saved for the workday loads back, its time filled in", async () => {
    const date = await app.invoke("get_workday_date", {});
    assert.equal(date.ok, true, date.error);
    assert.match(date.value, /^\d{4}-\d{2}-\d{2}$/);
    const data = {
      date: date.value,
      calibrationScore: 72.5,
      sleepHours: 7,
      sleepQuality: 4,
      emotionalResidue: 2,
      emotionalState: "calm",
      distractions: ["phone", "slack \"dm\""],
      timestamp: 0,
    };
    const before = Date.now();
    assert.deepEqual(await app.invoke("save_calibration", { data }), ok(null));
    const loaded = await app.invoke("load_calibration", {});
    assert.equal(loaded.ok, true, loaded.error);
    assert.ok(loaded.value.timestamp >= before - 1000 && loaded.value.timestamp <= Date.now() + 1000, "saved now");
    assert.equal(
      await app.replyText("load_calibration", {}),
      JSON.stringify({ ...data, timestamp: loaded.value.timestamp }),
    );
  });

  test("a reflection survives the session's second save", async () => {
    const start = session();
    assert.deepEqual(await app.invoke("save_session", { session: start }), ok(null));
    const reflection = {
      sessionId: start.sessionId,
      whatWentWell: "deep focus",
      frictionNotes: null,
      closingEnergy: 4,
      skipped: false,
      createdAt: new Date().toISOString(),
    };
    assert.deepEqual(await app.invoke("save_reflection", { reflection }), ok(null));

    const finished = session({
      endedAt: "2026-03-14T15:50:00.000Z",
      actualDurationMinutes: 50,
      victoryLevel: "Legend",
      flowEfficiency: 80,
      longestStreakMinutes: 31,
      distractionAttempts: 1,
      endReason: "mission_complete",
      timelineBlocks: [
        { start: 0, end: 12, state: "working" },
        { start: 12, end: 50, state: "flow" },
      ],
      distractionEvents: [{ timestamp: 725000, type: "app_switch" }],
    });
    assert.deepEqual(await app.invoke("save_session", { session: finished }), ok(null));

    const stored = await app.invoke("get_reflection", { sessionId: start.sessionId });
    assert.equal(stored.ok, true, stored.error);
    const { createdAt, ...rest } = stored.value;
    const { createdAt: _sent, ...sent } = reflection;
    assert.deepEqual(rest, sent);
    assert.match(createdAt, /^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}(\.\d+)?\+00:00$/);

    assert.equal(
      await app.replyText("get_session", { sessionId: start.sessionId }),
      JSON.stringify(finished),
    );
    const all = await app.invoke("get_all_sessions", {});
    assert.deepEqual(all, ok([finished]));
  });

  test("a parking-lot item is added, updated and listed", async () => {
    const added = await app.invoke("add_parking_lot_item", { text: "call the bank" });
    assert.equal(added.ok, true, added.error);
    assert.match(added.value.id, /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
    assert.deepEqual(
      { ...added.value, id: "", timestamp: 0 },
      {
        id: "",
        text: "call the bank",
        timestamp: 0,
        status: "OPEN",
        itemStatus: "new",
        category: null,
        tags: [],
        action: null,
        sessionId: null,
        resolvedAt: null,
      },
    );
    assert.deepEqual(await app.invoke("get_next_session_items", {}), ok([]));

    const updates = { category: "reminder", tags: ["home"], action: "next-session", text: "call the bank at 9" };
    assert.deepEqual(await app.invoke("update_parking_lot_item", { id: added.value.id, updates }), ok(null));
    const expected = { ...added.value, ...updates };
    assert.deepEqual(await app.invoke("get_active_parking_lot_items", {}), ok([expected]));
    assert.deepEqual(await app.invoke("get_next_session_items", {}), ok([expected]));

    assert.deepEqual(
      await app.invoke("update_parking_lot_item", { id: "no-such-item", updates: {} }),
      { ok: false, error: "Parking lot item not found: no-such-item" },
    );
  });

  test("a session without its id is refused with the bridge's text", async () => {
    const { sessionId: _id, ...withoutId } = session();
    assert.deepEqual(await app.invoke("save_session", { session: withoutId }), {
      ok: false,
      error: "invalid args `session` for command `save_session`: missing field `sessionId`",
    });
  });
});
