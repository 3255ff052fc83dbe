// The interventions of a running session, by hand in the real window: a Flow
// session whose application list holds the editor meets a real switch to a game
// with the delay gate, and the user returns to work for its bonus; after a
// restart, a Legend session meets three switches to distractions with the block
// screen, the third extending the session once; then a reset ritual from the
// HUD's pause, skipped after half a minute. What was stored is checked after
// each session's end.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { mkdtemp, rm } from "node:fs/promises";
import os from "node:os";
import path from "node:path";
import { foregroundApps } from "../lib/foreground.js";
import { startApp } from "../lib/harness.js";
import {
  endedSession,
  hudTimeLine,
  until,
  valueOf,
  watchSwitches,
} from "../lib/interventions.js";
import { By, byText, byTitle, click, find, gone } from "../lib/page.js";
import { answerCalibration, checkStep, endSessionCompleted, hudScore, passBadgeCards, startShortSession, windowSizes } from "../lib/road.js";
import { windowOf } from "../lib/x11.js";

const RETURN_BUTTON = By.xpath("//button[starts-with(normalize-space(.), 'Return to Work')]");

describe("intervention road", () => {
  let dataHome;
  let app;
  let apps;
  let windowId;
  let sizes;
  let flowSession;
  let legendSession;
  let endBeforeExtension;

  const shownAt = (key) => checkStep(app.driver, windowId, sizes[key], key);
  const value = (cmd, args) => valueOf(app, cmd, args);
  const sessionsStarted = () => value("get_all_sessions");

  before(async () => {
    sizes = await windowSizes();
    dataHome = await mkdtemp(path.join(os.tmpdir(), "tarnwell-interventions-"));
    // No window manager: only the helpers make a window the active one, so
    // every switch the monitor reports is one the test made.
    apps = await foregroundApps();
    app = await startApp({ dataHome });
    windowId = await windowOf(await app.pid());
    await find(app.driver, byText("Daily Calibration"));
    await answerCalibration(app.driver);
    await find(app.driver, byText("Ready to Work"));
    // The editor in the application catalogue puts it on the Quick Start's list.
    const cached = await value("cache_new_app", { appName: "Code", bundleId: null, exePath: null });
    assert.equal(cached.category, "productivity");
  });
  after(async () => {
    await app?.close();
    await apps?.close();
    await rm(dataHome, { recursive: true, force: true });
  });

  test("in Flow a switch to a game opens the delay gate; returning to work earns the bonus it shows", async () => {
    const { driver } = app;
    const switchedTo = await watchSwitches(app);
    await startShortSession(driver, "Flow");
    const [record] = await sessionsStarted();
    flowSession = record;
    assert.deepEqual(flowSession.whitelistedApps, [{ appName: "Code", purpose: null }]);

    await apps.bringToFront("Code", "main.cpp - Code");
    await switchedTo("Code");
    await apps.bringToFront("steam", "Steam");
    await find(driver, byText("Delay Gate"));
    await shownAt("intervention");
    await find(driver, byText("steam"));
    await find(driver, byText("#1"));
    await find(driver, byText("Wait to continue, or return to work."));
    // The first offense's gate counts down from 10.
    const seconds = await find(driver, By.css('[data-testid="gate-seconds"]'));
    const shown = Number(await seconds.getText());
    assert.ok(shown <= 10 && shown > 5, `${shown} s left`);
    await driver.wait(async () => Number(await seconds.getText()) < shown, 5000, "the gate to count down");

    const button = await find(driver, RETURN_BUTTON);
    const bonus = Number((await button.getText()).match(/\(\+(\d+(?:\.\d+)?) bonus\)/)[1]);
    assert.equal(bonus, 3);
    const scoreBefore = await hudScore(driver);
    await click(driver, button);
    const scoreAfter = await until(() => hudScore(driver), (s) => s !== scoreBefore, "the score to rise");
    assert.equal(scoreAfter - scoreBefore, bonus);
    await gone(driver, byText("Delay Gate"));
    await shownAt("hudOnly");
  });

  test("the Flow session's record and counters keep the gate and the return", async () => {
    assert.ok(flowSession, "runs after the gate above");
    await endSessionCompleted(app.driver);
    await passBadgeCards(app.driver);
    const { sessionId } = flowSession;
    const ended = await endedSession(app, sessionId);
    assert.equal(ended.distractionAttempts, 1);
    assert.equal(ended.interventionsUsed, 1);
    assert.deepEqual(ended.interventionEvents.map((e) => e.type), ["delay_gate"]);
    assert.deepEqual(ended.distractionEvents.map((e) => e.type), ["gaming"]);

    const stats = await value("get_telemetry_stats", { sessionId });
    assert.deepEqual(
      { appSwitches: stats.appSwitches, nonWhitelistedSwitches: stats.nonWhitelistedSwitches, appUsage: stats.appUsage },
      { appSwitches: 1, nonWhitelistedSwitches: 1, appUsage: { steam: 1 } },
    );
    // The day's first session: its badge carries the session's figures.
    const badges = await until(() => value("get_badges"), (list) => list.length > 0, "the badges to be evaluated");
    const figures = JSON.parse(badges.find((b) => b.badgeId === "first_blood").metadata);
    assert.deepEqual(
      {
        distractionCount: figures.distractionCount,
        delayGatesShown: figures.delayGatesShown,
        delayGatesReturned: figures.delayGatesReturned,
        totalPenalties: figures.totalPenalties,
        totalBonuses: figures.totalBonuses,
      },
      // A game in Flow: -8 weighted by 1.25; the return: +3.
      { distractionCount: 1, delayGatesShown: 1, delayGatesReturned: 1, totalPenalties: 10, totalBonuses: 3 },
    );
  });

  test("in Legend each switch to a distraction meets the block screen; the third extends the session once", async () => {
    assert.ok(flowSession, "runs after the Flow session above");
    // A fresh start, idle with today's calibration, and no helper window left active.
    await app.close();
    await apps.close();
    apps = await foregroundApps();
    app = await startApp({ dataHome });
    windowId = await windowOf(await app.pid());
    const { driver } = app;
    await find(driver, byText("Ready to Work"));
    const switchedTo = await watchSwitches(app);
    await startShortSession(driver, "Legend");
    legendSession = (await sessionsStarted()).find((s) => s.sessionId !== flowSession.sessionId);
    assert.equal(legendSession.mode, "Legend");
    endBeforeExtension = (await hudTimeLine(driver)).end;
    assert.equal(endBeforeExtension, 5 * 60);

    const offenses = [
      ["steam", "Steam", "steam is blocked."],
      ["spotify", "Spotify", "Again? spotify is blocked."],
      ["netflix", "Netflix", "Session extended +5 minutes."],
    ];
    for (const [i, [name, title, message]] of offenses.entries()) {
      const offense = i + 1;
      await apps.bringToFront(name, title);
      await switchedTo(name);
      await find(driver, byText(`Legend Mode • Offense #${offense}`));
      await find(driver, byText(message));
      await shownAt("intervention");
      const extensionBox = await driver.findElements(byText("Session Extended +5 min"));
      if (offense < 3) {
        assert.equal(extensionBox.length, 0, `no extension at offense ${offense}`);
        assert.equal((await hudTimeLine(driver)).end, endBeforeExtension);
      } else {
        await find(driver, byText("Session Extended +5 min"));
        await until(() => hudTimeLine(driver), (t) => t.end === endBeforeExtension + 5 * 60, "the session to grow by 5 minutes");
      }
      await click(driver, byText("Return to Work", "button"));
      await gone(driver, byText("Distraction Detected"));
      await shownAt("hudOnly");
    }
    // Once: the screen's closing and the clock's ticks add nothing more.
    await new Promise((r) => setTimeout(r, 1500));
    assert.equal((await hudTimeLine(driver)).end, endBeforeExtension + 5 * 60);
  });

  test("a reset ritual from the HUD's pause, skipped after half a minute, earns a point", async () => {
    assert.ok(legendSession, "runs in the Legend session above");
    const { driver } = app;
    await click(driver, byTitle("Pause & Reset"));
    await find(driver, byText("Choose Your Reset"));
    await shownAt("reset");
    await find(driver, byTitle("Resume Session"));
    // The shortest ritual, 2 minutes.
    await click(driver, By.xpath("//button[.//span[normalize-space(.)='Breath Reset']]"));
    const countdown = await find(driver, By.css('[data-testid="reset-countdown"]'));
    const started = await countdown.getText();
    assert.ok(started <= "2:00" && started >= "1:55", started);
    // Thirty-one ticks down: at least 31 s have passed since the choice.
    await until(() => countdown.getText(), (t) => t <= "1:29", "half a minute of the ritual", 60000);
    // Paused, the score stands still.
    const scoreBefore = await hudScore(driver);
    await click(driver, byText("Skip & Resume", "button"));
    await gone(driver, byText("Breath Reset"));
    assert.equal(await hudScore(driver), scoreBefore + 1);
    await find(driver, byTitle("Pause & Reset"));
    await shownAt("hudOnly");
  });

  test("the Legend session's record keeps the three blocks and the ritual", async () => {
    assert.ok(legendSession, "runs after the Legend session above");
    await endSessionCompleted(app.driver);
    await passBadgeCards(app.driver);
    const { sessionId } = legendSession;
    const ended = await endedSession(app, sessionId);
    assert.equal(ended.plannedDurationMinutes, 5);
    assert.deepEqual(ended.distractionEvents.map((e) => e.type), ["gaming", "entertainment", "entertainment"]);
    assert.deepEqual(ended.interventionEvents.map((e) => e.type), [
      "block_screen",
      "block_screen",
      "block_screen",
      "reset-panel-opened",
      "reset-breath",
    ]);
    assert.ok(
      ended.timelineBlocks.some((b) => b.state === "reset"),
      JSON.stringify(ended.timelineBlocks),
    );
    const stats = await value("get_telemetry_stats", { sessionId });
    assert.deepEqual(stats.appUsage, { steam: 1, spotify: 1, netflix: 1 });
    assert.equal(stats.nonWhitelistedSwitches, 3);
  });
});
