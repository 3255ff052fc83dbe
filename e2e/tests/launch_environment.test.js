// What the program launches starts with the environment the user started the
// program with. Where no GPU draws (forced here with LIBGL_ALWAYS_SOFTWARE, so
// the test means the same on every machine) the program sets its rendering
// variables for itself and its web process; a link's handler and the system
// settings must not inherit them, and a variable the user set stays as it was.
//
// Neither a browser nor the settings program is started: the run's own XDG
// folders make a small script the default https handler, a script named
// gnome-control-center comes first on PATH, and each writes down its environment.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { existsSync } from "node:fs";
import { chmod, mkdir, readFile, writeFile } from "node:fs/promises";
import path from "node:path";
import { descendantProcesses, startApp } from "../lib/harness.js";

const HANDLER = "tarnwell-e2e-env.desktop";
// The user's own choice of one of the variables the program would otherwise set.
const USER_THREADS = "3";

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A script that writes its environment to `file` (NUL-separated, whole or not at all).
async function environmentRecorder(file, script) {
  await writeFile(script, `#!/bin/sh\nenv -0 > '${file}.part' && mv '${file}.part' '${file}'\n`);
  await chmod(script, 0o755);
}

async function prepare(folders, files) {
  const configHome = path.join(folders.root, "config");
  const applications = path.join(folders.dataHome, "applications");
  const bin = path.join(folders.root, "bin");
  await Promise.all([configHome, applications, bin].map((f) => mkdir(f, { recursive: true })));
  const opener = path.join(folders.root, "record-env.sh");
  await environmentRecorder(files.opener, opener);
  await writeFile(
    path.join(applications, HANDLER),
    ["[Desktop Entry]", "Type=Application", "Name=Recording opener", `Exec=${opener} %u`,
      "MimeType=x-scheme-handler/https;", "NoDisplay=true", ""].join("\n"),
  );
  await writeFile(path.join(configHome, "mimeapps.list"), `[Default Applications]\nx-scheme-handler/https=${HANDLER}\n`);
  await environmentRecorder(files.settings, path.join(bin, "gnome-control-center"));
  return {
    XDG_CONFIG_HOME: configHome,
    PATH: `${bin}:${process.env.PATH}`,
    LIBGL_ALWAYS_SOFTWARE: "1",
    LP_NUM_THREADS: USER_THREADS,
    // Not the user's: the program chooses it.
    WEBKIT_SKIA_ENABLE_CPU_RENDERING: undefined,
  };
}

async function environmentIn(file) {
  for (let i = 0; i < 1200 && !existsSync(file); i++) await sleep(25);
  assert.ok(existsSync(file), `nothing was launched to write ${file}`);
  const entries = (await readFile(file, "utf8")).split("\0").filter(Boolean);
  return new Map(entries.map((e) => [e.slice(0, e.indexOf("=")), e.slice(e.indexOf("=") + 1)]));
}

function assertTheUsers(env, who) {
  assert.equal(env.has("WEBKIT_SKIA_ENABLE_CPU_RENDERING"), false, `${who} inherited the program's painting choice`);
  assert.equal(env.get("LP_NUM_THREADS"), USER_THREADS, `${who}: the user's LP_NUM_THREADS`);
  assert.equal(env.get("LIBGL_ALWAYS_SOFTWARE"), "1", `${who}: the user's LIBGL_ALWAYS_SOFTWARE`);
  assert.ok(env.get("DISPLAY"), `${who} has the display`);
}

describe("the environment of what the program launches", () => {
  let app;
  let files;

  before(async () => {
    app = await startApp({
      prepare: (folders) => {
        files = { opener: path.join(folders.root, "opener.env"), settings: path.join(folders.root, "settings.env") };
        return prepare(folders, files);
      },
    });
  });
  after(async () => {
    await app?.close();
  });

  test("the page's web process has the program's rendering choice and the user's own variable", async () => {
    const web = (await descendantProcesses(await app.pid())).filter((p) => p.name.startsWith("WebKitWebProces"));
    assert.ok(web.length > 0, "the program has a web process");
    const env = new Map(
      (await readFile(`/proc/${web[0].pid}/environ`, "utf8")).split("\0").filter(Boolean)
        .map((e) => [e.slice(0, e.indexOf("=")), e.slice(e.indexOf("=") + 1)]),
    );
    assert.equal(env.get("WEBKIT_SKIA_ENABLE_CPU_RENDERING"), "1");
    assert.equal(env.get("LP_NUM_THREADS"), USER_THREADS);
  });

  test("a link's handler starts with the user's environment", async () => {
    const r = await app.inPage(
      `const [url, done] = arguments; window.tarnwell.openUrl(url).then(() => done("opened"), (e) => done(String(e)));`,
      "https://example.com/tarnwell-e2e",
    );
    assert.equal(r, "opened");
    assertTheUsers(await environmentIn(files.opener), "the link's handler");
  });

  test("the system settings start with the user's environment", async () => {
    const reply = await app.invoke("open_system_permissions");
    assert.equal(reply.ok, true, `open_system_permissions: ${reply.error}`);
    assertTheUsers(await environmentIn(files.settings), "the settings program");
  });
});
