// Start-up failures that leave the program unusable end it with exit code 101 and a
// message on standard error. The program runs here without the driver.
import { test } from "node:test";
import assert from "node:assert/strict";
import { mkdir } from "node:fs/promises";
import path from "node:path";
import { DATA_FOLDER_NAME, runApp } from "../lib/harness.js";

const cases = [
  {
    name: "a folder where the database file should be",
    prepare: (f) => mkdir(path.join(f.dataHome, DATA_FOLDER_NAME, "tarnwell.db"), { recursive: true }),
    stderr: /^Failed to initialize database: ".+"$/m,
  },
  {
    name: "no display to show the window on",
    env: { DISPLAY: "" },
    stderr: /display/,
  },
];

for (const c of cases) {
  test(`exits with 101 on ${c.name}`, async () => {
    const run = await runApp({ prepare: c.prepare, env: c.env });
    assert.equal(run.code, 101, `stderr: ${run.stderr}`);
    assert.match(run.stderr, c.stderr);
    assert.doesNotMatch(run.stdout, /Tarnwell initialized successfully/);
  });
}
