// The first day, by hand: the calibration opens on its own, is answered with the
// mouse and the keyboard, and the HUD takes its score; the window follows what is
// shown, and moves only when its HUD is dragged. A second start the same day
// shows the HUD alone.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { mkdtemp, rm } from "node:fs/promises";
import os from "node:os";
import path from "node:path";
import { startApp } from "../lib/harness.js";
import { By, byText, byTitle, click, find, gone, nudge } from "../lib/page.js";
import { checkStep } from "../lib/road.js";
import { geometry, settle, sleep, windowOf, xdotool } from "../lib/x11.js";

const HUD_ONLY = { width: 320, height: 80 };
const CALIBRATION = { width: 420, height: 720 };

// The answers given below, and the record they must make: sleep 7 -> 9 hours,
// quality 7 -> 8, residue 5 -> 4, "Focused", and Email, Slack, Meetings chosen
// with Slack dropped again. Score: 20 + 16 + 12 + 20 + (20 - 7) = 81.
const EXPECTED = {
  calibrationScore: 81,
  sleepHours: 9,
  sleepQuality: 8,
  emotionalResidue: 4,
  emotionalState: "Focused",
  distractions: ["Email", "Meetings"],
};

describe("calibration road", () => {
  let dataHome;
  let app;
  let windowId;
  let hudPosition;

  before(async () => {
    dataHome = await mkdtemp(path.join(os.tmpdir(), "tarnwell-road-"));
    app = await startApp({ withWindowManager: true, dataHome });
    windowId = await windowOf(await app.pid());
  });
  after(async () => {
    await app?.close();
    await rm(dataHome, { recursive: true, force: true });
  });

  test("the first start opens the calibration in its window size", async () => {
    await find(app.driver, byText("Daily Calibration"));
    await find(app.driver, byText("Step 1 of 4"));
    await checkStep(app.driver, windowId, CALIBRATION, "calibration");
    await find(app.driver, byText("Not Calibrated"));
  });

  test("answered by hand, the HUD shows the score and the record holds the answers", async () => {
    const { driver } = app;
    const [sleepHours, sleepQuality] = await driver.findElements(By.css('input[type="range"]'));
    await nudge(driver, sleepHours, 2);
    await nudge(driver, sleepQuality, 1);
    await find(driver, byText("9 hours"));
    await find(driver, byText("8/10"));
    await click(driver, byText("Next", "button"));

    await find(driver, byText("Step 2 of 4"));
    const [residue] = await driver.findElements(By.css('input[type="range"]'));
    await nudge(driver, residue, -1);
    await find(driver, byText("4/10"));
    await click(driver, byText("Next", "button"));

    await find(driver, byText("Step 3 of 4"));
    await click(driver, byText("Anxious", "button"));
    await click(driver, byText("Focused", "button"));
    await click(driver, byText("Next", "button"));

    await find(driver, byText("Step 4 of 4"));
    for (const name of ["Email", "Slack", "Meetings", "Slack"]) await click(driver, byText(name, "button"));
    await click(driver, byText("Complete Calibration", "button"));

    await gone(driver, byText("Daily Calibration"));
    const score = await find(driver, By.css('[data-testid="hud-score"]'));
    await driver.wait(async () => (await score.getText()) === "81", 5000);
    await find(driver, byText("Ready to Work"));
    await checkStep(app.driver, windowId, HUD_ONLY, "hudOnly");

    const stored = await app.invoke("load_calibration", {});
    const today = await app.invoke("get_workday_date", {});
    assert.equal(stored.ok, true);
    const { date, timestamp, ...answers } = stored.value;
    assert.deepEqual(answers, EXPECTED);
    assert.equal(date, today.value);
    assert.ok(Math.abs(timestamp - Date.now()) < 120_000, `timestamp ${timestamp} is now`);
  });

  test("a press-and-move on a HUD button leaves the window, a drag on the HUD's body moves it", async () => {
    const { driver } = app;
    const start = await geometry(windowId);
    const centre = async (element) => {
      const r = await driver.executeScript(
        "const r = arguments[0].getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2];",
        element,
      );
      return [Math.round(start.x + r[0]), Math.round(start.y + r[1])];
    };
    // Bridge messages since the last look, the look itself left out.
    const messagesSince = async () => (await app.invoke("plugin:automation|message_times", {})).value.length - 1;
    const press = async ([x, y]) => {
      await xdotool("mousemove", x, y);
      await messagesSince();
      await xdotool("mousedown", 1);
    };
    const moveBy = async ([x, y], [dx, dy]) => {
      for (let i = 1; i <= 10; i++) await xdotool("mousemove", x + Math.round((dx * i) / 10), y + Math.round((dy * i) / 10));
    };

    // The page sends the HUD's marks once the frame showing its new layout has
    // been presented, which may fall after the road above; only a bridge quiet
    // for a while says that no message but a drag can come.
    let quietSince = Date.now();
    await settle(
      async () => {
        if ((await messagesSince()) > 0) quietSince = Date.now();
        return Date.now() - quietSince;
      },
      (quiet) => quiet >= 1500,
    );
    const button = await centre(await find(driver, byTitle("Parking Lot")));
    await press(button);
    await moveBy(button, [60, 40]);
    await xdotool("mouseup", 1);
    await sleep(300);
    assert.equal(await messagesSince(), 0, "a press on a button asks for no drag");
    assert.deepEqual(await geometry(windowId), start, "a press on a button does not move the window");

    const body = await centre(await find(driver, byText("Ready to Work")));
    await press(body);
    // The window manager follows the pointer once the shell has handed it the
    // drag; motion before that is lost, so the pointer keeps stirring at its goal.
    await settle(messagesSince, (n) => n > 0);
    await moveBy(body, [100, 50]);
    const goal = [body[0] + 100, body[1] + 50];
    const moved = await settle(
      async () => {
        await xdotool("mousemove", goal[0] - 1, goal[1]);
        await xdotool("mousemove", goal[0], goal[1]);
        return geometry(windowId);
      },
      (g) => g.x === start.x + 100 && g.y === start.y + 50,
    );
    await xdotool("mouseup", 1);
    // Had the button press started a drag, the two moves would add up.
    assert.deepEqual(moved, { ...start, x: start.x + 100, y: start.y + 50 });
    hudPosition = moved;
  });

  test("a second start the same day shows the HUD alone at its size", async () => {
    assert.ok(hudPosition, "runs after the road above");
    await app.close();
    app = await startApp({ withWindowManager: true, dataHome });
    windowId = await windowOf(await app.pid());
    const score = await find(app.driver, By.css('[data-testid="hud-score"]'));
    assert.equal(await score.getText(), "81");
    await find(app.driver, byText("Ready to Work"));
    await checkStep(app.driver, windowId, HUD_ONLY, "hudOnly");
    assert.equal((await app.driver.findElements(byText("Daily Calibration"))).length, 0);
  });
});
