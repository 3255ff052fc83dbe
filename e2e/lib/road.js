// The steps of the main road as a user takes them, with clicks and keys, for the
// tests, the screenshots and the benches that walk it.
import { readFile } from "node:fs/promises";
import path from "node:path";
import { REPO } from "./harness.js";
import { By, Key, byText, byTitle, click, find } from "./page.js";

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

// Answers the four calibration steps: the sliders as they come, "Focused", and
// Email and Meetings. `atStep(step)` runs on each step before it is left.
export async function answerCalibration(driver, atStep = async () => {}) {
  for (let step = 1; step <= 4; step++) {
    await find(driver, byText(`Step ${step} of 4`));
    if (step === 3) await click(driver, byText("Focused", "button"));
    if (step === 4) for (const name of ["Email", "Meetings"]) await click(driver, byText(name, "button"));
    await atStep(step);
    await click(driver, byText(step < 4 ? "Next" : "Complete Calibration", "button"));
  }
}

// A key pressed on the page, as the panels' window listeners hear it.
export async function press(driver, key) {
  await driver.actions().sendKeys(key).perform();
}

// From the idle HUD to the entry point.
export async function openEntryPoint(driver) {
  await click(driver, byTitle("Start Session"));
  await find(driver, byText("Choose your path"));
}

// From the entry point to the Quick Start, by its key.
export async function openQuickStart(driver) {
  await press(driver, "1");
  await find(driver, byText("Select mode & duration"));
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
