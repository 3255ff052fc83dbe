// What the page shows once settled, per window size: the places of the HUD's
// pill, particles, buttons and pulsing element read from the page itself
// (under the driver: the one pass that needs it), stills of the settled window,
// and how strongly the pulsing element shows with its pulse held at its two ends
// (opacity 0.5 and 1), at rest and under the real pointer. The recording that
// is checked against these runs without the driver.
import { startApp } from "../../lib/harness.js";
import { By, byText, find } from "../../lib/page.js";
import { sleep, xdotool } from "../../lib/x11.js";
import { AREA, geometry, still, waitForWindow } from "./record.js";

const PLACES = `
  const box = (el) => { if (!el) return null; const r = el.getBoundingClientRect(); return { x: r.x, y: r.y, width: r.width, height: r.height }; };
  const particles = [...document.querySelectorAll('[data-testid="hud-particle"]')];
  const pulse = document.querySelector('[title="Calibrate Today"]') ?? document.querySelector('[data-testid="hud-streak"]');
  return {
    pill: box(document.querySelector('[data-testid="hud-pill"]')),
    particles: particles.map(box),
    particleColor: particles[0] ? getComputedStyle(particles[0]).backgroundColor : null,
    pulse: box(pulse),
    pulseName: pulse?.title ? "calibrate button" : pulse ? "streak chip" : null,
    parkingLot: box(document.querySelector('[title="Parking Lot"]')),
    close: box(document.querySelector('[aria-label="Close"]')),
  };
`;

// Holds the pulsing element at one opacity (null lets it go again).
const HOLD = `
  const [opacity] = arguments;
  document.getElementById("bench-frames-hold")?.remove();
  if (opacity === null) return;
  const style = document.createElement("style");
  style.id = "bench-frames-hold";
  style.textContent = '[title="Calibrate Today"], [data-testid="hud-streak"] { animation: none !important; transition: none !important; opacity: ' + opacity + ' !important; }';
  document.head.append(style);
`;

// The window's pixels out of an AREA still, as RGB bytes.
export function crop(frame, g) {
  const out = Buffer.alloc(g.width * g.height * 3);
  for (let y = 0; y < g.height; y++) {
    const sy = g.y - AREA.y + y;
    if (sy < 0 || sy >= AREA.height) continue;
    for (let x = 0; x < g.width; x++) {
      const sx = g.x - AREA.x + x;
      if (sx < 0 || sx >= AREA.width) continue;
      const s = (sy * AREA.width + sx) * 3;
      frame.copy(out, (y * g.width + x) * 3, s, s + 3);
    }
  }
  return out;
}

// The pixels of `rect` in a window's pixels, as RGB bytes.
export function region(pixels, width, rect) {
  const x0 = Math.max(0, Math.round(rect.x));
  const y0 = Math.max(0, Math.round(rect.y));
  const x1 = Math.min(width, Math.round(rect.x + rect.width));
  const y1 = Math.round(rect.y + rect.height);
  const out = [];
  for (let y = y0; y < y1; y++) out.push(pixels.subarray((y * width + x0) * 3, (y * width + x1) * 3));
  return Buffer.concat(out);
}

// How strongly the element shows: the mean difference of its pixels from the
// same place with the element at opacity 0 (0 when it is missing; about
// proportional to its opacity).
export function presence(pixels, width, rect, without) {
  const here = region(pixels, width, rect);
  let sum = 0;
  for (let i = 0; i < here.length; i++) sum += Math.abs(here[i] - without[i]);
  return here.length ? sum / here.length : 0;
}

const centre = (g, r) => [Math.round(g.x + r.x + r.width / 2), Math.round(g.y + r.y + r.height / 2)];

// Everything about the screen the window shows now, once it has settled.
async function reference(app, windowId, settleMs = 1500) {
  await sleep(settleMs);
  const g = await geometry(windowId);
  const places = await app.driver.executeScript(PLACES);
  const stills = [];
  for (let i = 0; i < 8; i++) {
    stills.push(crop(await still(), g));
    await sleep(230);
  }
  const ref = { ...g, ...places, particleColor: rgbOf(places.particleColor), stills, levels: null };
  if (places.pulse) ref.levels = await levels(app, g, places.pulse);
  return ref;
}

// How strongly the pulsing element shows at both ends of its pulse, at rest and
// with the pointer on it, against a still of its place without it (opacity 0);
// the pointer is left off the window.
async function levels(app, g, rect) {
  await app.driver.executeScript(HOLD, 0);
  await sleep(500);
  const without = region(crop(await still(), g), g.width, rect);
  const out = { without };
  for (const where of ["rest", "hover"]) {
    if (where === "hover") await xdotool("mousemove", ...centre(g, rect));
    out[where] = {};
    for (const opacity of [0.5, 1]) {
      await app.driver.executeScript(HOLD, opacity);
      await sleep(500);
      out[where][opacity] = presence(crop(await still(), g), g.width, rect, without);
    }
  }
  await app.driver.executeScript(HOLD, null);
  await xdotool("mousemove", 10, 1000);
  await sleep(400);
  return out;
}

function rgbOf(css) {
  const m = css?.match(/rgba?\((\d+), (\d+), (\d+)/);
  return m ? [Number(m[1]), Number(m[2]), Number(m[3])] : null;
}

const key = (r) => `${r.width}x${r.height}`;

// Starts the program on the user's `folders` (data and cache) with the pointer
// away, waits for `shown`, walks it with `walk(app, windowId)` and closes it.
async function walkShown(folders, shown, walk) {
  const app = await startApp({ timeoutMs: 60000, dataHome: folders.data, cacheHome: folders.cache });
  try {
    await xdotool("mousemove", 10, 1000);
    await find(app.driver, byText(shown), 30000);
    return await walk(app, await waitForWindow(await app.pid()));
  } finally {
    await app.close();
  }
}

// The first start's screens (the calibration, then the HUD not calibrated once
// it is closed), by window size.
export function notCalibratedReferences(folders) {
  return walkShown(folders, "Daily Calibration", async (app, windowId) => {
    const calibration = await reference(app, windowId);
    await xdotool("mousemove", ...centre(calibration, calibration.close));
    await xdotool("click", "1");
    await xdotool("mousemove", 10, 1000);
    const hud = await reference(app, windowId);
    return { [key(calibration)]: calibration, [key(hud)]: hud };
  });
}

// The idle HUD with its streak at risk, the parking lot open over it, and the
// developer panel's see-through backdrop over it.
export function atRiskReferences(folders) {
  return walkShown(folders, "Ready to Work", async (app, windowId) => {
    const hud = await reference(app, windowId);
    await xdotool("mousemove", ...centre(hud, hud.parkingLot));
    await xdotool("click", "1");
    await xdotool("mousemove", 10, 1000);
    await find(app.driver, By.css('section[aria-labelledby="parking-lot-title"]'));
    const parkingLot = await reference(app, windowId);
    await xdotool("mousemove", ...centre(parkingLot, parkingLot.parkingLot));
    await xdotool("click", "1");
    await sleep(1000);
    await xdotool("mousemove", ...centre(hud, hud.pill));
    await xdotool("key", "ctrl+shift+b");
    await sleep(500);
    await xdotool("mousemove", 10, 1000);
    const backdrop = await reference(app, windowId);
    // The panel's own stills (not the HUD's levels: the backdrop dims it).
    backdrop.levels = null;
    return { [key(hud)]: hud, [key(parkingLot)]: parkingLot, [key(backdrop)]: backdrop };
  });
}
