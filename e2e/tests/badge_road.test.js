// Badges announced by hand in the real window: a fresh data folder's first
// completed session unlocks more than one badge; their cards come one at a time
// in the order the back end unlocked them, each closing by itself after 15 s or
// at once when dismissed, and the summary follows the last one. The window has
// the cards' size while they show and the summary's after.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import path from "node:path";
import { REPO } from "../lib/harness.js";
import { By, byText, find } from "../lib/page.js";
import {
  endSessionCompleted,
  passBadgeCards,
  shownAt as panelShown,
  startCalibrated,
  startShortSession,
  windowSizes,
} from "../lib/road.js";

const CARD = By.css('[role="dialog"][aria-labelledby="badge-notification-name"]');
const SUMMARY = byText("The Game Tape");
const CARD_MS = 15000;

// The badges' names in the order the back end's log says it unlocked them.
async function unlockedInOrder(stdout) {
  const catalogue = JSON.parse(await readFile(path.join(REPO, "backend/src/badges/badge_catalogue.json"), "utf8"));
  const nameOf = new Map(catalogue.badges.map((badge) => [badge.id, badge.name]));
  const names = [];
  for (const line of stdout.split("\n")) {
    const byName = line.match(/^\[Badges\] Unlocked: .* - (.+)$/);
    const byId = line.match(/^\[Badges\] Unlocked (?:custom|meta) badge: (\w+)$/);
    if (byName) names.push(byName[1]);
    else if (byId) names.push(nameOf.get(byId[1]));
  }
  return names;
}

describe("badge road", () => {
  let app;
  let windowId;
  let sizes;

  const shownAt = (key) => panelShown(app.driver, windowId, sizes[key], key);
  const cardName = async () => {
    const [card] = await app.driver.findElements(CARD);
    return card ? card.findElement(By.css("h2")).getAttribute("textContent") : null;
  };

  before(async () => {
    sizes = await windowSizes();
    ({ app, windowId } = await startCalibrated());
    await shownAt("hudOnly");
  });
  after(async () => {
    await app?.close();
  });

  test("a first completed session's badges show one by one in unlock order, then the summary", async () => {
    const { driver } = app;
    await startShortSession(driver, "Flow");
    await endSessionCompleted(driver);

    // The first card is left to close by itself; the next one takes its place.
    await find(driver, CARD, 15000);
    const first = await cardName();
    const shownAtMs = Date.now();
    await shownAt("badgeNotification");
    assert.equal((await driver.findElements(SUMMARY)).length, 0, "the summary waits behind the cards");
    await driver.wait(async () => (await cardName().catch(() => first)) !== first, CARD_MS + 5000, "the first card to time out");
    // The card counts from its mounting, which comes a moment before the end
    // dialog has gone and the road can see it.
    const waited = Date.now() - shownAtMs;
    assert.ok(waited >= CARD_MS - 3000, `the first card closed after ${waited} ms`);

    // The rest are dismissed; each one holds the window at the cards' size.
    const rest = await passBadgeCards(driver, async () => {
      await shownAt("badgeNotification");
      assert.equal((await driver.findElements(SUMMARY)).length, 0, "the summary waits behind the cards");
    });
    const names = [first, ...rest];
    assert.ok(names.includes("First Blood") && names.includes("The Wall"), `cards: ${names}`);
    assert.deepEqual(names, await unlockedInOrder(await app.stdout()));

    await find(driver, SUMMARY);
    await shownAt("postSessionSummary");
    assert.equal(await cardName(), null);
  });
});
