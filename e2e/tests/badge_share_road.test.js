// Sharing a badge from its card in the real window: a fresh data folder's first
// completed session brings its badge cards; the first one's Share opens the share
// modal, whose X button hands the desktop's default https handler the X share
// page with the badge's text, and counts one share.
//
// No browser is started: the run's own XDG folders make a small script the
// default handler of https addresses, and it writes down what it was given.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { existsSync } from "node:fs";
import { chmod, mkdir, readFile, writeFile } from "node:fs/promises";
import path from "node:path";
import { REPO } from "../lib/harness.js";
import { By, byText, click, find } from "../lib/page.js";
import { assertLaidOut, endSessionCompleted, startCalibrated, startShortSession } from "../lib/road.js";

const CARD = By.css('[role="dialog"][aria-labelledby="badge-notification-name"]');
const SHARE_MODAL = By.css('[role="dialog"][aria-labelledby="badge-share-title"]');
const HANDLER = "tarnwell-e2e-https.desktop";

// The X share page as the front end names it, so a move of it is followed here.
async function twitterSharePage() {
  const source = await readFile(path.join(REPO, "frontend/src/panels/badge-share/shareTargets.ts"), "utf8");
  return source.match(/TWITTER_SHARE_PAGE = "([^"]+)"/)[1];
}

// The default https handler of the run's desktop: a script that appends each
// address it is launched with to `opened`, one a line.
async function recordingOpener(folders, opened) {
  const configHome = path.join(folders.root, "config");
  const applications = path.join(folders.dataHome, "applications");
  await Promise.all([configHome, applications].map((f) => mkdir(f, { recursive: true })));
  const script = path.join(folders.root, "record-opened.sh");
  await writeFile(script, `#!/bin/sh\nprintf '%s\\n' "$1" >> '${opened}'\n`);
  await chmod(script, 0o755);
  await writeFile(
    path.join(applications, HANDLER),
    [
      "[Desktop Entry]",
      "Type=Application",
      "Name=Recording opener",
      `Exec=${script} %u`,
      "MimeType=x-scheme-handler/https;",
      "NoDisplay=true",
      "",
    ].join("\n"),
  );
  await writeFile(path.join(configHome, "mimeapps.list"), `[Default Applications]\nx-scheme-handler/https=${HANDLER}\n`);
  return { XDG_CONFIG_HOME: configHome };
}

describe("badge share road", () => {
  let app;
  let opened;

  before(async () => {
    ({ app } = await startCalibrated({
      prepare: (folders) => {
        opened = path.join(folders.root, "opened.txt");
        return recordingOpener(folders, opened);
      },
    }));
  });
  after(async () => {
    await app?.close();
  });

  const shares = async () => {
    const reply = await app.invoke("get_stat", { key: "total_shares" });
    assert.equal(reply.ok, true, `get_stat: ${reply.error}`);
    return reply.value;
  };

  test("X on the first badge card's share modal opens the X share page with the badge's text and counts a share", async () => {
    const { driver } = app;
    const catalogue = JSON.parse(await readFile(path.join(REPO, "backend/src/badges/badge_catalogue.json"), "utf8"));
    const sharesBefore = await shares();

    await startShortSession(driver, "Flow");
    await endSessionCompleted(driver);
    const card = await find(driver, CARD, 15000);
    await assertLaidOut(driver, "badge card");
    const name = await card.findElement(By.css("h2")).getAttribute("textContent");
    const badge = catalogue.badges.find((b) => b.name === name);
    assert.ok(badge, `no badge named ${name} in the catalogue`);

    await click(driver, await card.findElement(By.xpath(".//button[normalize-space(.)='Share']")));
    const modal = await find(driver, SHARE_MODAL, 15000);
    await assertLaidOut(driver, "share modal");
    const preview = await modal.findElement(By.css('[data-testid="share-preview"]')).getAttribute("textContent");
    await click(driver, By.xpath("//*[@aria-labelledby='badge-share-title']//button[normalize-space(.)='X']"));

    // The handler runs apart from the program; its line comes when it comes.
    await driver.wait(async () => existsSync(opened) && (await readFile(opened, "utf8")).endsWith("\n"), 30000, "the opener to be asked");
    await driver.wait(async () => (await shares()) === sharesBefore + 1, 15000, "the share to be counted");
    // A second launch, had there been one, has had the time to write its line too.
    await new Promise((resolve) => setTimeout(resolve, 1000));

    const lines = (await readFile(opened, "utf8")).split("\n").filter(Boolean);
    assert.equal(lines.length, 1, `opener asked for: ${lines}`);
    const [address] = lines;
    const page = await twitterSharePage();
    assert.ok(address.startsWith(`${page}?`), address);
    assert.equal(address, `${page}?text=${encodeURIComponent(preview)}`);
    const text = decodeURIComponent(new URL(address).search.slice("?text=".length));
    assert.ok(text.startsWith(badge.shareText), text);
    assert.ok(text.includes(`#${badge.hashtags.join(" #")}`), text);

    assert.equal(await shares(), sharesBefore + 1);
    await find(driver, byText("Share Your Achievement"));
  });
});
