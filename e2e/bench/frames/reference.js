// What the page shows once settled, per window size: the places of the HUD's
// pill, particles, buttons and pulsing element read from the page itself
// (under the driver: the one pass that needs it), stills of the settled window,
// and the pulsing element's brightness with its pulse held at its two ends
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

export function luminance(pixels, width, rect) {
  let sum = 0;
  let n = 0;
  const x0 = Math.max(0, Math.round(rect.x));
  const y0 = Math.max(0, Math.round(rect.y));
  for (let y = y0; y < Math.round(rect.y + rect.height); y++) {
    for (let x = x0; x < Math.round(rect.x + rect.width); x++) {
      const i = (y * width + x) * 3;
      if (i + 2 >= pixels.length) continue;
      sum += 0.299 * pixels[i] + 0.587 * pixels[i + 1] + 0.114 * pixels[i + 2];
      n++;
    }
  }
  return n ? sum / n : 0;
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

// The pulsing element's brightness at both ends of its pulse, at rest and with
// the pointer on it; the pointer is left where it was found (off the window).
async function levels(app, g, rect) {
  const out = {};
  for (const where of ["rest", "hover"]) {
    if (where === "hover") await xdotool("mousemove", ...centre(g, rect));
    out[where] = {};
    for (const opacity of [0.5, 1]) {
      await app.driver.executeScript(HOLD, opacity);
      await sleep(500);
      out[where][opacity] = luminance(crop(await still(), g), g.width, rect);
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

// The first start's screens (the calibration, then the HUD not calibrated once
// it is closed), by window size.
export async function notCalibratedReferences(dataHome) {
  const app = await startApp({ timeoutMs: 60000, dataHome });
  try {
    await xdotool("mousemove", 10, 1000);
    await find(app.driver, byText("Daily Calibration"), 30000);
    const windowId = await waitForWindow(await app.pid());
    const calibration = await reference(app, windowId);
    await xdotool("mousemove", ...centre(calibration, calibration.close));
    await xdotool("click", "1");
    await xdotool("mousemove", 10, 1000);
    const hud = await reference(app, windowId);
    return { [key(calibration)]: calibration, [key(hud)]: hud };
  } finally {
    await app.close();
  }
}

// The idle HUD with its streak at risk, the parking lot open over it, and the
// developer panel's see-through backdrop over it.
export async function atRiskReferences(dataHome) {
  const app = await startApp({ timeoutMs: 60000, dataHome });
  try {
    await xdotool("mousemove", 10, 1000);
    await find(app.driver, byText("Ready to Work"), 30000);
    const windowId = await waitForWindow(await app.pid());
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
  } finally {
    await app.close();
  }
}
