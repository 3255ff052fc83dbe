// After the session, by hand in the real window: thoughts parked from the HUD
// while a session runs, the end through the stop button, the game tape, the
// debrief saved and the harvest that files each thought; then a second session
// whose debrief is skipped and which closes without a harvest. What was stored
// is read back after each road; the window's size is checked at each step.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { By, byText, click, find, gone, type } from "../lib/page.js";
import {
  checkStep,
  endSessionCompleted,
  parkThoughts,
  passBadgeCards,
  sessionLook,
  startCalibrated,
  startShortSession,
  windowSizes,
} from "../lib/road.js";
import { settle, sleep } from "../lib/x11.js";
import { valueOf } from "../lib/interventions.js";

const KEPT = "Email the landlord about the boiler";
const DROPPED = "Look up that film with the lighthouse";
const LEFT_OPEN = "Sketch the chart for Friday";
const WENT_WELL = "  Wrote the whole intro without looking away  ";
const FRICTION = "The neighbour's drill";

// A harvest box, found by its thought's text.
const harvestBox = (driver, text) => find(driver, By.xpath(`//article[.//p[normalize-space(.)='${text}']]`));
const choice = (box, label) => box.findElement(By.xpath(`.//button[normalize-space(.)='${label}']`));
const isPressed = async (button) => (await button.getAttribute("aria-pressed")) === "true";

describe("after the session", () => {
  let app;
  let windowId;
  let sizes;
  let first;
  let second;
  let askedFriction;

  const shownAt = (key) => checkStep(app.driver, windowId, sizes[key], key);
  const value = (cmd, args) => valueOf(app, cmd, args);
  const openItems = async () => value("get_active_parking_lot_items");
  const itemNamed = async (text) => (await openItems()).find((item) => item.text === text);
  const newestSession = async () => {
    const all = await value("get_all_sessions");
    return all.reduce((a, b) => (a.startedAt >= b.startedAt ? a : b));
  };
  // The session's end as stored, once the end sequence has written it.
  const storedEnd = async (sessionId) => {
    const read = () => value("get_session", { sessionId });
    const record = await settle(read, (r) => r?.endReason === "mission_complete", 15000);
    assert.equal(record?.endReason, "mission_complete");
    return record;
  };

  before(async () => {
    sizes = await windowSizes();
    ({ app, windowId } = await startCalibrated());
    await shownAt("hudOnly");
  });
  after(async () => {
    await app?.close();
  });

  test("two thoughts parked from the HUD during a Zen session belong to it", async () => {
    const { driver } = app;
    await startShortSession(driver, "Zen", shownAt);
    await shownAt("hudOnly");
    first = await newestSession();
    assert.equal(first.endedAt, null);

    await parkThoughts(driver, [KEPT, DROPPED], shownAt);
    await sessionLook(driver, "Zen");
    await shownAt("hudOnly");

    const parked = await openItems();
    assert.deepEqual(parked.map((item) => item.text).sort(), [DROPPED, KEPT].sort());
    for (const item of parked) {
      assert.deepEqual(
        { sessionId: item.sessionId, status: item.status, action: item.action },
        { sessionId: first.sessionId, status: "OPEN", action: null },
        item.text,
      );
    }
  });

  test("the stop leads to the game tape, the debrief saved and the harvest of both thoughts", async () => {
    assert.ok(first, "runs after the session above");
    const { driver } = app;
    await endSessionCompleted(driver, shownAt);
    await passBadgeCards(driver);
    await find(driver, byText("The Game Tape"), 15000);
    await shownAt("postSessionSummary");
    await find(driver, byText("Zen Mode"));
    const ended = await storedEnd(first.sessionId);

    await click(driver, byText("Reflect", "button"));
    await find(driver, byText("DEBRIEF"));
    await shownAt("sessionReflection");
    const save = await find(driver, byText("Save Reflection", "button"));
    assert.equal(await save.isEnabled(), false);
    const wentWell = await find(driver, By.css('textarea[aria-label="What went well this session?"]'));
    // The panel puts the focus there itself.
    const focused = () => driver.switchTo().activeElement().getAttribute("aria-label");
    await driver.wait(async () => (await focused()) === "What went well this session?", 5000, "the focus to arrive");
    await type(driver, wentWell, WENT_WELL);
    await driver.wait(() => save.isEnabled(), 5000, "Save Reflection to be enabled");

    // The friction question comes only after a session with little flow.
    const frictionHeader = By.xpath("//button[contains(normalize-space(.), 'What was the friction?')]");
    askedFriction = (await driver.findElements(frictionHeader)).length > 0;
    assert.equal(askedFriction, (ended.flowEfficiency ?? 100) < 60, `flow efficiency ${ended.flowEfficiency}`);
    if (askedFriction) {
      await click(driver, frictionHeader);
      await type(driver, By.css('textarea[aria-label="What was the friction?"]'), FRICTION);
    }
    const energyQuestion = `Q${askedFriction ? 3 : 2}. How's your closing energy?`;
    await click(driver, By.xpath(`//button[contains(normalize-space(.), "${energyQuestion}")]`));
    const energized = await find(driver, By.xpath("//button[.//span[normalize-space(.)='Energized']]"));
    await click(driver, energized);
    await driver.wait(() => isPressed(energized), 5000, "Energized to be chosen");
    await click(driver, save);

    await gone(driver, byText("DEBRIEF"), 15000);
    await find(driver, byText("Parking Lot Harvest"), 15000);
    await shownAt("parkingLotHarvest");
    await harvestBox(driver, KEPT);
    await harvestBox(driver, DROPPED);
    assert.equal((await driver.findElements(By.css("article"))).length, 2);
  });

  test("the harvest keeps one thought for the next session, deletes the other and leaves the HUD alone", async () => {
    assert.ok(askedFriction !== undefined, "runs after the debrief above");
    const { driver } = app;
    const kept = await harvestBox(driver, KEPT);
    // Untouched, a thought shows as a task kept in the list.
    for (const label of ["Task", "Keep in List"]) assert.ok(await isPressed(await choice(kept, label)), label);
    for (const label of ["Idea", "research", "Add to Next Session"]) await click(driver, await choice(kept, label));
    await find(driver, byText("Will auto-appear in next session"));
    const dropped = await harvestBox(driver, DROPPED);
    await click(driver, await choice(dropped, "Delete"));
    await find(driver, byText("Will be removed permanently"));
    for (const [box, label] of [
      [kept, "Idea"],
      [kept, "research"],
      [kept, "Add to Next Session"],
      [dropped, "Task"],
      [dropped, "Delete"],
    ]) {
      assert.ok(await isPressed(await choice(box, label)), label);
    }

    await click(driver, byText("Complete Harvest", "button"));
    await gone(driver, byText("Parking Lot Harvest"), 15000);
    await shownAt("hudOnly");
    await find(driver, byText("Ready to Work"));
    assert.equal((await driver.findElements(By.css('[data-testid="hud-mode-name"]'))).length, 0);
  });

  test("the debrief, the filed thought and the next session's list are stored", async () => {
    assert.ok(first, "runs after the road above");
    const { sessionId } = first;
    // The store keeps no time of its own: a read stamps the reflection with the time of reading.
    const reflection = await value("get_reflection", { sessionId });
    assert.deepEqual(
      { ...reflection, createdAt: undefined },
      {
        sessionId,
        whatWentWell: WENT_WELL,
        frictionNotes: askedFriction ? FRICTION : null,
        closingEnergy: 4,
        skipped: false,
        createdAt: undefined,
      },
    );

    const open = await openItems();
    assert.deepEqual(
      open.map(({ id, timestamp, itemStatus, resolvedAt, ...filed }) => filed),
      [{ text: KEPT, sessionId, status: "OPEN", category: "idea", tags: ["research"], action: "next-session" }],
    );
    const next = await value("get_next_session_items");
    assert.deepEqual(next.map((item) => item.id), [open[0].id]);
  });

  test("a second session's skipped debrief is stored as skipped and closes without a harvest", async () => {
    assert.ok(first, "runs after the first road");
    const { driver } = app;
    await startShortSession(driver, "Flow", shownAt);
    second = await newestSession();
    assert.notEqual(second.sessionId, first.sessionId);
    // A thought of this session too, parked by keys alone: the skip still closes
    // without a harvest.
    await parkThoughts(driver, [LEFT_OPEN], shownAt, { byKeys: true });
    await shownAt("hudOnly");

    await endSessionCompleted(driver, shownAt);
    await passBadgeCards(driver);
    await find(driver, byText("The Game Tape"), 15000);
    await shownAt("postSessionSummary");
    await find(driver, byText("Flow Mode"));
    await storedEnd(second.sessionId);
    await click(driver, byText("Reflect", "button"));
    await find(driver, byText("DEBRIEF"));
    await shownAt("sessionReflection");
    await click(driver, byText("Skip", "button"));

    await gone(driver, byText("DEBRIEF"), 15000);
    await shownAt("hudOnly");
    await find(driver, byText("Ready to Work"));
    // Give a harvest that should not come the time to come.
    await sleep(1000);
    assert.equal((await driver.findElements(byText("Parking Lot Harvest"))).length, 0);
    await shownAt("hudOnly");

    const readSkipped = () => value("get_reflection", { sessionId: second.sessionId });
    const reflection = await settle(readSkipped, (r) => r !== null, 15000);
    assert.deepEqual(
      { ...reflection, createdAt: undefined },
      {
        sessionId: second.sessionId,
        whatWentWell: "",
        frictionNotes: null,
        closingEnergy: 3,
        skipped: true,
        createdAt: undefined,
      },
    );
    // The first session's debrief is untouched; the new thought waits, unfiled, with its session.
    assert.equal((await value("get_reflection", { sessionId: first.sessionId })).skipped, false);
    const leftOpen = await itemNamed(LEFT_OPEN);
    assert.deepEqual(
      { owner: leftOpen.sessionId, status: leftOpen.status, action: leftOpen.action },
      { owner: second.sessionId, status: "OPEN", action: null },
    );
    assert.deepEqual((await value("get_next_session_items")).map((item) => item.text), [KEPT]);
  });
});
