// The steps of the main road as a user takes them, with clicks and keys, for the
// tests, the screenshots and the benches that walk it.
import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import path from "node:path";
import { REPO, startApp } from "./harness.js";
import { WebElement } from "selenium-webdriver";
import { By, Key, byText, byTitle, click, find, gone, inView, nudge, ready, type } from "./page.js";
import { settle, settledSize, windowOf } from "./x11.js";

// The window's size for each panel, from the front end's own table, so a changed
// size is checked as it is: { hudOnly: { width, height }, ... }.
export async function windowSizes() {
  const source = await readFile(path.join(REPO, "frontend/src/api/window.ts"), "utf8");
  const sizes = {};
  for (const m of source.matchAll(/^\s+(\w+): \{ width: (\d+), height: (\d+) \}/gm)) {
    sizes[m[1]] = { width: Number(m[2]), height: Number(m[3]) };
  }
  return sizes;
}

// What the page draws, measured in the page: whether the HUD's pill lies wholly
// inside the viewport, and each surface drawn under it (the column's visible
// children, any dialog) that does not, with where it reaches. Half a pixel is
// let pass for fractional layout.
const LAYOUT = `
  const width = document.documentElement.clientWidth;
  const height = document.documentElement.clientHeight;
  const shown = (el) => el.getClientRects().length > 0;
  const box = (el) => el.getBoundingClientRect();
  const inside = (r) => r.left >= -0.5 && r.top >= -0.5 && r.right <= width + 0.5 && r.bottom <= height + 0.5;
  const name = (el) => (el.getAttribute("aria-label") || el.textContent || el.tagName).trim().slice(0, 40);
  const hud = document.querySelector('[data-testid="hud-pill"]');
  const surfaces = [...document.querySelectorAll('[data-testid="column-surfaces"] > *, [role="dialog"]')].filter(shown);
  return {
    viewport: width + "x" + height,
    hud: !hud || !shown(hud) ? "missing" : inside(box(hud)) ? "inside" : "cut off",
    cut: surfaces.filter((el) => !inside(box(el))).map((el) => {
      const r = box(el);
      return name(el) + " at " + [r.left, r.top, r.right, r.bottom].map(Math.round).join(",");
    }),
  };
`;

export async function layoutOf(driver) {
  return driver.executeScript(LAYOUT);
}

// The one check every step of a road makes: the HUD lies wholly inside the
// window and nothing drawn under it (the surface the window is sized for
// above all) is cut off. The page may lay out a moment after the window has
// its size, so it is looked at again for a while before it counts.
export async function assertLaidOut(driver, step, timeoutMs = 5000) {
  let last;
  const fits = async () => {
    last = await layoutOf(driver).catch(() => last);
    return last?.hud === "inside" && last.cut.length === 0;
  };
  await driver.wait(fits, timeoutMs).catch(() => {});
  assert.deepEqual({ hud: last?.hud, cut: last?.cut }, { hud: "inside", cut: [] }, `${step}: laid out in ${last?.viewport}`);
}

// A road's check of a step shown at the window size `want` (the table's entry
// `key`): the window takes it, first as X has it, then as the page lays out in
// it (the page's viewport follows the window a moment later, and until it has,
// what the panel shows still moves), and what it shows fits in it.
export async function checkStep(driver, windowId, want, key) {
  assert.deepEqual(await settledSize(windowId, want), want, key);
  const viewport = () => driver.executeScript("return { width: innerWidth, height: innerHeight }").catch(() => null);
  const laidOut = await settle(viewport, (v) => v?.width === want.width && v?.height === want.height);
  assert.deepEqual(laidOut, want, `${key}: the page's viewport`);
  await assertLaidOut(driver, key);
}

// Answers the four calibration steps: the sliders as they come, "Focused", and
// Email and Meetings. `atStep(step)` runs on each step before it is left.
export async function answerCalibration(driver, atStep = async () => {}) {
  for (let step = 1; step <= 4; step++) {
    await find(driver, byText(`Step ${step} of 4`));
    if (step === 3) await click(driver, byText("Focused", "button"));
    if (step === 4) for (const name of ["Email", "Meetings"]) await click(driver, byText(name, "button"));
    await assertLaidOut(driver, `calibration step ${step}`);
    await atStep(step);
    await click(driver, byText(step < 4 ? "Next" : "Complete Calibration", "button"));
  }
}

// Keys pressed on the page as a user presses them: to whatever has the focus,
// and heard by the panels' window listeners.
export async function press(driver, ...keys) {
  await driver.actions().sendKeys(...keys).perform();
}

// Whether the focused element is the one `locator` finds.
export async function hasFocus(driver, locator) {
  const [element] = await driver.findElements(locator);
  return !!element && WebElement.equals(element, await driver.switchTo().activeElement());
}

// Tab presses, as a user makes them, until the element `locator` finds has the focus.
export async function tabTo(driver, locator, most = 20) {
  for (let i = 0; i < most && !(await hasFocus(driver, locator)); i++) await press(driver, Key.TAB);
  assert.ok(await hasFocus(driver, locator), `${locator} to take the focus by Tab`);
}

// From the idle HUD to the entry point, ready for its keys: the panel listens
// for them from just after it is drawn, which is over before its entrance ends.
export async function openEntryPoint(driver) {
  await click(driver, byTitle("Start Session"));
  await ready(driver, byText("Choose your path"));
  await assertLaidOut(driver, "entry point");
}

// From the entry point to the Quick Start, by its key.
export async function openQuickStart(driver) {
  await press(driver, "1");
  await find(driver, byText("Select mode & duration"));
  await assertLaidOut(driver, "quick start");
}

// The HUD's running-session look: the mode's name and the clock line.
export async function sessionLook(driver, mode, timeoutMs = 15000) {
  const name = await find(driver, By.css('[data-testid="hud-mode-name"]'), timeoutMs);
  await driver.wait(async () => (await name.getText()) === mode, timeoutMs, `the HUD to show a ${mode} session`);
  return find(driver, By.css('[data-testid="hud-time"]'), timeoutMs);
}

// The HUD's score as a number.
export async function hudScore(driver) {
  return Number(await (await find(driver, By.css('[data-testid="hud-score"]'))).getText());
}

export { Key };

// The Quick Start's shortest length, in minutes.
export const SHORTEST_MINUTES = 5;

// From the idle HUD to a running session in `mode` of the shortest length, by
// the HUD's start button, the entry point and the Quick Start. `atStep(panel)`
// runs while the entry point and the Quick Start are open. Resolves with the
// HUD's clock once the session runs.
export async function startShortSession(driver, mode, atStep = async () => {}) {
  await openEntryPoint(driver);
  await atStep("entryPoint");
  await openQuickStart(driver);
  await atStep("quickStart");
  await click(driver, By.xpath(`//button[@aria-pressed][.//span[normalize-space(.)='${mode}']]`));
  await find(driver, byText(`Mode: ${mode}`));
  // The slider's start depends on the smart defaults: step down until it stops.
  const slider = await find(driver, By.css('input[type="range"][aria-label="Duration"]'));
  for (let i = 0; i < 30 && (await slider.getAttribute("value")) !== String(SHORTEST_MINUTES); i++) {
    await nudge(driver, slider, -1);
  }
  await click(driver, byText("Start Session", "button"));
  await gone(driver, byText("QUICK START"), 15000);
  const clock = await sessionLook(driver, mode);
  await assertLaidOut(driver, `${mode} session`);
  return clock;
}

const NEXT = byText("NEXT", "button");

// From the idle HUD through the wizard's steps of a deep session to the save
// prompt: Create New (key 3), the intention, Legend for 30 minutes, `apps` found
// by the first letters of their names, `domain` in the first domain field, and
// the grounding countdown ended early. `atStep(name)` runs on each view before
// it is left: "type", "victory", "configuring" (the moment it shows), "apps",
// "browser", "grounding", "countdown", "ready".
export async function throughWizard(driver, { intention, apps = [], domain } = {}, atView = async () => {}) {
  const atStep = async (name) => {
    // The configuring view passes by itself: it is looked at as it is.
    if (name !== "configuring") await assertLaidOut(driver, `wizard: ${name}`);
    await atView(name);
  };
  await openEntryPoint(driver);
  await press(driver, "3");
  await find(driver, byText("Choose Your Session Type"));
  await atStep("type");
  await click(driver, NEXT);

  await find(driver, byText("Define Your Victory"));
  await type(driver, By.css('input[placeholder="What matters most in this session?"]'), intention);
  await click(driver, byText("Legend", "button"));
  // 25 to 30 minutes, one step of five.
  await nudge(driver, await find(driver, By.css('input[type="range"]')), 1);
  await atStep("victory");
  await click(driver, NEXT);
  await find(driver, By.xpath("//*[starts-with(normalize-space(.), 'CONFIGURING')]"));
  await atStep("configuring");

  await find(driver, byText("Whitelist: Applications"), 15000);
  const search = await find(driver, By.css('input[placeholder="Search installed apps..."]'));
  for (const name of apps) {
    await type(driver, search, name.slice(0, 4));
    await click(driver, By.xpath(`//button[.//*[normalize-space(.)=${JSON.stringify(name)}]]`));
  }
  await atStep("apps");
  await click(driver, NEXT);

  await find(driver, byText("Whitelist: Browser & Domains"));
  if (domain) await type(driver, By.css('input[placeholder*="."]'), domain);
  await atStep("browser");
  await click(driver, NEXT);

  await find(driver, byText("Get Grounded"));
  await atStep("grounding");
  await click(driver, byText("Begin Preparation", "button"));
  await find(driver, byText("Start Now", "button"));
  await atStep("countdown");
  await click(driver, byText("Start Now", "button"));
  await find(driver, byText("Are you ready to start or do you need more time?"));
  await atStep("ready");
  await click(driver, byText("Start Now", "button"));
  await find(driver, byText("Save these settings for next time?"));
  await assertLaidOut(driver, "save prompt");
}

// Parks each thought through the HUD's parking-lot button and closes the panel
// again; `atStep("parkingLot")` runs while it is open. The button is clicked,
// or with `byKeys` reached by Tab and pressed with Enter. The thoughts are typed
// to whatever has the focus, each ended with Enter: the panel's field takes it
// when the panel opens, and the Enter must not also press the HUD's button.
// A thought counts as parked once its row shows and the field has been
// cleared, which comes after the link to the running session is stored.
export async function parkThoughts(driver, texts, atStep = async () => {}, { byKeys = false } = {}) {
  if (byKeys) {
    await tabTo(driver, byTitle("Parking Lot"));
    await press(driver, Key.ENTER);
  } else {
    await click(driver, byTitle("Parking Lot"));
  }
  const panel = await find(driver, By.css('section[aria-labelledby="parking-lot-title"]'));
  await assertLaidOut(driver, "parking lot");
  await atStep("parkingLot");
  const fieldLocator = By.css('input[placeholder="Type a thought, task, or idea... (Press Enter)"]');
  const field = await ready(driver, fieldLocator);
  assert.ok(await hasFocus(driver, fieldLocator), "the parking lot's field has the focus");
  for (const text of texts) {
    await press(driver, text, Key.ENTER);
    await find(driver, byText(text, "span"), 15000);
    await driver.wait(async () => (await field.getAttribute("value")) === "", 15000, "the field to clear");
    assert.ok(await panel.isDisplayed(), `the parking lot still open after parking ${text}`);
  }
  await click(driver, await panel.findElement(By.css('button[aria-label="Close"]')));
  await gone(driver, byText("PARKING LOT"));
}

// Ends the running session through the HUD's stop button and the end-session
// dialog, as completed; `atStep("endSession")` runs while the dialog is open.
export async function endSessionCompleted(driver, atStep = async () => {}) {
  await click(driver, byTitle("Stop Session"));
  await find(driver, byText("End Session"));
  await assertLaidOut(driver, "end-session dialog");
  await atStep("endSession");
  await click(driver, byText("I completed what I intended", "button"));
  await click(driver, byText("Continue", "button"));
  await gone(driver, byText("End Session"), 15000);
}

const BADGE_CARD = By.css('[role="dialog"][aria-labelledby="badge-notification-name"]');
const SUMMARY = byText("The Game Tape");

// After a session's end, the cards of the badges it unlocked come one at a time
// before the summary. Dismisses each as it shows, with `atCard(name)` run
// first, and resolves with their names in order once the summary is there.
export async function passBadgeCards(driver, atCard = async () => {}) {
  const names = [];
  for (;;) {
    const next = async () => {
      const [card] = await driver.findElements(BADGE_CARD);
      if (card) return { card, name: await card.findElement(By.css("h2")).getAttribute("textContent") };
      // The summary waits, hidden, behind the cards: it counts once it shows.
      return (await inView(driver, SUMMARY)) ? { card: null } : null;
    };
    // A card that goes while it is read is looked for again.
    const shown = await driver.wait(() => next().catch(() => null), 15000, "a badge card or the summary");
    if (!shown.card) {
      await assertLaidOut(driver, "after the badge cards");
      return names;
    }
    await assertLaidOut(driver, `badge card ${shown.name}`);
    await atCard(shown.name);
    names.push(shown.name);
    await click(driver, await shown.card.findElement(By.xpath(".//button[normalize-space(.)='Dismiss']")));
    await driver.wait(async () => {
      const after = await next().catch(() => undefined);
      return after !== undefined && after?.name !== shown.name;
    }, 10000, `the card of ${shown.name} to close`);
  }
}

// A fresh data folder's program under a window manager, through its first
// calibration to the idle HUD. Resolves with the session and its window's id.
// `prepare` is startApp's.
export async function startCalibrated({ prepare } = {}) {
  const app = await startApp({ withWindowManager: true, timeoutMs: 60000, prepare });
  const windowId = await windowOf(await app.pid(), 30000);
  await find(app.driver, byText("Daily Calibration"), 30000);
  await answerCalibration(app.driver);
  await find(app.driver, byText("Ready to Work"));
  await assertLaidOut(app.driver, "the idle HUD");
  return { app, windowId };
}
