// Start-up as the user meets it: the window's page loads with the bridge in place,
// the database is created in the per-user data folder, commands reach the program
// and events from its worker threads reach the page.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { existsSync } from "node:fs";
import path from "node:path";
import { startApp } from "../lib/harness.js";

describe("start-up", () => {
  let app;
  before(async () => {
    app = await startApp();
  });
  after(async () => {
    await app?.close();
  });

  test("the page loads with a frozen window.tarnwell", async () => {
    const page = await app.driver.executeScript(`return {
      title: document.title,
      origin: location.origin,
      api: Object.keys(window.tarnwell).sort(),
      frozen: Object.isFrozen(window.tarnwell) && Object.isFrozen(window.tarnwell.window),
    }`);
    assert.deepEqual(page, {
      title: "Tarnwell",
      origin: "tarnwell://localhost",
      api: ["invoke", "listen", "openUrl", "window"],
      frozen: true,
    });
  });

  test("the database is created in the data folder and start-up is reported", async () => {
    assert.ok(existsSync(path.join(app.dataDir, "tarnwell.db")), "tarnwell.db in the data folder");
    const lines = (await app.stdout()).split("\n");
    const migrated = lines.indexOf("[Database] Migration v1 completed successfully");
    const ready = lines.indexOf("Tarnwell initialized successfully");
    assert.ok(migrated >= 0 && ready > migrated, `stdout was:\n${lines.join("\n")}`);
  });

  test("an unknown command is rejected with the name as sent", async () => {
    for (const name of ["nope_nope", "Get_user", "get_user ", "plugin"]) {
      assert.deepEqual(await app.invoke(name, {}), { ok: false, error: `Command ${name} not found` }, name);
    }
  });

  test("an event emitted on a worker thread reaches the page's listeners in key order", async () => {
    const seen = await app.inPage(`const done = arguments[arguments.length - 1];
      (async () => {
        const got = [];
        const unlisten = await window.tarnwell.listen("e2e:ping", (e) => got.push(e));
        await window.tarnwell.invoke("plugin:automation|emit",
          { event: "e2e:ping", payload: { zeta: 1, alpha: [2, { y: null }] } });
        const deadline = Date.now() + 5000;
        while (got.length === 0 && Date.now() < deadline) await new Promise((r) => setTimeout(r, 10));
        unlisten();
        await window.tarnwell.invoke("plugin:automation|emit", { event: "e2e:ping", payload: 2 });
        await new Promise((r) => setTimeout(r, 200));
        done(got.map((e) => ({ event: e.event, keys: Object.keys(e.payload), payload: JSON.stringify(e.payload) })));
      })();`);
    assert.deepEqual(seen, [{ event: "e2e:ping", keys: ["zeta", "alpha"], payload: '{"zeta":1,"alpha":[2,{"y":null}]}' }]);
  });
});
