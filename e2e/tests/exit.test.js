// Leaving the program: closing the window ends it with exit code 0 at once, even
// while a worker thread is still running.
import { test } from "node:test";
import assert from "node:assert/strict";
import { startApp } from "../lib/harness.js";

test("closing the window exits with 0 while a worker thread still runs", async () => {
  const app = await startApp();
  try {
    // A worker thread that will sleep for 5 s before it emits.
    await app.invoke("plugin:automation|emit", { event: "e2e:late", payload: null, delayMs: 5000 });
    const closedAt = Date.now();
    await app.driver.close();
    assert.equal(await app.exitCode(), 0);
    assert.ok(Date.now() - closedAt < 4000, "the program did not wait for the worker thread");
  } finally {
    await app.close();
  }
});
