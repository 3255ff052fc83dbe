// Presets as the page meets them: the start-up chain's init_presets gives the four
// built-ins; a user's own preset is created, used, edited and deleted; a sixth one is
// refused. And the installed-application scan finds an entry the user just installed.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { mkdir, writeFile } from "node:fs/promises";
import path from "node:path";
import { startApp } from "../lib/harness.js";

const ok = (value) => ({ ok: true, value });

function input(name, extra = {}) {
  return {
    name,
    icon: "🎯",
    mode: "flow",
    durationMinutes: 40,
    whitelistedApps: ["Visual Studio Code"],
    whitelistedDomains: ["github.com"],
    useDefaultBlocklist: true,
    includeMentalPrep: false,
    ...extra,
  };
}

describe("presets", () => {
  let app;
  before(async () => {
    app = await startApp();
    assert.deepEqual(await app.invoke("init_presets", {}), ok(null));
  });
  after(async () => {
    await app?.close();
  });

  test("get_all_presets shows the four built-ins and nothing else", async () => {
    const all = await app.invoke("get_all_presets", {});
    assert.equal(all.ok, true, all.error);
    assert.equal(all.value.lastSession, null);
    assert.deepEqual(all.value.userPresets, []);
    assert.deepEqual(
      all.value.defaultPresets.map((p) => [p.id, p.name, p.icon, p.mode, p.durationMinutes, p.isDefault]),
      [
        ["default_admin_email", "Admin & Email", "📧", "Zen", 30, true],
        ["default_coding_sprint", "Coding Sprint", "🔥", "Legend", 90, true],
        ["default_deep_work", "Deep Work", "🌊", "Flow", 60, true],
        ["default_quick_focus", "Quick Focus", "🧘", "Zen", 25, true],
      ],
    );
    const text = await app.replyText("get_all_presets", {});
    assert.match(text, /^\{"lastSession":null,"userPresets":\[\],"defaultPresets":\[\{"id":"default_admin_email","name":/);
    assert.ok((await app.stdout()).split("\n").includes("[Presets] Initialized preset system"));
  });

  test("a user preset is created, used, updated and deleted", async () => {
    const created = await app.invoke("create_user_preset", { input: input("Morning writing") });
    assert.equal(created.ok, true, created.error);
    const { id } = created.value;
    assert.match(id, /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
    assert.equal(created.value.mode, "Flow");
    assert.equal(created.value.lastUsedAt, null);
    assert.equal(created.value.usageCount, 0);

    const used = await app.invoke("use_preset", { id });
    assert.equal(used.ok, true, used.error);
    assert.equal(used.value.usageCount, 1);
    assert.equal(typeof used.value.lastUsedAt, "number");

    const updated = await app.invoke("update_user_preset", { input: { id, name: "Evening writing", mode: null } });
    assert.equal(updated.ok, true, updated.error);
    assert.deepEqual(
      [updated.value.name, updated.value.mode, updated.value.durationMinutes, updated.value.usageCount],
      ["Evening writing", "Flow", 40, 1],
    );
    const listed = await app.invoke("get_all_presets", {});
    assert.deepEqual(listed.value.userPresets.map((p) => p.name), ["Evening writing"]);
    assert.deepEqual(await app.invoke("get_user_preset_count", {}), ok(1));

    assert.deepEqual(await app.invoke("delete_user_preset", { id }), ok(null));
    assert.deepEqual(await app.invoke("get_preset", { id }), {
      ok: false,
      error: "Preset not found: Query returned no rows",
    });
    assert.deepEqual(await app.invoke("delete_user_preset", { id: "default_deep_work" }), {
      ok: false,
      error: "Cannot delete default presets",
    });
    const lines = (await app.stdout()).split("\n");
    for (const line of [
      "[Presets] Created preset: Morning writing",
      "[Presets] Used preset: Morning writing",
      "[Presets] Updated preset: Evening writing",
      `[Presets] Deleted preset: ${id}`,
    ]) {
      assert.ok(lines.includes(line), `missing "${line}" in:\n${lines.join("\n")}`);
    }
  });

  test("a sixth user preset is refused", async () => {
    for (let i = 1; i <= 5; i++) {
      const made = await app.invoke("create_user_preset", { input: input(`Preset ${i}`) });
      assert.equal(made.ok, true, made.error);
    }
    assert.deepEqual(await app.invoke("create_user_preset", { input: input("Preset 6") }), {
      ok: false,
      error: "Maximum of 5 presets allowed. Please delete one first.",
    });
    assert.deepEqual(await app.invoke("get_user_preset_count", {}), ok(5));
  });

  test("the scan lists a desktop entry the user just installed, and it is a browser", async () => {
    const folder = path.join(app.folders.dataHome, "applications", "e2e");
    await mkdir(folder, { recursive: true });
    await writeFile(
      path.join(folder, "e2e-browser.desktop"),
      "[Desktop Entry]\nType=Application\nName=Zeta Firefox Nightly E2E\nExec=true\n",
    );
    const expected = {
      name: "Zeta Firefox Nightly E2E",
      identifier: "zeta-firefox-nightly-e2e",
      path: path.join(folder, "e2e-browser.desktop"),
      category: "browser",
      isBrowser: true,
    };
    const apps = await app.invoke("get_system_apps", {});
    assert.equal(apps.ok, true, apps.error);
    assert.deepEqual(apps.value.filter((a) => a.name === expected.name), [expected]);
    const browsers = await app.invoke("get_system_browsers", {});
    assert.deepEqual(browsers.value, apps.value.filter((a) => a.isBrowser));
    const lines = (await app.stdout()).split("\n");
    assert.ok(lines.includes(`[Telemetry] Found ${apps.value.length} installed apps`));
    assert.ok(lines.includes(`[Telemetry] Found ${browsers.value.length} browsers`));
  });
});
