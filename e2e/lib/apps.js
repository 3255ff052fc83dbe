// Installed applications the scan finds in a test's own data folders, so the
// wizard lists known names whatever the machine has: an editor, a chat, two
// browsers with Edge listed before Chrome, and a design tool.
import { mkdir, writeFile } from "node:fs/promises";
import path from "node:path";

export const FIXTURE_APPS = [
  ["microsoft-edge", "Microsoft Edge"],
  ["code", "Visual Studio Code"],
  ["slack", "Slack"],
  ["google-chrome", "Google Chrome"],
  ["figma", "Figma"],
];

// A `prepare` for startApp: the entries go into a share folder of the run's own,
// put first in the program's XDG_DATA_DIRS. The system's folders stay after it:
// GTK and WebKit find their own data there.
export async function fixtureApplications(folders) {
  const share = path.join(folders.root, "share");
  await mkdir(path.join(share, "applications"), { recursive: true });
  for (const [id, name] of FIXTURE_APPS) {
    const entry = `[Desktop Entry]\nType=Application\nName=${name}\nExec=/usr/bin/${id} %U\nTerminal=false\n`;
    await writeFile(path.join(share, "applications", `${id}.desktop`), entry);
  }
  return { XDG_DATA_DIRS: [share, process.env.XDG_DATA_DIRS || "/usr/local/share:/usr/share"].join(":") };
}
