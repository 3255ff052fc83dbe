// The page stays on its own origin: only its own files are served, nothing is
// fetched or navigated to elsewhere, and the opener opens only web, mail and phone
// addresses.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { readFile } from "node:fs/promises";
import path from "node:path";
import { REPO, startApp } from "../lib/harness.js";

describe("the page's origin", () => {
  let app;
  before(async () => {
    app = await startApp();
  });
  after(async () => {
    await app?.close();
  });

  test("serves its own files with their types and policy, and 404 for anything else", async () => {
    const responses = await app.inPage(`const done = arguments[arguments.length - 1];
      (async () => {
        const script = document.querySelector('script[type="module"]').getAttribute("src");
        const out = {};
        for (const p of ["/", "/index.html", script, "/missing.js"]) {
          const r = await fetch(p);
          out[p === script ? "script" : p] = { status: r.status, type: r.headers.get("content-type"),
            csp: (r.headers.get("content-security-policy") ?? "").split(";")[0] };
        }
        done(out);
      })();`);
    const page = { status: 200, type: "text/html; charset=utf-8", csp: "default-src 'self'" };
    assert.deepEqual(responses, {
      "/": page,
      "/index.html": page,
      script: { status: 200, type: "text/javascript; charset=utf-8", csp: "default-src 'self'" },
      "/missing.js": { status: 404, type: "text/plain; charset=utf-8", csp: "default-src 'self'" },
    });
  });

  test("serves the page, its script and its style byte for byte as the front-end build wrote them", async () => {
    // The program carries them compressed; what reaches the page must be the built files.
    const served = await app.inPage(`const done = arguments[arguments.length - 1];
      (async () => {
        const paths = ["/index.html", document.querySelector('script[type="module"]').getAttribute("src"),
          document.querySelector('link[rel="stylesheet"]').getAttribute("href")];
        const out = {};
        for (const p of paths) {
          const bytes = await (await fetch(p)).arrayBuffer();
          const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", bytes));
          out[p] = { size: bytes.byteLength, sha256: Array.from(digest, (b) => b.toString(16).padStart(2, "0")).join("") };
        }
        done(out);
      })();`);
    const expected = {};
    for (const p of Object.keys(served)) {
      const bytes = await readFile(path.join(REPO, "dist", p));
      expected[p] = { size: bytes.length, sha256: createHash("sha256").update(bytes).digest("hex") };
    }
    assert.equal(Object.keys(expected).length, 3);
    assert.deepEqual(served, expected);
  });

  test("refuses other origins, eval, new windows and leaving the page", async () => {
    const outcome = await app.inPage(`const done = arguments[arguments.length - 1];
      (async () => {
        const out = {};
        out.fetch = await fetch("https://example.com/").then(() => "loaded", () => "refused");
        try { eval("1"); out.eval = "ran"; } catch { out.eval = "refused"; }
        out.open = window.open("https://example.com/") === null ? "refused" : "opened";
        // The development server's origin is the page's own only in a development build.
        out.locations = [];
        for (const address of ["https://example.org/", "http://localhost:1420/"]) {
          location.href = address;
          await new Promise((r) => setTimeout(r, 300));
          out.locations.push(location.href);
        }
        done(out);
      })();`);
    assert.deepEqual(outcome, {
      fetch: "refused",
      eval: "refused",
      open: "refused",
      locations: ["tarnwell://localhost/index.html", "tarnwell://localhost/index.html"],
    });
  });

  test("the opener refuses every address that is not web, mail or phone, and never reveals files", async () => {
    for (const url of ["file:///etc/passwd", "javascript:alert(1)", "https:evil", "http:///path", "tarnwell://localhost/"]) {
      const r = await app.inPage(
        `const [url, done] = arguments; window.tarnwell.openUrl(url).then(() => done("opened"), (e) => done(e));`,
        url,
      );
      assert.equal(r, `Not allowed to open "${url}"`, url);
    }
    assert.deepEqual(await app.invoke("plugin:opener|reveal_item_in_dir", { path: "/" }), {
      ok: false,
      error: "Command plugin:opener|reveal_item_in_dir not allowed",
    });
  });

  test("the page's own always-on-top switch reaches the window", async () => {
    const states = await app.inPage(`const done = arguments[arguments.length - 1];
      (async () => {
        const w = window.tarnwell.window;
        const initial = await w.isAlwaysOnTop();
        await w.setAlwaysOnTop(false);
        const off = await w.isAlwaysOnTop();
        await w.setAlwaysOnTop(true);
        done([initial, off, await w.isAlwaysOnTop()]);
      })();`);
    assert.deepEqual(states, [true, false, true]);
  });
});
