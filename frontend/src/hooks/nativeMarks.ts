// Which of the page's animated marks the shell is to draw, and where. The page
// keeps each mark's element for layout; these rules turn the elements' places
// into the set the shell is sent, and tell whether a new set is worth sending at
// all.
import type { FadeMark, Mark, Rect, RoundMark } from "../shell";

/** How a round mark looks and moves; its place comes from its element. */
export type MarkLook = Omit<RoundMark, "x" | "y">;

/** A mark the page offers the shell, named so its element can be found again. */
export interface NativeMark extends MarkLook {
  id: string;
}

export interface PlacedLook {
  look: MarkLook;
  element: Element;
}

// A still-hidden element is skipped by hit testing, so at its centre the point
// falls through to the nearest ancestor that is hit there; an ancestor never
// paints over its own descendants, so that still means nothing covers the mark.
// Anything else there (a dialog's backdrop, a card) hides it, as it would hide
// the CSS one.
export function isTopmost(element: Element, hit: Element | null): boolean {
  return hit !== null && (hit === element || element.contains(hit) || hit.contains(element));
}

/** The marks whose element is laid out and seen at its centre, in the order given. */
export function marksOf(placed: readonly PlacedLook[], doc: Document): RoundMark[] {
  const marks: RoundMark[] = [];
  for (const { look, element } of placed) {
    const box = element.getBoundingClientRect();
    if (box.width <= 0 || box.height <= 0) continue;
    const x = box.left + box.width / 2;
    const y = box.top + box.height / 2;
    if (isTopmost(element, doc.elementFromPoint(x, y))) marks.push({ ...look, x, y });
  }
  return marks;
}

// Layout settles on fractions of a pixel (a transition's last frame, rounding
// of percentages); a shift the drawn mark cannot show is no reason to resend.
const SAME_PLACE_PX = 0.5;

const FADE_FIELDS = ["x", "y", "width", "height", "under", "over", "motion", "period", "delay"] as const;

function sameMark(m: Mark, n: Mark): boolean {
  if (m.kind === "fade" && n.kind === "fade") return FADE_FIELDS.every((field) => m[field] === n[field]);
  if (m.kind === "fade" || n.kind === "fade") return false;
  return (
    m.size === n.size &&
    m.color === n.color &&
    m.motion === n.motion &&
    m.period === n.period &&
    m.delay === n.delay &&
    Math.abs(m.x - n.x) < SAME_PLACE_PX &&
    Math.abs(m.y - n.y) < SAME_PLACE_PX
  );
}

export function sameMarks(a: readonly Mark[], b: readonly Mark[]): boolean {
  return a.length === b.length && a.every((m, i) => sameMark(m, b[i]));
}

/**
 * An element the shell draws as a cross-fade between two pictures of the page:
 * one without it and one with it. Such an element is no plain dot (a glyph, a
 * translucent background, a glow), so only pictures of it draw it faithfully.
 */
export interface FadeTarget {
  id: string;
  /** Changes whenever the element, or what lies beneath it, looks different. */
  look: string;
  /** How far the element's shadow reaches past its border box, in pixels. */
  spread: number;
  motion: "pulse";
  period: number;
  delay: number;
}

// The largest picture the shell keeps.
export const PICTURE_MAX_PX = 256;

/**
 * The whole pixels a fade target covers: its border box rounded outward and
 * grown by its shadow, within the viewport; null when nothing of it is left or
 * it is too large to picture.
 */
export function fadeRect(box: DOMRectReadOnly, spread: number, viewport: { width: number; height: number }): Rect | null {
  const left = Math.max(0, Math.floor(box.left) - spread);
  const top = Math.max(0, Math.floor(box.top) - spread);
  const right = Math.min(Math.floor(viewport.width), Math.ceil(box.right) + spread);
  const bottom = Math.min(Math.floor(viewport.height), Math.ceil(box.bottom) + spread);
  const width = right - left;
  const height = bottom - top;
  if (box.width <= 0 || box.height <= 0 || width < 1 || height < 1) return null;
  if (width > PICTURE_MAX_PX || height > PICTURE_MAX_PX) return null;
  return { x: left, y: top, width, height };
}

export const underPicture = (id: string) => `${id}:under`;
export const overPicture = (id: string) => `${id}:over`;

export function fadeMarkOf({ id, motion, period, delay }: FadeTarget, rect: Rect): FadeMark {
  return { kind: "fade", ...rect, under: underPicture(id), over: overPicture(id), motion, period, delay };
}

/**
 * Whether what ended on `source` (an entrance, a transition) can have changed
 * the pixels a fade target's pictures hold: it holds or lies inside the target,
 * or its box meets the target's grown by its shadow. A hover fading anywhere
 * else in a panel leaves the pictures as they are.
 */
export function touchesFade(source: Element, element: Element, spread: number): boolean {
  if (source.contains(element) || element.contains(source)) return true;
  const a = source.getBoundingClientRect();
  const b = element.getBoundingClientRect();
  return a.left < b.right + spread && a.right > b.left - spread && a.top < b.bottom + spread && a.bottom > b.top - spread;
}
