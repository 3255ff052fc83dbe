// Presets by hand in the real window: a session set up through the wizard from
// the applications the scan finds, kept as a preset by the save prompt and
// started; then started again from its card, edited and deleted in the picker;
// and with five presets kept, the prompt only offers to start without saving.
// The stored presets and sessions are read after each step.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { fixtureApplications } from "../lib/apps.js";
import { until, valueOf } from "../lib/interventions.js";
import { By, Key, byText, byTitle, click, find, gone, ready, type } from "../lib/page.js";
import { checkStep, openEntryPoint, press, sessionLook, startCalibrated, throughWizard, windowSizes } from "../lib/road.js";

describe("presets and the wizard", () => {
  let app;
  let windowId;
  let sizes;
  const value = (cmd, args) => valueOf(app, cmd, args);
  const shownAt = (key) => checkStep(app.driver, windowId, sizes[key], key);
  const userPresets = async () => (await value("get_all_presets")).userPresets;

  before(async () => {
    sizes = await windowSizes();
    ({ app, windowId } = await startCalibrated({ prepare: fixtureApplications }));
  });
  after(async () => {
    await app?.close();
  });

  const quickExit = async (driver) => {
    await click(driver, byTitle("Stop Session"));
    await click(driver, byText("Quick Exit", "button"));
    await find(driver, byText("Ready to Work"), 15000);
  };

  const openPicker = async (driver) => {
    await openEntryPoint(driver);
    await press(driver, "2");
    await find(driver, byText("Choose a saved configuration"));
  };

  test("a session set up through the wizard is saved as a preset and starts", async () => {
    const { driver } = app;
    await throughWizard(
      driver,
      { intention: " Ship the parser ", apps: ["Visual Studio Code", "Slack"], domain: "github.com" },
      async (step) => {
        if (step === "type") {
          await find(driver, byText("Step 1 of 5"));
          await shownAt("preSession");
        }
        if (step === "apps") {
          const search = await find(driver, By.css('input[placeholder="Search installed apps..."]'));
          assert.equal(await search.getAttribute("value"), "", "a chosen app empties the search");
        }
        if (step === "browser") {
          // Chrome is the default choice, though Edge is listed before it.
          const chrome = await find(driver, byText("🌐 Google Chrome", "button"));
          assert.equal(await chrome.getAttribute("aria-pressed"), "true");
        }
      },
    );
    await shownAt("savePrompt");
    await find(driver, byText("Visual Studio Code, Slack"));
    await find(driver, byText("github.com"));

    const name = await find(driver, By.css('input[placeholder="e.g., Deep Coding, Morning Focus"]'));
    await type(driver, name, "  Parser day  ");
    await click(driver, By.css('[aria-label="Select 🔥 icon"]'));
    await click(driver, byText("Save & Start", "button"));
    await sessionLook(driver, "Legend");
    await shownAt("hudOnly");

    const [preset, ...more] = await userPresets();
    assert.deepEqual(more, []);
    assert.deepEqual(
      {
        name: preset.name,
        icon: preset.icon,
        mode: preset.mode,
        durationMinutes: preset.durationMinutes,
        whitelistedApps: preset.whitelistedApps,
        whitelistedDomains: preset.whitelistedDomains,
        useDefaultBlocklist: preset.useDefaultBlocklist,
        includeMentalPrep: preset.includeMentalPrep,
      },
      {
        name: "Parser day",
        icon: "🔥",
        mode: "Legend",
        durationMinutes: 30,
        whitelistedApps: ["Visual Studio Code", "Slack"],
        whitelistedDomains: ["github.com"],
        useDefaultBlocklist: true,
        includeMentalPrep: true,
      },
    );
    const [session] = await value("get_all_sessions");
    assert.deepEqual(
      [
        session.mode,
        session.plannedDurationMinutes,
        session.intention,
        session.whitelistedApps.map((a) => a.appName),
        session.whitelistedTabs.map((t) => t.url),
      ],
      ["Legend", 30, " Ship the parser ", ["Visual Studio Code", "Slack"], ["github.com"]],
    );
    await quickExit(driver);
  });

  test("the preset starts from its card, is edited and deleted", async () => {
    const { driver } = app;
    await openPicker(driver);
    await shownAt("presetPicker");
    const card = By.xpath("//*[normalize-space(.)='Parser day']/ancestor::*[.//button[normalize-space(.)='Start']][1]");
    await click(driver, await (await find(driver, card)).findElement(byText("Start", "button")));
    await sessionLook(driver, "Legend");
    const sessions = await value("get_all_sessions");
    assert.equal(sessions.length, 2);
    await quickExit(driver);

    await openPicker(driver);
    await click(driver, By.css('[aria-label="More options for Parser day"]'));
    await click(driver, By.xpath("//*[@role='menuitem'][contains(normalize-space(.), 'Edit')]"));
    const field = await find(driver, By.css('input[placeholder="Enter preset name"]'));
    // Typed over the stored name, selected as a user selects it.
    await driver.executeScript("arguments[0].select()", field);
    await type(driver, field, "Parser evening");
    await click(driver, byText("Save Changes", "button"));
    await gone(driver, byText("Edit Preset"));
    await find(driver, byText("Parser evening"));
    const [edited] = await userPresets();
    assert.deepEqual(
      [edited.name, edited.icon, edited.whitelistedApps, edited.whitelistedDomains],
      ["Parser evening", "🔥", ["Visual Studio Code", "Slack"], ["github.com"]],
    );

    await click(driver, By.css('[aria-label="More options for Parser evening"]'));
    await click(driver, By.xpath("//*[@role='menuitem'][contains(normalize-space(.), 'Delete')]"));
    await find(driver, byText('Delete "Parser evening"?'));
    await click(driver, By.xpath("//*[@role='alertdialog']//button[normalize-space(.)='Delete']"));
    await find(driver, byText("No saved presets yet"));
    assert.deepEqual(await userPresets(), []);
    await press(driver, Key.ESCAPE);
    // Back at the entry point, whose keys are heard once it is at rest.
    await ready(driver, byText("Choose your path"));
  });

  test("with five presets kept the prompt offers only to start without saving", async () => {
    const { driver } = app;
    await press(driver, Key.ESCAPE);
    await gone(driver, byText("Choose your path"));
    for (let i = 1; i <= 5; i++) {
      await value("create_user_preset", {
        input: {
          name: `Kept ${i}`,
          icon: "🎯",
          mode: "Zen",
          durationMinutes: 25,
          whitelistedApps: [],
          whitelistedDomains: [],
          useDefaultBlocklist: true,
          includeMentalPrep: false,
        },
      });
    }
    await throughWizard(driver, { intention: "Answer the mail" });
    await find(driver, byText("You've reached the preset limit (5)"));
    assert.equal((await driver.findElements(byText("Save & Start", "button"))).length, 0);
    await click(driver, byText("Start Without Saving", "button"));
    await sessionLook(driver, "Legend");
    assert.equal((await userPresets()).length, 5);
    const sessions = await until(() => value("get_all_sessions"), (s) => s.length === 3, "the third session");
    assert.ok(sessions.some((s) => s.intention === "Answer the mail"));
    await quickExit(driver);
  });
});
