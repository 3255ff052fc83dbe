// The window and permission commands as the page calls them: the window follows
// the panel's size and position, and the permission report is the platform's.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { startApp, virtualDisplay } from "../lib/harness.js";
import { pixelAt } from "../lib/png.js";
import { settle, settledSize, sleep, windowOf, windowPixels } from "../lib/x11.js";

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

  // A window pushed left to fit a wider size must take its new place and size
  // together: moved first, it shows its old picture at the new place for a few
  // frames (the HUD's pill jumps aside before the panel opens). The X server's
  // own account of each change is read with xev.
  test("a resize that moves the window to fit changes place and size in one step", async () => {
    await app.invoke("resize_window", { width: 320, height: 80 });
    await app.invoke("set_window_position", { x: 1500, y: 60 });
    await eventually(() => app.invoke("get_window_position", {}), { ok: true, value: [1500, 60] });
    await eventually(() => app.invoke("get_window_size", {}), { ok: true, value: [320, 80] });
    const x = await virtualDisplay();
    const id = await windowOf(await app.pid());
    let before = [1500, 60, 320, 80];
    for (const [width, height, place] of [[540, 640, 1380], [320, 80, 1500], [650, 700, 1270], [320, 80, 1500]]) {
      const xev = spawn("xev", ["-id", id, "-event", "structure"], { env: { ...process.env, DISPLAY: x.name } });
      let events = "";
      xev.stdout.on("data", (c) => (events += c));
      await new Promise((r) => setTimeout(r, 300));
      await app.invoke("resize_window", { width, height });
      await eventually(() => app.invoke("get_window_size", {}), { ok: true, value: [width, height] });
      await new Promise((r) => setTimeout(r, 300));
      xev.kill();
      const seen = [...events.matchAll(/ConfigureNotify[^]*?\((-?\d+),(-?\d+)\), width (\d+), height (\d+)/g)].map((m) => m.slice(1).map(Number));
      assert.ok(seen.length > 0, `xev saw the window change: ${events}`);
      const after = [place, 60, width, height];
      for (const g of seen) {
        const same = (other) => g.every((v, i) => v === other[i]);
        assert.ok(same(before) || same(after), `resizing to ${width}x${height}: the window showed ${g[2]}x${g[3]} at ${g[0]},${g[1]} on its way from ${before} to ${after}`);
      }
      before = after;
    }
  });

  // Until the toolkit draws a resized window again the X server shows its old
  // picture, placed by the window's bit gravity: the page keeps the HUD at the
  // top centre of every size, so that is where the old picture must stay.
  test("a resized window keeps its old picture's top centre in place", async () => {
    const x = await virtualDisplay();
    const id = await windowOf(await app.pid());
    const info = await new Promise((resolve, reject) => {
      const xwininfo = spawn("xwininfo", ["-all", "-id", id], { env: { ...process.env, DISPLAY: x.name } });
      let out = "";
      xwininfo.stdout.on("data", (c) => (out += c));
      xwininfo.on("error", reject);
      xwininfo.on("close", () => resolve(out));
    });
    assert.match(info, /Bit Gravity State: NorthGravity\n/);
  });

  // A window made smaller shows nothing of the web view until the page's first
  // frame at the new size: the shell keeps showing the old picture's top centre
  // (the page as it will be) until the page has been shown at the new size. Here
  // the page cannot draw at all for a second and a half after asking.
  test("a window made smaller shows its old picture's top centre until the page is shown at the new size", async () => {
    const [A, B, C, D] = [[200, 40, 40], [40, 200, 40], [40, 40, 200], [200, 200, 40]];
    const split = (left, right) => `linear-gradient(to right, rgb(${left}) 50%, rgb(${right}) 50%)`;
    const id = await windowOf(await app.pid());
    await app.invoke("resize_window", { width: 420, height: 240 });
    await settledSize(id, { width: 420, height: 240 });
    await app.inPage(
      `const [background, done] = arguments;
       const still = document.createElement("style");
       still.textContent = "*, *::before, *::after { animation: none !important; transition: none !important; }";
       document.head.append(still);
       const area = document.createElement("div");
       area.id = "split-area";
       area.style.cssText = "position:fixed;inset:0;z-index:2147483647;background:" + background;
       document.body.append(area);
       requestAnimationFrame(() => requestAnimationFrame(() => done()));`,
      split(A, B),
    );
    await sleep(1200);
    const blocked = app.inPage(
      `const [background, done] = arguments;
       window.tarnwell.invoke("resize_window", { width: 320, height: 240 });
       const until = performance.now() + 1500;
       while (performance.now() < until) {}
       document.getElementById("split-area").style.background = background;
       done();`,
      split(C, D),
    );
    assert.deepEqual(await settledSize(id, { width: 320, height: 240 }), { width: 320, height: 240 });
    // The toolkit's next picture (the X server keeps the same top centre until then;
    // the shell's copy goes a second after the ask at the latest).
    await sleep(150);
    // At 420 the halves met at 210; the top centre of that picture has them meet
    // at 160, as the page has them at 320 (the old picture at the top-left: 210).
    const held = await windowPixels(id);
    assert.deepEqual([pixelAt(held, 150, 120), pixelAt(held, 180, 120)], [A, B], "the old picture's top centre");
    await blocked;
    const shown = await settle(
      () => windowPixels(id),
      (p) => JSON.stringify([pixelAt(p, 150, 120), pixelAt(p, 170, 120)]) === JSON.stringify([C, D]),
    );
    assert.deepEqual([pixelAt(shown, 150, 120), pixelAt(shown, 170, 120)], [C, D], "the page as it is now");
    await app.inPage(`document.getElementById("split-area").remove(); arguments[0]();`);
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
