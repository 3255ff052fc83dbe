// Pictures of the real window, one PNG per state, at the window's own size:
// the calibration's steps, the HUD's looks and the main road from the entry
// point to a session's end through the real App, and the states the App cannot
// reach yet through the page's preview fixtures.
// Run: make screenshots (writes build/screenshots/ and prints a size table).
import { mkdir, writeFile } from "node:fs/promises";
import path from "node:path";
import { fixtureApplications } from "./lib/apps.js";
import { foregroundApps } from "./lib/foreground.js";
import { watchSwitches } from "./lib/interventions.js";
import { REPO, startApp } from "./lib/harness.js";
import { decodePng } from "./lib/png.js";
import { sleep } from "./lib/x11.js";
import { By, Key, byText, byTitle, click, find, gone } from "./lib/page.js";
import {
  answerCalibration,
  assertLaidOut,
  layoutOf,
  openEntryPoint,
  openQuickStart,
  passBadgeCards,
  press,
  sessionLook,
  startShortSession,
  throughWizard,
  windowSizes,
} from "./lib/road.js";

const OUT = path.join(REPO, "build/screenshots");

const pngSize = (png) => ({ width: png.readUInt32BE(16), height: png.readUInt32BE(20) });

// A picture taken while the window is still being repainted after a resize can
// come out all black: every byte of its pixels is zero.
const isBlank = (png) => decodePng(png).pixels.every((byte) => byte === 0);

// Two pictures of one settled state differ only where the HUD's marks twinkle
// or a pulse steps: a few small areas, far below one level a byte on average.
function differ(a, b) {
  const [p, q] = [decodePng(a).pixels, decodePng(b).pixels];
  if (p.length !== q.length) return true;
  let sum = 0;
  for (let i = 0; i < p.length; i++) sum += Math.abs(p[i] - q[i]);
  return sum / p.length > 1;
}

const HUD_PREVIEWS = [
  ["hud-session-flow", "phase=session&sessionMode=Flow&bandwidth=72&elapsed=754&remaining=746&streak=3"],
  ["hud-session-legend-at-risk", "phase=session&sessionMode=Legend&bandwidth=64&elapsed=754&remaining=746&streak=3&atRisk=1"],
  ["hud-session-zen-low", "phase=session&sessionMode=Zen&bandwidth=22&elapsed=3000&remaining=0"],
  ["hud-session-in-flow", "phase=session&sessionMode=Legend&bandwidth=91&elapsed=1800&remaining=1800&flow=1&streak=12"],
  ["hud-paused", "phase=paused&sessionMode=Legend&bandwidth=64&elapsed=754&remaining=746&streak=3"],
  ["hud-paused-in-flow", "phase=paused&sessionMode=Zen&bandwidth=88&elapsed=754&remaining=746&flow=1"],
  ["hud-idle-streak-at-risk", "phase=idle&bandwidth=72&streak=3&atRisk=1"],
  ["hud-idle-streak", "phase=idle&sessionMode=Zen&bandwidth=85&streak=5"],
];

// The delay gate at each colour of its countdown and the block screen at each
// severity, with and without the extension box.
const INTERVENTION_PREVIEWS = [
  ["delay-gate-cyan", "delay-gate&seconds=10&offense=1"],
  ["delay-gate-amber", "delay-gate&seconds=6&offense=2"],
  ["delay-gate-red", "delay-gate&seconds=2&offense=4"],
  ["block-screen-warning", "block-screen&offense=1"],
  ["block-screen-severe-extended", "block-screen&offense=3"],
  ["block-screen-critical-extended", "block-screen&offense=6"],
  ["block-screen-critical", "block-screen&offense=8"],
];

// What the App shows once a session has ended, by its window size key.
const AFTER_END = "postSessionSummary";

const sizes = await windowSizes();
// The developer badge panel asks for a size of its own, outside the table.
sizes.badgeTestPanel = { width: 650, height: 700 };
await mkdir(OUT, { recursive: true });
const rows = [];
const app = await startApp({ prepare: fixtureApplications });
const { driver } = app;

// Waits until the window has the state's size and every entrance animation has
// ended (endless ones, such as pulses, are taken as they are, and paused ones
// where they were held). A passing state (`{ passing: true }`) is taken as soon
// as the window has its size.
async function shot(name, sizeKey, { passing = false } = {}) {
  const want = sizes[sizeKey];
  await driver.wait(
    () =>
      driver.executeScript(
        `const [w, h] = arguments;
         return innerWidth === w && innerHeight === h && (arguments[2] || document.getAnimations().every(
           (a) => a.effect.getComputedTiming().iterations === Infinity || a.playState === "finished" || a.playState === "paused"));`,
        want.width,
        want.height,
        passing,
      ),
    10000,
    `${name}: window ${want.width}x${want.height}`,
  );
  // A web view busy drawing (a blurred backdrop) can take longer than that to
  // show its first frame at a new size, and until then the window keeps the
  // old picture: a picture counts once the next one shows the same.
  let png;
  let previous;
  for (let attempt = 0; attempt < 20 && (!png || isBlank(png) || !previous || differ(previous, png)); attempt++) {
    // Two frames, so what was just laid out has been painted, then a moment for
    // the window to show them.
    await driver.executeAsyncScript("const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(done));");
    await sleep(150);
    previous = png;
    png = await windowPicture();
  }
  await writeFile(path.join(OUT, `${name}.png`), png);
  const got = pngSize(png);
  const { hud, cut } = await layoutOf(driver);
  const laidOut = hud === "inside" && cut.length === 0;
  if (!laidOut) console.error(`${name}: HUD ${hud}; cut off: ${cut.join("; ")}`);
  rows.push({ name, sizeKey, want, got, ok: got.width === want.width && got.height === want.height, laidOut });
}

// The window's pixels as the X server holds them: the page and what the shell
// draws over it (the HUD's twinkling dots), as a user sees them. The driver's
// own screenshot holds the page alone.
async function windowPicture() {
  const reply = await app.invoke("plugin:automation|window_snapshot", {});
  if (!reply.ok) throw new Error(`window snapshot: ${reply.error}`);
  return Buffer.from(reply.value, "base64");
}

async function preview(query) {
  await driver.executeScript("location.hash = arguments[0]; location.reload();", `preview=${query}`);
  await driver.wait(
    () => driver.executeScript("return !!window.tarnwell && document.readyState === 'complete' && !!document.querySelector('[data-preview]')"),
    10000,
  );
}

// Holds a bandwidth prompt's countdown bar where it stands after `ms`.
async function holdCountdown(ms) {
  await driver.executeScript(
    `for (const a of document.getAnimations()) if (a.animationName === "shrink") { a.pause(); a.currentTime = arguments[0]; }`,
    ms,
  );
}

// Parks thoughts straight through the back end, as the panel would: the first
// outside a session, the others during the main road's stored session (an item
// can only name a stored session), one of them in progress.
const PARKED = [
  ["Renew the passport before June", {}],
  ["Ask Dana about the Q3 numbers", { inSession: true, itemStatus: "in-progress" }],
  ["Idea: a weekly digest of open review comments, grouped by repository and sorted by age", { inSession: true }],
  ["Book the dentist", { inSession: true }],
];

async function parkThoughts(sessionId) {
  for (const [text, { inSession, ...updates }] of PARKED) {
    const added = await app.invoke("add_parking_lot_item", { text });
    if (!added.ok) throw new Error(`add_parking_lot_item: ${added.error}`);
    if (inSession) updates.sessionId = sessionId;
    if (Object.keys(updates).length === 0) continue;
    const updated = await app.invoke("update_parking_lot_item", { id: added.value.id, updates });
    if (!updated.ok) throw new Error(`update_parking_lot_item: ${updated.error}`);
  }
}

async function parkingLotPictures() {
  await preview("parking-lot");
  await find(driver, byText("No items in parking lot yet"));
  await shot("parking-lot-empty", "parkingLot");
  const sessions = await app.invoke("get_all_sessions", {});
  const sessionId = sessions.value[0].sessionId;
  await parkThoughts(sessionId);
  await preview("parking-lot");
  await find(driver, byText("Your Items"));
  await shot("parking-lot", "parkingLot");
  await click(driver, byText("In Progress", "button"));
  await find(driver, By.css('[role="menu"]'));
  await shot("parking-lot-status-menu", "parkingLot");
  // The row's buttons show on hover; the press goes straight to the element.
  await preview("parking-lot");
  await find(driver, byText("Your Items"));
  await driver.executeScript("arguments[0].click()", await driver.findElement(byTitle("Edit")));
  await find(driver, By.css('[aria-label="Edit item"]'));
  await shot("parking-lot-editing", "parkingLot");

  await preview(`harvest&sessionId=${sessionId}`);
  await find(driver, byText("Book the dentist"));
  await shot("harvest", "parkingLotHarvest");
  await click(driver, byText("Idea", "button"));
  await click(driver, byText("urgent", "button"));
  await click(driver, byText("Add to Next Session", "button"));
  await shot("harvest-chosen", "parkingLotHarvest");
  await preview("harvest&sessionId=no-such-session");
  await find(driver, byText("No items to harvest. You stayed focused!"));
  await shot("harvest-empty", "parkingLotHarvest");
}

// Five presets of the user's own, as many as may be kept.
async function keepFivePresets() {
  const presets = [
    ["Deep Coding", "💻", "Legend", 90, ["Visual Studio Code", "Terminal", "Slack", "Figma"]],
    ["Morning Writing", "📝", "Flow", 45, ["Obsidian"]],
    ["Inbox Zero", "📧", "Zen", 30, []],
    ["Design review with the whole product team", "🎨", "Flow", 60, ["Figma", "Slack"]],
    ["Reading", "📚", "Zen", 25, []],
  ];
  for (const [name, icon, mode, durationMinutes, whitelistedApps] of presets) {
    const input = { name, icon, mode, durationMinutes, whitelistedApps, whitelistedDomains: [], useDefaultBlocklist: true, includeMentalPrep: true };
    const created = await app.invoke("create_user_preset", { input });
    if (!created.ok) throw new Error(`create_user_preset: ${created.error}`);
  }
}

// The wizard's steps and the save prompt through the real App, the parking
// lot's items offering the parking-lot session; then the picker full, with its
// card menu, the edit panel and the delete dialog.
async function presetPictures() {
  await driver.executeScript("location.hash = ''; location.reload();");
  await find(driver, byText("Ready to Work"), 15000);
  const wizardShots = async (step) => {
    if (step === "type") {
      await shot("wizard-step-1", "preSession");
      await click(driver, byText("Parking Lot Session", "span"));
      await click(driver, byText("NEXT", "button"));
      await find(driver, byText("Select Parking Lot Items"));
      await click(driver, byText("Book the dentist", "button"));
      await shot("wizard-step-2-parking-lot", "preSession");
      await click(driver, byText("Back", "button"));
      await click(driver, byText("Deep Session", "span"));
    }
    const names = {
      victory: "wizard-step-2",
      configuring: "wizard-configuring",
      browser: "wizard-step-4",
      grounding: "wizard-step-5",
      countdown: "wizard-step-5-countdown",
      ready: "wizard-step-5-ready",
    };
    if (step === "apps") {
      await shot("wizard-step-3-list", "preSession");
      await click(driver, byText("Close list", "button"));
      await shot("wizard-step-3-chosen", "preSession");
    } else if (step === "grounding") {
      await click(driver, byText("Deep breathing", "button"));
      await click(driver, byText("Stretch", "button"));
      await shot(names[step], "preSession");
    } else if (names[step]) {
      await shot(names[step], "preSession", { passing: step === "configuring" });
    }
  };
  const road = { intention: "Ship the parser's error messages", apps: ["Visual Studio Code", "Slack", "Google Chrome"], domain: "github.com" };
  await throughWizard(driver, road, wizardShots);
  await shot("save-prompt", "savePrompt");
  await (await find(driver, By.css('input[placeholder="e.g., Deep Coding, Morning Focus"]'))).sendKeys(" ");
  await click(driver, byText("Save & Start", "button"));
  await find(driver, byText("Please enter a name for your preset"));
  await shot("save-prompt-no-name", "savePrompt");
  await click(driver, By.css('[aria-label="Back"]'));
  await find(driver, byText("Choose Your Session Type"));
  await click(driver, By.css('[aria-label="Close"], [title="Close"]'));
  await gone(driver, byText("PREPARE YOUR MIND"));

  await keepFivePresets();
  await throughWizard(driver, { intention: "Answer the mail" });
  await shot("save-prompt-limit", "savePrompt");
  await click(driver, By.css('[aria-label="Back"]'));
  await find(driver, byText("Choose Your Session Type"));
  await click(driver, By.css('[aria-label="Close"], [title="Close"]'));
  await gone(driver, byText("PREPARE YOUR MIND"));

  await openEntryPoint(driver);
  await press(driver, "2");
  await find(driver, byText("Deep Coding"));
  await shot("preset-picker-full", "presetPicker");
  await click(driver, By.css('[aria-label="More options for Deep Coding"]'));
  await find(driver, By.css('[role="menu"]'));
  await shot("preset-picker-card-menu", "presetPicker");
  await click(driver, By.xpath("//*[@role='menuitem'][contains(normalize-space(.), 'Edit')]"));
  await find(driver, byText("Edit Preset"));
  await shot("preset-edit", "presetPicker");
  await click(driver, byText("Cancel", "button"));
  await gone(driver, byText("Edit Preset"));
  await click(driver, By.css('[aria-label="More options for Reading"]'));
  await click(driver, By.xpath("//*[@role='menuitem'][contains(normalize-space(.), 'Delete')]"));
  await find(driver, byText('Delete "Reading"?'));
  // The blurred backdrop's first frame comes a few hundred milliseconds after
  // the dialog is in the page; a picture taken before it shows the list alone.
  await sleep(500);
  await shot("preset-delete", "presetPicker");
  await click(driver, byText("Cancel", "button"));
}

async function throughCalibration(pictures) {
  await answerCalibration(driver, async (step) => {
    if (pictures) await shot(`calibration-step-${step}`, "calibration");
  });
}

// From the idle HUD through a Quick Start Flow session to its end, stopped early.
async function mainRoad() {
  await openEntryPoint(driver);
  await shot("entry-point", "entryPoint");
  await press(driver, "2");
  await find(driver, byText("Choose a saved configuration"));
  await shot("preset-picker", "presetPicker");
  await click(driver, By.css('[aria-label="Back"]'));
  await find(driver, byText("Choose your path"));
  await openQuickStart(driver);
  await shot("quick-start", "quickStart");
  await press(driver, "2");
  await find(driver, byText("Mode: Flow"));
  await shot("quick-start-flow", "quickStart");
  await click(driver, byText("Start Session", "button"));
  await sessionLook(driver, "Flow");
  await shot("hud-session-running", "hudOnly");
  // A panel open under the end-session dialog waits behind it, and is back after Cancel.
  await click(driver, byTitle("Parking Lot"));
  const thought = await find(driver, By.css('input[placeholder="Type a thought, task, or idea... (Press Enter)"]'));
  await thought.sendKeys("Half-typed thought");
  await click(driver, byTitle("Stop Session"));
  await find(driver, byText("End Session"));
  await shot("end-session-over-parking-lot", "endSession");
  await click(driver, byText("Cancel", "button"));
  await find(driver, byText("PARKING LOT"));
  await shot("parking-lot-after-cancel", "parkingLot");
  await click(driver, By.css('section[aria-labelledby="parking-lot-title"] button[aria-label="Close"]'));
  await gone(driver, byText("PARKING LOT"));
  await click(driver, byTitle("Stop Session"));
  await find(driver, byText("End Session"));
  await shot("end-session", "endSession");
  await click(driver, byText("I'm stopping early", "button"));
  await click(driver, byText("Energy dropped", "button"));
  await shot("end-session-stopping-early", "endSession");
  await click(driver, byText("Continue", "button"));
  await gone(driver, byText("End Session"));
  await passBadgeCards(driver, (name) => shot(`badge-card-after-session-${name.toLowerCase().replace(/\W+/g, "-")}`, "badgeNotification"));
  await shot("after-session-end", AFTER_END);
  await click(driver, byText("Reflect", "button"));
  await find(driver, byText("DEBRIEF"));
  await shot("reflection-after-session", "sessionReflection");
  await click(driver, byText("Skip", "button"));
  await gone(driver, byText("DEBRIEF"));
}

// A badge card shown from the developer panel over the open entry point: the
// entry point waits behind the card and comes back at its own size.
async function waitingBehindCardPictures() {
  await openEntryPoint(driver);
  await driver.actions().keyDown(Key.CONTROL).keyDown(Key.SHIFT).sendKeys("b").keyUp(Key.SHIFT).keyUp(Key.CONTROL).perform();
  await click(driver, By.css('[title="Trigger badge unlock toast"]'));
  await find(driver, By.css('[role="dialog"][aria-labelledby="badge-notification-name"]'));
  await shot("badge-card-over-entry-point", "badgeNotification");
  await click(driver, byText("Dismiss", "button"));
  await find(driver, byText("Choose your path"));
  await shot("entry-point-after-card", "entryPoint");
  await press(driver, Key.ESCAPE);
  await gone(driver, byText("Choose your path"));
}

const END_DIALOG = By.css('[role="dialog"][aria-labelledby="end-session-title"]');
const CARD = By.css('[role="dialog"][aria-labelledby="badge-notification-name"]');

// Whether the element is in the page but not drawn: it waits behind what is in view.
async function waiting(locator) {
  const [element] = await driver.findElements(locator);
  return element !== undefined && !(await element.isDisplayed());
}

async function valueOf(cmd, args = {}) {
  const reply = await app.invoke(cmd, args);
  if (!reply.ok) throw new Error(`${cmd}: ${reply.error}`);
  return reply.value;
}

async function reloadToHud(text = "Ready to Work") {
  await driver.executeScript("location.hash = ''; location.reload();");
  await find(driver, byText(text), 15000);
}

// One surface in view at a time, through the real App: the end-session dialog
// over a bandwidth prompt, after a time-up that unlocked badges, and under a
// delay gate and after it, each with what waits behind it hidden.
async function oneInViewPictures() {
  // A day's score just above the prompt's threshold: a Zen session's drain
  // crosses it within seconds. The day's own calibration is put back after.
  const calibration = await valueOf("load_calibration");
  await valueOf("save_calibration", { data: { ...calibration, calibrationScore: 60.03 } });
  await reloadToHud();
  await startShortSession(driver, "Zen");
  await find(driver, byText("Friction Detected"), 30000);
  await click(driver, byTitle("Stop Session"));
  await find(driver, END_DIALOG);
  if (!(await waiting(byText("Friction Detected")))) throw new Error("the prompt is drawn beside the end-session dialog");
  await assertLaidOut(driver, "end-session dialog over a prompt");
  await shot("end-session-over-prompt", "endSession");
  await click(driver, byText("Quick Exit", "button"));
  await gone(driver, END_DIALOG);
  await valueOf("save_calibration", { data: calibration });

  // A session interrupted a few seconds before its end, continued, and asked
  // to end: its time runs out with the dialog open, and the badges its
  // completion unlocks wait behind the dialog.
  const sessionId = await valueOf("generate_uuid");
  const elapsedSeconds = 5 * 60 - 12;
  await valueOf("save_recovery_data", {
    data: {
      sessionId,
      startedAt: new Date(Date.now() - elapsedSeconds * 1000).toISOString(),
      plannedDurationMinutes: 5,
      mode: "Zen",
      intention: "Close the review comments",
      elapsedSeconds,
      bandwidthAtPause: 78,
      whitelistedApps: [],
      whitelistedTabs: [],
    },
  });
  await reloadToHud("Session Interrupted");
  await click(driver, byText("Continue Session", "button"));
  await sessionLook(driver, "Zen");
  await click(driver, byTitle("Stop Session"));
  await find(driver, END_DIALOG);
  await click(driver, byText("I completed what I intended", "button"));
  // The card comes while the dialog is in view: it is in the page, not drawn.
  await driver.wait(async () => (await driver.findElements(CARD)).length > 0, 30000, "the session's end to unlock a badge");
  if (!(await waiting(CARD))) throw new Error("the badge card is drawn beside the end-session dialog");
  await assertLaidOut(driver, "end-session dialog after a time-up with a badge card");
  await shot("end-session-after-time-up-with-card", "endSession");
  await click(driver, byText("Cancel", "button"));
  await gone(driver, END_DIALOG);
  await passBadgeCards(driver, (name) =>
    name === "First Blood" ? shot("badge-card-after-time-up", "badgeNotification") : Promise.resolve(),
  );
  await click(driver, byText("Skip", "button"));
  await gone(driver, byText("The Game Tape"));

  // A real switch to a game during a Flow session, with the dialog open and
  // its answers chosen: the gate takes the window, and the dialog is back
  // with them once the gate is left.
  // The editor in the catalogue puts it on the Quick Start's list: with a list,
  // the monitor reports a switch elsewhere as one off it.
  await valueOf("cache_new_app", { appName: "Code", bundleId: null, exePath: null });
  const apps = await foregroundApps();
  try {
    const switchedTo = await watchSwitches(app);
    await startShortSession(driver, "Flow");
    // The monitor's first switch, to the editor, is free.
    await apps.bringToFront("Code", "main.cpp - Code");
    await switchedTo("Code");
    await click(driver, byTitle("Stop Session"));
    await find(driver, END_DIALOG);
    await click(driver, byText("I'm stopping early", "button"));
    await click(driver, byText("Energy dropped", "button"));
    await apps.bringToFront("steam", "Steam");
    await find(driver, byText("Delay Gate"), 15000);
    if (!(await waiting(END_DIALOG))) throw new Error("the end-session dialog is drawn beside the delay gate");
    await assertLaidOut(driver, "delay gate over the end-session dialog");
    // Its bar moves every second, so the picture waits out the entrance alone.
    await sleep(500);
    await shot("delay-gate-over-end-session", "intervention", { passing: true });
    await click(driver, By.xpath("//button[starts-with(normalize-space(.), 'Return to Work')]"));
    await gone(driver, byText("Delay Gate"));
    const kept = await find(driver, By.xpath("//button[normalize-space(.)='Energy dropped']"));
    if ((await kept.getAttribute("aria-pressed")) !== "true") throw new Error("the dialog lost its answers under the gate");
    await assertLaidOut(driver, "end-session dialog after the gate");
    await shot("end-session-after-gate", "endSession");
    await click(driver, byText("Quick Exit", "button"));
    await gone(driver, END_DIALOG);
  } finally {
    await apps.close();
  }
}

try {
  await find(driver, byText("Daily Calibration"));
  await throughCalibration(false);
  // The first start's panel is only closed by its save; the second one by hand.
  await gone(driver, byText("Daily Calibration"));
  await shot("hud-idle", "hudOnly");

  await app.invoke("clear_calibration", {});
  await driver.navigate().refresh();
  await find(driver, byText("Daily Calibration"));
  await click(driver, By.css('[aria-label="Close"]'));
  await gone(driver, byText("Daily Calibration"));
  await shot("hud-not-calibrated", "hudOnly");
  await click(driver, byTitle("Calibrate Today"));
  await throughCalibration(true);
  await gone(driver, byText("Daily Calibration"));
  await mainRoad();
  await waitingBehindCardPictures();

  for (const [name, query] of HUD_PREVIEWS) {
    await preview(`hud&${query}`);
    await shot(name, "hudOnly");
  }

  for (const rarity of ["common", "uncommon", "rare", "epic", "legendary", "shame"]) {
    await preview(`badge-card&rarity=${rarity}`);
    await shot(`badge-card-${rarity}`, "badgeNotification");
  }

  for (const [name, query] of [
    ["badge-share", "badge=monthly_master&streak=31&sessions=148&hours=96"],
    ["badge-share-shame", "badge=the_fall&streak=1"],
  ]) {
    await preview(`badge-share&${query}`);
    await shot(name, "badgeShareModal");
  }

  await preview("badge-dev");
  await shot("badge-dev", "badgeTestPanel");
  await click(driver, byText("shame", "button"));
  await shot("badge-dev-shame", "badgeTestPanel");

  await preview("permission-setup");
  await shot("permission-setup", "permissionSetup");

  for (const mode of ["Zen", "Flow", "Legend"]) {
    for (const type of ["friction", "focus-slipping"]) {
      await preview(`prompt&type=${type}&mode=${mode}`);
      await holdCountdown(3000);
      await shot(`prompt-${type}-${mode.toLowerCase()}`, "bandwidthPrompt");
    }
    await preview(`flow-celebration&mode=${mode}`);
    await shot(`flow-celebration-${mode.toLowerCase()}`, "flowCelebration");
  }

  for (const [name, query] of INTERVENTION_PREVIEWS) {
    await preview(query);
    await shot(name, "intervention");
  }

  await preview("reset");
  await shot("reset-choose", "reset");
  await click(driver, byText("Walk Reset", "span"));
  await find(driver, byText("Skip & Resume", "button"));
  await shot("reset-walk-running", "reset");

  await preview("recovery");
  await shot("recovery", "recovery");

  await preview("summary");
  await shot("summary-busy", "postSessionSummary");

  await preview("reflection");
  await shot("reflection", "sessionReflection");
  await preview("reflection&efficiency=45");
  await shot("reflection-friction", "sessionReflection");
  // With both open the card scrolls; each header is brought into its view first.
  for (const question of ["What was the friction?", "How's your closing energy?"]) {
    const head = await find(driver, By.xpath(`//button[contains(normalize-space(.), ${JSON.stringify(question)})]`));
    await driver.executeScript("arguments[0].scrollIntoView({ block: 'center' })", head);
    await head.click();
  }
  await driver.executeScript("const list = document.querySelector('[role=dialog] .overflow-y-auto'); list.scrollTop = list.scrollHeight;");
  await shot("reflection-friction-all-open", "sessionReflection");
  // The preview's session is not stored, so the back end refuses the save.
  await find(driver, By.css("textarea")).then((field) => field.sendKeys("Two long stretches before lunch."));
  await click(driver, byText("Save Reflection", "button"));
  await find(driver, By.css('[role="alert"]'));
  await shot("reflection-save-failed", "sessionReflection");

  await parkingLotPictures();
  await presetPictures();

  await preview("calibration-save-fails");
  await throughCalibration(false);
  await find(driver, By.css('[role="alert"]'));
  await shot("calibration-save-failed", "calibration");
  // Last: its first session to complete unlocks the first badges, and the
  // editor it puts in the catalogue would join the wizard's lists.
  await oneInViewPictures();
} finally {
  await app.close();
}

console.log(`screenshots in ${path.relative(process.cwd(), OUT) || OUT}:`);
console.log(`  ${"state".padEnd(28)} ${"size key".padEnd(16)} ${"expected".padEnd(10)} ${"png".padEnd(10)}`);
for (const r of rows) {
  const fmt = (s) => `${s.width}x${s.height}`.padEnd(10);
  const verdict = [!r.ok && "WRONG SIZE", !r.laidOut && "CUT OFF"].filter(Boolean).join(", ") || "ok";
  console.log(`  ${r.name.padEnd(28)} ${r.sizeKey.padEnd(16)} ${fmt(r.want)} ${fmt(r.got)} ${verdict}`);
}
if (rows.some((r) => !r.ok || !r.laidOut)) process.exitCode = 1;
