// The window and permission commands as the page calls them: the window follows
// the panel's size and position, and the permission report is the platform's.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { startApp } from "../lib/harness.js";

// The X server applies a resize or move on its own time: read until it shows.
async function eventually(read, expected) {
  let last;
  for (let i = 0; i < 50; i++) {
    last = await read();
    if (JSON.stringify(last) === JSON.stringify(expected)) return last;
    await new Promise((r) => setTimeout(r, 50));
  }
  return last;
}

describe("window and permission commands", () => {
  let app;
  before(async () => {
    app = await startApp();
  });
  after(async () => {
    await app?.close();
  });

  test("the window takes the size and position it is given", async () => {
    assert.deepEqual(await app.invoke("resize_window", { width: 400, height: 300 }), { ok: true, value: null });
    assert.deepEqual(await eventually(() => app.invoke("get_window_size", {}), { ok: true, value: [400, 300] }), {
      ok: true,
      value: [400, 300],
    });
    assert.deepEqual(await app.invoke("set_window_position", { x: 100, y: 50 }), { ok: true, value: null });
    assert.deepEqual(await eventually(() => app.invoke("get_window_position", {}), { ok: true, value: [100, 50] }), {
      ok: true,
      value: [100, 50],
    });
  });

  test("sizes are kept within the window's limits, and bad numbers are refused", async () => {
    await app.invoke("resize_window", { width: 5000, height: 10 });
    assert.deepEqual(await eventually(() => app.invoke("get_window_size", {}), { ok: true, value: [800, 80] }), {
      ok: true,
      value: [800, 80],
    });
    assert.deepEqual(await app.invoke("resize_window", { width: 320 }), {
      ok: false,
      error: "invalid args `height` for command `resize_window`: command resize_window missing required key height",
    });
    assert.deepEqual(await app.invoke("resize_window", { width: "320", height: 80 }), {
      ok: false,
      error: 'invalid args `width` for command `resize_window`: invalid type: string "320", expected f64',
    });
  });

  test("always on top can be switched off and on", async () => {
    assert.deepEqual(await app.invoke("set_always_on_top", { onTop: false }), { ok: true, value: null });
    assert.deepEqual(await app.invoke("is_always_on_top", {}), { ok: true, value: false });
    await app.invoke("set_always_on_top", { onTop: true });
    assert.deepEqual(await app.invoke("is_always_on_top", {}), { ok: true, value: true });
  });

  test("the permission report needs nothing granted", async () => {
    assert.deepEqual(await app.invoke("check_permissions", {}), {
      ok: true,
      value: {
        platform: "linux-x11",
        allGranted: true,
        permissions: [
          { permission_type: "accessibility", status: "not_required", required: false, description: "Not required on Linux (X11)" },
        ],
        instructions: null,
      },
    });
    assert.deepEqual(await app.invoke("are_all_permissions_granted", {}), { ok: true, value: true });
    assert.deepEqual(await app.invoke("request_permission", { permissionType: "accessibility" }), { ok: true, value: null });
    assert.deepEqual(await app.invoke("request_permission", { permissionType: "Accessibility" }), {
      ok: false,
      error: "Unknown permission type: Accessibility",
    });
  });
});
