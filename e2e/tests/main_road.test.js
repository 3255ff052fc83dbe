// The main road, by hand in the real window: the first start's calibration, the
// HUD's start button, the entry point, a Quick Start Flow session of the shortest
// length, real switches of the foreground application while it runs, the stop
// button and the end-session dialog; then what was stored, and a second start on
// the same data folder. The window's size is checked at each step.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { mkdtemp, rm } from "node:fs/promises";
import os from "node:os";
import path from "node:path";
import { foregroundApps } from "../lib/foreground.js";
import { startApp } from "../lib/harness.js";
import { until, valueOf } from "../lib/interventions.js";
import { By, byText, byTitle, click, find, gone, nudge } from "../lib/page.js";
import {
  Key,
  answerCalibration,
  checkStep,
  hasFocus,
  hudScore,
  openEntryPoint,
  openQuickStart,
  passBadgeCards,
  press,
  sessionLook,
  tabTo,
  windowSizes,
} from "../lib/road.js";
import { sleep, windowOf } from "../lib/x11.js";

// The calibration's default answers with "Focused", Email and Meetings:
// 17.5 + 14 + 10 + 20 + 13 = 74.5, rounded up.
const CALIBRATION_SCORE = 75;

describe("main road", () => {
  let dataHome;
  let app;
  let apps;
  let windowId;
  let sizes;
  let session;
  let scoreBeforeGame;

  const shownAt = (key) => checkStep(app.driver, windowId, sizes[key], key);
  const value = (cmd, args) => valueOf(app, cmd, args);

  before(async () => {
    sizes = await windowSizes();
    dataHome = await mkdtemp(path.join(os.tmpdir(), "tarnwell-main-road-"));
    apps = await foregroundApps();
    app = await startApp({ withWindowManager: true, dataHome });
    windowId = await windowOf(await app.pid());
  });
  after(async () => {
    await app?.close();
    await apps?.close();
    await rm(dataHome, { recursive: true, force: true });
  });

  test("the first start is calibrated by hand and the HUD waits idle", async () => {
    const { driver } = app;
    await find(driver, byText("Daily Calibration"));
    await shownAt("calibration");
    await answerCalibration(driver);
    await gone(driver, byText("Daily Calibration"));
    await find(driver, byText("Ready to Work"));
    assert.equal(await hudScore(driver), CALIBRATION_SCORE);
    await shownAt("hudOnly");
  });

  // Each key goes to whatever has the focus: a panel opened from a HUD button
  // takes it, so Enter in the Quick Start before a mode is chosen presses
  // nothing (not ▶ again, which would go back to the entry point).
  test("by keys alone, ▶ and 1 open the Quick Start, whose Enter waits for a mode, and Escape leads back", async () => {
    const { driver } = app;
    await tabTo(driver, byTitle("Start Session"));
    await press(driver, Key.ENTER);
    await find(driver, byText("Choose your path"));
    await shownAt("entryPoint");
    assert.equal(await hasFocus(driver, byTitle("Start Session")), false, "the focus left ▶");
    await press(driver, "1");
    await find(driver, byText("Select mode & duration"));
    await shownAt("quickStart");

    await press(driver, Key.ENTER);
    // What a second press of ▶ would show comes at once; give it the time to.
    await sleep(500);
    assert.equal((await driver.findElements(byText("Choose your path"))).length, 0, "Enter pressed ▶ again");
    await find(driver, byText("Select mode & duration"));
    assert.equal((await value("get_all_sessions")).length, 0);
    await shownAt("quickStart");

    await press(driver, Key.ESCAPE);
    await find(driver, byText("Choose your path"));
    await press(driver, Key.ESCAPE);
    await gone(driver, byText("Choose your path"));
    await find(driver, byText("Ready to Work"));
    await shownAt("hudOnly");
  });

  test("the HUD's start button leads through the entry point to a Flow Quick Start of 5 minutes", async () => {
    const { driver } = app;
    await openEntryPoint(driver);
    await shownAt("entryPoint");
    await openQuickStart(driver);
    await shownAt("quickStart");

    await click(driver, By.xpath("//button[@aria-pressed][.//span[normalize-space(.)='Flow']]"));
    await find(driver, byText("Mode: Flow"));
    // The chips begin at 15; the slider goes down to 5, in steps of 5.
    const slider = await find(driver, By.css('input[type="range"][aria-label="Duration"]'));
    await nudge(driver, slider, -6);
    assert.equal(await slider.getAttribute("value"), "5");
    const minutes = await find(driver, By.xpath("//*[normalize-space(.)='minutes']/preceding-sibling::*[1]"));
    assert.equal(await minutes.getText(), "5");

    await click(driver, byText("Start Session", "button"));
    await gone(driver, byText("QUICK START"));
    const clock = await sessionLook(driver, "Flow");
    await shownAt("hudOnly");
    // The clock runs.
    const first = await clock.getText();
    await driver.wait(async () => (await clock.getText()) !== first, 5000, "the session clock to tick");

    const stored = await value("get_all_sessions");
    assert.equal(stored.length, 1);
    session = stored[0];
    assert.deepEqual(
      {
        mode: session.mode,
        plannedDurationMinutes: session.plannedDurationMinutes,
        endedAt: session.endedAt,
        whitelistedApps: session.whitelistedApps,
      },
      // A fresh data folder has no application catalogue yet: nothing is on the list.
      { mode: "Flow", plannedDurationMinutes: 5, endedAt: null, whitelistedApps: [] },
    );
    assert.deepEqual(await value("is_telemetry_running"), true);
  });

  test("a switch to an editor costs nothing, one to a game lowers the score", async () => {
    assert.ok(session, "runs after the start above");
    const { driver } = app;
    await app.inPage(
      `const done = arguments[0];
       window.__switches = [];
       window.tarnwell.listen("telemetry:app-switch", (e) => window.__switches.push(e.payload.appInfo?.appName))
         .then(() => done());`,
    );
    const switchedTo = (name) =>
      until(() => driver.executeScript("return window.__switches"), (names) => names.includes(name), `a switch to ${name}`);

    const beforeEditor = await hudScore(driver);
    await apps.bringToFront("Code", "main.cpp - Code");
    await switchedTo("Code");
    await sleep(500);
    const afterEditor = await hudScore(driver);
    assert.ok(afterEditor >= beforeEditor - 1, `score ${beforeEditor} -> ${afterEditor} after the editor`);

    scoreBeforeGame = afterEditor;
    await apps.bringToFront("steam", "Steam");
    await switchedTo("steam");
    // Gaming in Flow: -8 weighted by 1.25.
    const fallen = await until(() => hudScore(driver), (s) => s <= scoreBeforeGame - 9, "the score to fall");
    assert.ok(fallen >= scoreBeforeGame - 11, `score ${scoreBeforeGame} -> ${fallen} after the game`);
    await sessionLook(driver, "Flow");
    await shownAt("hudOnly");
  });

  test("the stop button's dialog ends the session as completed", async () => {
    assert.ok(scoreBeforeGame !== undefined, "runs after the switches above");
    const { driver } = app;
    await click(driver, byTitle("Stop Session"));
    await find(driver, byText("End Session"));
    await shownAt("endSession");
    const proceed = await find(driver, byText("Continue", "button"));
    assert.equal(await proceed.isEnabled(), false);
    await click(driver, byText("I completed what I intended", "button"));
    assert.equal(await proceed.isEnabled(), true);
    await click(driver, proceed);
    await gone(driver, byText("End Session"));
    // The first completed session's badges are announced before the summary.
    await passBadgeCards(driver);
    // The summary opens under the HUD, which is back at the day's starting score.
    await find(driver, byText("The Game Tape"));
    await shownAt("postSessionSummary");
    await find(driver, byText("Ready to Work"));
    await driver.wait(async () => (await hudScore(driver)) === CALIBRATION_SCORE, 5000, "the HUD's score to return");

    const ended = await until(
      () => value("get_session", { sessionId: session.sessionId }),
      (record) => record?.endReason === "mission_complete",
      "the session's end to be stored",
    );
    assert.equal(ended.endSubReason, null);
    assert.equal(ended.mode, "Flow");
    assert.ok(ended.endedAt, "an end time");
    // Far less than 60 % of the planned 5 minutes.
    assert.equal(ended.victoryLevel, "Missed");
    // With an empty list the game's switch is scored but not counted as a distraction.
    assert.equal(ended.distractionAttempts, 0);
    assert.equal(await value("is_telemetry_running"), false);
  });

  test("the stored totals, lifetime counters, badges and streaks follow the session", async () => {
    const { sessionId } = session;
    const ended = await value("get_session", { sessionId });
    // Only penalised switches to applications off a non-empty list are counted.
    assert.deepEqual(await value("get_telemetry_stats", { sessionId }), {
      appSwitches: 0,
      nonWhitelistedSwitches: 0,
      tabSwitches: 0,
      nonWhitelistedDomains: 0,
      timeInWhitelisted: 0,
      timeInNonWhitelisted: 0,
      appUsage: {},
      domainVisits: {},
    });

    const badges = await until(() => value("get_badges"), (list) => list.length > 0, "the badges to be evaluated");
    const ids = badges.map((b) => b.badgeId);
    for (const id of ["first_blood", "the_wall"]) assert.ok(ids.includes(id), `${id} in ${ids}`);
    const firstBlood = badges.find((b) => b.badgeId === "first_blood");
    assert.equal(firstBlood.sessionId, sessionId);
    const figures = JSON.parse(firstBlood.metadata);
    assert.deepEqual(figures, {
      sessionId,
      mode: "Flow",
      durationMinutes: ended.actualDurationMinutes,
      finalBandwidth: figures.finalBandwidth,
      distractionCount: 0,
      delayGatesShown: 0,
      delayGatesReturned: 0,
      blocksShown: 0,
      extensionsSurvived: 0,
      totalPenalties: 0,
      totalBonuses: 0,
      completed: true,
      quitEarly: false,
    });
    assert.ok(figures.finalBandwidth <= scoreBeforeGame - 9, `final ${figures.finalBandwidth} after the game`);
    assert.equal(ids.includes("flow_state"), figures.finalBandwidth >= 80);

    const stat = (key) => value("get_stat", { key });
    assert.deepEqual(
      {
        total: await stat("total_sessions"),
        flow: await stat("flow_sessions"),
        perfect: await stat("perfect_sessions"),
        distractions: await stat("total_distractions"),
        best: await stat("best_bandwidth"),
        minutes: await stat("total_focus_minutes"),
      },
      { total: 1, flow: 1, perfect: 1, distractions: 0, best: figures.finalBandwidth, minutes: ended.actualDurationMinutes },
    );
    const streaks = await value("get_streaks");
    const count = (type) => streaks.find((s) => s.streakType === type)?.currentCount;
    assert.deepEqual([count("daily"), count("flow_daily"), count("weekly")], [1, 1, 1]);
  });

  test("a second start on the same data folder is idle with today's calibration", async () => {
    assert.ok(session, "runs after the road above");
    await app.close();
    app = await startApp({ withWindowManager: true, dataHome });
    windowId = await windowOf(await app.pid());
    const { driver } = app;
    await find(driver, byText("Ready to Work"));
    await find(driver, byTitle("Start Session"));
    assert.equal(await hudScore(driver), CALIBRATION_SCORE);
    await shownAt("hudOnly");
    assert.equal((await driver.findElements(byText("Daily Calibration"))).length, 0);
    assert.equal((await value("get_all_sessions")).length, 1);
  });
});
