// A session cut off by a crash, by hand in the real window: a Flow session runs
// past its first minute's snapshot, the program is killed outright, and the next
// start on the same data folder offers the interrupted session; continuing it
// runs a new session on from the snapshot's time, which counts the minutes
// before the crash when it ends, in its record, its timeline and the badges'
// figures, and takes over the thoughts parked before the crash for its harvest.
// Nothing the first run stored is lost, and the database file is sound afterwards.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { mkdtemp, rm } from "node:fs/promises";
import os from "node:os";
import path from "node:path";
import { promisify } from "node:util";
import { DATA_FOLDER_NAME, startApp } from "../lib/harness.js";
import { endedSession, hudTimeLine, until, valueOf } from "../lib/interventions.js";
import { By, byText, click, find, gone } from "../lib/page.js";
import {
  answerCalibration,
  checkStep,
  endSessionCompleted,
  hudScore,
  parkThoughts,
  sessionLook,
  startShortSession,
  windowSizes,
} from "../lib/road.js";
import { windowOf } from "../lib/x11.js";

const run = promisify(execFile);
const PRE_CRASH = "Pre-crash thought";

describe("crash recovery", () => {
  let dataHome;
  let app;
  let windowId;
  let sizes;
  let calibration;
  let interrupted;
  let snapshot;
  let resumed;

  const shownAt = (key) => checkStep(app.driver, windowId, sizes[key], key);
  const value = (cmd, args) => valueOf(app, cmd, args);

  before(async () => {
    sizes = await windowSizes();
    dataHome = await mkdtemp(path.join(os.tmpdir(), "tarnwell-crash-"));
    app = await startApp({ dataHome });
  });
  after(async () => {
    await app?.close();
    await rm(dataHome, { recursive: true, force: true });
  });

  test("a Flow session past its first minute is killed outright", async () => {
    const { driver } = app;
    await find(driver, byText("Daily Calibration"));
    await answerCalibration(driver);
    await find(driver, byText("Ready to Work"));
    calibration = await value("load_calibration");
    await value("cache_new_app", { appName: "Code", bundleId: null, exePath: null });
    await startShortSession(driver, "Flow");
    [interrupted] = await value("get_all_sessions");
    await parkThoughts(driver, [PRE_CRASH]);
    const [parked] = await value("get_active_parking_lot_items");
    assert.deepEqual([parked.text, parked.sessionId], [PRE_CRASH, interrupted.sessionId]);

    // The clock saves a snapshot every 30 running seconds; the second one has a whole minute.
    snapshot = await until(
      () => value("get_recovery_data"),
      (r) => r?.elapsedSeconds >= 60,
      "a snapshot past the first minute",
      90000,
    );
    assert.equal(snapshot.sessionId, interrupted.sessionId);
    assert.deepEqual(
      { mode: snapshot.mode, planned: snapshot.plannedDurationMinutes, apps: snapshot.whitelistedApps },
      { mode: "Flow", planned: 5, apps: ["Code"] },
    );

    process.kill(await app.pid(), "SIGKILL");
    assert.equal(await app.exitCode(), 128 + 9);
    await app.close();
    app = null;
  });

  test("the next start offers the interrupted session with its figures, and continuing runs it on", async () => {
    assert.ok(snapshot, "runs after the crash above");
    app = await startApp({ dataHome });
    windowId = await windowOf(await app.pid());
    const { driver } = app;
    await find(driver, byText("Session Interrupted"));
    await shownAt("recovery");
    await find(driver, byText("Flow Mode"));
    await find(driver, byText("5 min session"));
    const minutes = Math.floor(snapshot.elapsedSeconds / 60);
    const progress = await find(driver, By.css('[data-testid="recovery-progress"]'));
    assert.equal(await progress.getText(), `${minutes} min elapsed • ${5 - minutes} min remaining`);
    const facts = await find(driver, By.css('[data-testid="recovery-facts"]'));
    const shownFacts = await Promise.all((await facts.findElements(By.css(":scope > span"))).map((f) => f.getText()));
    assert.deepEqual(shownFacts, [
      `Bandwidth: ${Math.round(snapshot.bandwidthAtPause)}%`,
      "1 app whitelisted",
      `${snapshot.whitelistedTabs.length} tabs whitelisted`,
    ]);

    await click(driver, byText("Continue Session", "button"));
    await gone(driver, byText("Session Interrupted"));
    await sessionLook(driver, "Flow");
    await shownAt("hudOnly");
    const clock = await hudTimeLine(driver);
    assert.ok(clock.elapsed >= snapshot.elapsedSeconds, `clock ${JSON.stringify(clock)} from ${snapshot.elapsedSeconds} s`);
    assert.equal(clock.end, 5 * 60);
    assert.equal(await hudScore(driver), Math.round(snapshot.bandwidthAtPause));

    assert.equal(await value("get_recovery_data"), null);
    const sessions = await value("get_all_sessions");
    assert.equal(sessions.length, 2);
    // The interrupted session's row stays as the first run left it.
    assert.deepEqual(
      sessions.find((s) => s.sessionId === interrupted.sessionId),
      interrupted,
    );
    resumed = sessions.find((s) => s.sessionId !== interrupted.sessionId);
    assert.deepEqual(
      { mode: resumed.mode, planned: resumed.plannedDurationMinutes, endedAt: resumed.endedAt, apps: resumed.whitelistedApps },
      { mode: "Flow", planned: 5, endedAt: null, apps: [{ appName: "Code", purpose: null }] },
    );
    assert.deepEqual(await value("load_calibration"), calibration);
    assert.deepEqual((await value("get_all_cached_apps")).map((a) => a.appName), ["Code"]);
    // The thought parked before the crash now belongs to the session that carries it on.
    await until(
      () => value("get_active_parking_lot_items"),
      (items) => items.length === 1 && items[0].sessionId === resumed.sessionId,
      "the parked thought to be linked to the resumed session",
    );
  });

  test("the resumed session's end counts the minutes before the crash, and the database is sound", async () => {
    assert.ok(resumed, "runs after the resume above");
    await endSessionCompleted(app.driver);
    const ended = await endedSession(app, resumed.sessionId);
    assert.ok(
      ended.actualDurationMinutes >= Math.floor(snapshot.elapsedSeconds / 60),
      `${ended.actualDurationMinutes} minutes after a snapshot at ${snapshot.elapsedSeconds} s`,
    );
    assert.equal(ended.endReason, "mission_complete");
    // The minutes before the crash lead the timeline, so it covers the whole outcome.
    assert.deepEqual(ended.timelineBlocks[0], { start: 0, end: Math.floor(snapshot.elapsedSeconds / 60), state: "working" });
    assert.equal(ended.timelineBlocks.at(-1).end, ended.actualDurationMinutes);

    // The badges see the same minutes: the lifetime count grows by them and
    // every catalogue badge the session unlocked stores them with its figures.
    const badges = await until(() => value("get_badges"), (list) => list.length > 0, "the badges to be evaluated");
    const figures = badges.filter((b) => b.metadata !== null).map((b) => [b.badgeId, JSON.parse(b.metadata).durationMinutes]);
    assert.ok(figures.length > 0, `catalogue badges among ${badges.map((b) => b.badgeId)}`);
    assert.deepEqual(figures, figures.map(([id]) => [id, ended.actualDurationMinutes]));
    assert.equal(await value("get_stat", { key: "total_focus_minutes" }), ended.actualDurationMinutes);
    await app.close();
    app = null;

    const file = path.join(dataHome, DATA_FOLDER_NAME, "tarnwell.db");
    const { stdout } = await run("sqlite3", [file, "PRAGMA integrity_check;"]);
    assert.equal(stdout.trim(), "ok");
  });
});
