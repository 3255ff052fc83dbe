// Each recorded frame against what the page shows at that frame's window size
// (the references): a blank or mostly white window, marks where the page has none, marks while
// the page is not laid out for the size (or gone), and the pulsing element's
// strength leaving its range (a blink) or jumping.
import { crop, presence } from "./reference.js";

// The page's pulse: opacity 1 → 0.5 → 1 over 2 s, each half eased with
// cubic-bezier(0.4, 0, 0.6, 1), stepped 8 times a second by a timer, each step
// set from the clock. The most one step can change the opacity by, with the
// timer up to half a step late (a busy page):
function bezier(x1, y1, x2, y2) {
  const at = (a, b, t) => 3 * a * (1 - t) ** 2 * t + 3 * b * (1 - t) * t ** 2 + t ** 3;
  return (x) => {
    let lo = 0;
    let hi = 1;
    for (let i = 0; i < 40; i++) {
      const mid = (lo + hi) / 2;
      if (at(x1, x2, mid) < x) lo = mid;
      else hi = mid;
    }
    return at(y1, y2, (lo + hi) / 2);
  };
}
const ease = bezier(0.4, 0, 0.6, 1);
export const PULSE_STEP = (() => {
  let most = 0;
  for (let t = 0; t + 0.1875 <= 1; t += 0.005) most = Math.max(most, 0.5 * (ease(t + 0.1875) - ease(t)));
  return most;
})();

const PILL_MATCH = Number(process.env.BENCH_FRAMES_PILL_MATCH ?? 16);
const MARK_PIXELS = 4;
const DARK = [12, 12, 16];

const grow = (r, by) => ({ x: r.x - by, y: r.y - by, width: r.width + 2 * by, height: r.height + 2 * by });
const inside = (r, x, y) => x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;

// A pixel that looks like a particle: on the line from the dark pill towards the
// particle's colour, at least 30 % of the way.
export function particleLike(colour, p, i) {
  let dot = 0;
  let len = 0;
  for (let c = 0; c < 3; c++) {
    dot += (p[i + c] - DARK[c]) * (colour[c] - DARK[c]);
    len += (colour[c] - DARK[c]) ** 2;
  }
  const a = dot / len;
  if (a < 0.3 || a > 1.2) return false;
  let residual = 0;
  for (let c = 0; c < 3; c++) residual += (p[i + c] - DARK[c] - a * (colour[c] - DARK[c])) ** 2;
  return residual <= 20 * 20;
}

// Per reference: where particle-coloured pixels are the page's own (anything of
// that colour in a settled still, a few pixels around it, and the particles'
// places), and the pill's pixels that say whether the page is laid out as at rest.
export function prepare(ref) {
  const { width, height } = ref;
  ref.particlePlaces = (ref.particles ?? []).map((r) => grow(r, 4));
  if (ref.particleColor) {
    const own = new Uint8Array(width * height);
    for (const s of ref.stills) {
      for (let y = 0; y < height; y++) {
        for (let x = 0; x < width; x++) {
          if (!particleLike(ref.particleColor, s, (y * width + x) * 3)) continue;
          for (let dy = -2; dy <= 2; dy++) for (let dx = -2; dx <= 2; dx++) {
            const yy = y + dy;
            const xx = x + dx;
            if (yy >= 0 && yy < height && xx >= 0 && xx < width) own[yy * width + xx] = 1;
          }
        }
      }
    }
    for (let y = 0; y < height; y++) for (let x = 0; x < width; x++) if (ref.particlePlaces.some((r) => inside(r, x, y))) own[y * width + x] = 1;
    ref.allowed = own;
  }
  // The pill's border at its two rounded ends: where the page has laid the
  // pill out for this size (a shifted or stretched pill moves them), whatever
  // it draws inside (text may show later, once its font has loaded; the pointer
  // and the focus change the buttons) or over it (a tooltip may cover a part).
  const pill = ref.pill ?? { x: 0, y: 0, width, height };
  const r = pill.height / 2;
  const cy = pill.y + r;
  const left = pill.x + r;
  const right = pill.x + pill.width - r;
  ref.pillPixels = [];
  for (let y = Math.max(0, Math.floor(pill.y)); y < Math.min(height, Math.ceil(pill.y + pill.height)); y++) {
    for (let x = Math.max(0, Math.floor(pill.x)); x < Math.min(width, Math.ceil(pill.x + pill.width)); x++) {
      const px = x + 0.5;
      const py = y + 0.5;
      if (px > left - 5 && px < right + 5) continue;
      const d = Math.hypot(px - Math.min(Math.max(px, left), right), py - cy);
      if (d >= r - 2.5 && d <= r) ref.pillPixels.push((y * width + x) * 3);
    }
  }
  if (ref.levels) {
    const { rest, hover } = ref.levels;
    const lo = Math.min(rest[0.5], hover[0.5]);
    const hi = Math.max(rest[1], hover[1]);
    const perOpacity = Math.max(rest[1] - rest[0.5], hover[1] - hover[0.5]) / 0.5;
    // Held ends that do not differ as a pulse's do (the element drawn by
    // something the page's style does not hold) give no range to check against.
    if (rest[1] < 1.5 * rest[0.5] || hover[1] < 1.5 * hover[0.5]) {
      ref.unusableLevels = true;
      return ref;
    }
    ref.range = { lo: 0.75 * lo, hi: 1.2 * hi + 1 };
    ref.maxStep = 1.15 * perOpacity * PULSE_STEP + 0.5 * Math.abs(hover[1] - rest[1]) + 1;
  }
  return ref;
}

// Whether the pill's rounded ends are drawn where and as the settled still has
// them: most of their border pixels within PILL_MATCH of the still's.
function pillInPlace(ref, win) {
  const still = ref.stills[0];
  let matching = 0;
  for (const i of ref.pillPixels) {
    const d = Math.abs(win[i] - still[i]) + Math.abs(win[i + 1] - still[i + 1]) + Math.abs(win[i + 2] - still[i + 2]);
    if (d <= 3 * PILL_MATCH) matching++;
  }
  return ref.pillPixels.length > 0 && matching >= 0.7 * ref.pillPixels.length;
}

// The whole window one colour (sampled every 4th pixel both ways).
function blankColour(win, width, height) {
  const first = [win[0], win[1], win[2]];
  for (let y = 0; y < height; y += 4) {
    for (let x = 0; x < width; x += 4) {
      const i = (y * width + x) * 3;
      if (Math.abs(win[i] - first[0]) + Math.abs(win[i + 1] - first[1]) + Math.abs(win[i + 2] - first[2]) > 6) return null;
    }
  }
  return first;
}

// The share of the window (sampled every 4th pixel both ways) that is near white.
function whiteShare(win, width, height) {
  let white = 0;
  let all = 0;
  for (let y = 0; y < height; y += 4) {
    for (let x = 0; x < width; x += 4) {
      const i = (y * width + x) * 3;
      if (win[i] > 235 && win[i + 1] > 235 && win[i + 2] > 235) white++;
      all++;
    }
  }
  return all ? white / all : 0;
}

// Particle-coloured pixels of `win` outside `rect`.
function marksOutside(win, width, height, colour, rect) {
  let n = 0;
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) if (!inside(rect, x, y) && particleLike(colour, win, (y * width + x) * 3)) n++;
  }
  return n;
}

// A window that shrinks back to the HUD keeps its size until the page without
// the larger surface is on screen: for a few frames it shows the HUD alone at
// its place in the larger window, with the HUD's marks. Such a frame passes as
// the HUD (the smallest window's reference) at that place, with no mark
// anywhere else in the window.
function hudAlone(frame, g, refs) {
  const ref = refs[`${g.width}x${g.height}`];
  const hud = Object.values(refs).reduce((a, b) => (!a || b.width * b.height < a.width * a.height ? b : a), null);
  if (!ref?.pill || !hud?.pill || hud === ref || !hud.particleColor) return false;
  const place = { x: Math.round(ref.pill.x - hud.pill.x), y: Math.round(ref.pill.y - hud.pill.y), width: hud.width, height: hud.height };
  const alone = checkFrame({ frame, g: { ...place, x: g.x + place.x, y: g.y + place.y }, refs: { [`${hud.width}x${hud.height}`]: hud }, pulse: false, state: {} });
  return alone.laidOut && !alone.failures.length && marksOutside(crop(frame, g), g.width, g.height, hud.particleColor, place) < MARK_PIXELS;
}

// Checks one frame; `state` carries what the previous frame left (the pulse's
// last strength). Returns { size, blank, laidOut, failures: [text] }.
export function checkFrame({ frame, g, refs, pulse, state }) {
  if (!g) {
    state.pulse = null;
    return { size: "no window", failures: [] };
  }
  const size = `${g.width}x${g.height}`;
  const win = crop(frame, g);
  const failures = [];
  const blank = blankColour(win, g.width, g.height);
  const white = whiteShare(win, g.width, g.height);
  if (white >= 0.5 && !blank) failures.push(`a white window (${Math.round(white * 100)} % near white)`);
  const ref = refs[size];
  if (!ref) {
    state.pulse = null;
    return { size, blank, laidOut: false, failures };
  }
  const laidOut = !blank && pillInPlace(ref, win);
  if (ref.allowed && !blank) {
    let stray = 0;
    let atPlaces = 0;
    for (let y = 0; y < g.height; y++) {
      for (let x = 0; x < g.width; x++) {
        const i = (y * g.width + x) * 3;
        if (!particleLike(ref.particleColor, win, i)) continue;
        if (!ref.allowed[y * g.width + x]) stray++;
        else if (ref.particlePlaces.some((r) => inside(r, x, y))) atPlaces++;
      }
    }
    const marks = [];
    if (stray >= MARK_PIXELS) marks.push(`mark pixels where the page has none (${stray})`);
    if (!laidOut && atPlaces >= MARK_PIXELS) marks.push(`marks drawn while the page is not laid out for ${size} (${atPlaces} px)`);
    if (marks.length && !hudAlone(frame, g, refs)) failures.push(...marks);
  }
  if (pulse && ref.range && laidOut) {
    const v = presence(win, g.width, ref.pulse, ref.levels.without);
    if (v < ref.range.lo || v > ref.range.hi) {
      failures.push(`pulse strength ${v.toFixed(1)} outside ${ref.range.lo.toFixed(1)}–${ref.range.hi.toFixed(1)}`);
    } else if (state.pulse != null && Math.abs(v - state.pulse) > ref.maxStep) {
      failures.push(`pulse jump ${state.pulse.toFixed(1)} → ${v.toFixed(1)} (at most ${ref.maxStep.toFixed(1)})`);
    }
    state.pulse = v;
  } else {
    state.pulse = null;
  }
  return { size, blank, laidOut, failures };
}

// How far left or right the pill is drawn from its place, when it is not laid
// out: the shift (within ±60 px) that best matches the still, or null.
export function pillShift(ref, win) {
  const still = ref.stills[0];
  const { width } = ref;
  const rows = [];
  for (let y = Math.round(ref.pill.y) + 2; y < ref.pill.y + ref.pill.height - 2; y += 3) rows.push(y);
  let best = null;
  for (let dx = -60; dx <= 60; dx += 1) {
    let sum = 0;
    let n = 0;
    for (const y of rows) {
      for (let x = Math.round(ref.pill.x); x < ref.pill.x + ref.pill.width; x += 2) {
        const sx = x + dx;
        if (sx < 0 || sx >= width) continue;
        const a = (y * width + sx) * 3;
        const b = (y * width + x) * 3;
        sum += Math.abs(win[a] - still[b]) + Math.abs(win[a + 1] - still[b + 1]) + Math.abs(win[a + 2] - still[b + 2]);
        n++;
      }
    }
    const d = sum / (3 * n);
    if (!best || d < best.d) best = { dx, d };
  }
  return best && best.d <= PILL_MATCH / 2 ? best.dx : null;
}
