// What a running session shows and stores, read as the tests of its
// interventions need it: the HUD's time line, the monitor's switches as the page
// hears them, and the program's figures, waited on.
import { By, find } from "./page.js";
import { sleep } from "./x11.js";

// Reads `read` until `accept` takes its value and returns that value.
export async function until(read, accept, what, timeoutMs = 15000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const value = await read();
    if (accept(value)) return value;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}; last: ${JSON.stringify(value)}`);
    await sleep(100);
  }
}

// The HUD's time line "elapsed / end" in seconds.
export async function hudTimeLine(driver) {
  const text = await (await find(driver, By.css('[data-testid="hud-time"]'))).getText();
  const m = text.match(/^(\d+):(\d\d) \/ (\d+):(\d\d)$/);
  if (!m) throw new Error(`unexpected time line: ${text}`);
  return { elapsed: Number(m[1]) * 60 + Number(m[2]), end: Number(m[3]) * 60 + Number(m[4]) };
}

// Keeps the names of the applications the monitor reports switches to, as the
// page hears them; the returned function waits for a switch to `name`.
export async function watchSwitches(app) {
  await app.inPage(
    `const done = arguments[0];
     window.__switches = [];
     window.tarnwell.listen("telemetry:app-switch", (e) => window.__switches.push(e.payload.appInfo?.appName))
       .then(() => done());`,
  );
  return (name) =>
    until(() => app.driver.executeScript("return window.__switches"), (names) => names.includes(name), `a switch to ${name}`);
}

// A command's value, failing the test on a rejection.
export async function valueOf(app, cmd, args = {}) {
  const reply = await app.invoke(cmd, args);
  if (!reply.ok) throw new Error(`${cmd}: ${reply.error}`);
  return reply.value;
}

// The stored record of `sessionId` once its end has been stored.
export function endedSession(app, sessionId) {
  return until(() => valueOf(app, "get_session", { sessionId }), (r) => r?.endedAt, "the session's end to be stored");
}
