// A focus session as the telemetry monitor sees it, through the real window:
// the page starts the monitor with a whitelist, applications come to the front
// (small helper programs that make their own window the active one, as a window
// manager would), the page's listeners get the switch events with their
// "telemetry:event" copies, and stopping ends the session.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { foregroundApps } from "../lib/foreground.js";
import { startApp } from "../lib/harness.js";

const NAMES = [
  "telemetry:app-switch",
  "telemetry:non-whitelisted-app",
  "telemetry:return-to-whitelisted",
  "telemetry:session-start",
  "telemetry:session-end",
  "telemetry:event",
];

describe("telemetry monitor", () => {
  let app;
  let apps;

  // The events the page's listeners got so far: [name, payload, payload's keys in order].
  const received = () => app.driver.executeScript("return window.__telemetry");

  async function receivedUntil(done, what) {
    const deadline = Date.now() + 10000;
    for (;;) {
      const events = await received();
      if (done(events)) return events;
      if (Date.now() > deadline) throw new Error(`no ${what} within 10 s; got ${JSON.stringify(events)}`);
      await new Promise((r) => setTimeout(r, 50));
    }
  }

  before(async () => {
    apps = await foregroundApps();
    app = await startApp();
    await app.inPage(
      `const [names, done] = arguments;
       window.__telemetry = [];
       Promise.all(names.map((name) =>
         window.tarnwell.listen(name, (e) =>
           window.__telemetry.push([e.event, e.payload, Object.keys(e.payload)])))).then(() => done());`,
      NAMES,
    );
  });
  after(async () => {
    await app?.close();
    await apps?.close();
  });

  test("a session's switches reach the page, and stopping ends it", async () => {
    assert.deepEqual(await app.invoke("is_telemetry_running", {}), { ok: true, value: false });
    const started = await app.invoke("start_telemetry_monitor", {
      sessionId: "e2e-session",
      whitelistedApps: ["editor"],
      whitelistedDomains: ["example.com"],
    });
    assert.deepEqual(started, { ok: true, value: null });
    assert.deepEqual(await app.invoke("is_telemetry_running", {}), { ok: true, value: true });

    const { path: editorPath } = await apps.bringToFront("Editor.exe", "notes.txt \u2014 Editor");
    await receivedUntil((events) => events.some(([name]) => name === "telemetry:return-to-whitelisted"), "return");
    const { path: slackPath } = await apps.bringToFront("Slack", "general");
    const events = await receivedUntil(
      (all) => all.some(([name]) => name === "telemetry:non-whitelisted-app"),
      "non-whitelisted app",
    );

    // Each event under its own name, then its common copy with the same payload.
    const names = events.map(([name]) => name);
    assert.deepEqual(names, [
      "telemetry:session-start", "telemetry:event",
      "telemetry:app-switch", "telemetry:event",
      "telemetry:return-to-whitelisted", "telemetry:event",
      "telemetry:app-switch", "telemetry:event",
      "telemetry:non-whitelisted-app", "telemetry:event",
    ]);
    for (let i = 0; i < events.length; i += 2) assert.deepEqual(events[i + 1][1], events[i][1]);

    const [start, editor, , slack, offList] = events.filter((_, i) => i % 2 === 0).map(([, payload]) => payload);
    assert.deepEqual(events[6][2], ["id", "sessionId", "eventType", "timestamp", "appInfo", "browserTab", "metadata"]);
    assert.equal(start.eventType, "session_start");
    assert.equal(start.appInfo, null);
    assert.deepEqual(
      { ...editor.appInfo, activeSince: typeof editor.appInfo.activeSince },
      { appName: "Editor", bundleId: editorPath, windowTitle: "notes.txt \u2014 Editor", activeSince: "number" },
    );
    assert.equal(slack.eventType, "app_switch");
    assert.equal(offList.eventType, "non_whitelisted_app");
    assert.deepEqual(offList.appInfo, slack.appInfo);
    assert.equal(slack.appInfo.bundleId, slackPath);
    assert.equal(slack.sessionId, "e2e-session");
    assert.equal(slack.browserTab, null);
    assert.equal(slack.metadata, null);
    assert.match(slack.id, /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
    assert.notEqual(slack.id, offList.id);

    assert.deepEqual(await app.invoke("stop_telemetry_monitor", {}), { ok: true, value: null });
    const ended = await receivedUntil((all) => all.some(([name]) => name === "telemetry:session-end"), "session end");
    const end = ended.find(([name]) => name === "telemetry:session-end")[1];
    assert.equal(end.sessionId, "e2e-session");
    assert.equal(end.appInfo, null);
    assert.deepEqual(await app.invoke("is_telemetry_running", {}), { ok: true, value: false });

    const stdout = await app.stdout();
    assert.ok(stdout.includes("[Telemetry] Whitelisted domains: [\"example.com\"]\n"), stdout);
    assert.ok(stdout.includes("[Telemetry Loop] Poll interval: 2000ms\n"), stdout);
  });

  test("totals for a session that was never saved are refused by the database", async () => {
    const stats = {
      appSwitches: 2, nonWhitelistedSwitches: 1, tabSwitches: 0, nonWhitelistedDomains: 0,
      timeInWhitelisted: 10, timeInNonWhitelisted: 5, appUsage: { Editor: 1 }, domainVisits: {},
    };
    assert.deepEqual(await app.invoke("save_telemetry_stats", { sessionId: "e2e-session", stats }), {
      ok: false,
      error: "FOREIGN KEY constraint failed",
    });
    assert.deepEqual(await app.invoke("get_telemetry_stats", { sessionId: "e2e-session" }), { ok: true, value: null });
  });
});
