// Which of the page's animated marks the shell is to draw, and where. The page
// keeps each mark's element for layout; these rules turn the elements' places
// into the set the shell is sent, and tell whether a new set is worth sending at
// all.
import type { Mark, Viewport } from "../shell";

/** How a mark looks and moves; its place comes from its element. */
export type MarkLook = Omit<Mark, "x" | "y">;

/** A mark the page offers the shell, named so its element can be found again. */
export interface NativeMark extends MarkLook {
  id: string;
}

export interface PlacedLook {
  id: string;
  look: MarkLook;
  element: Element;
}

// A still-hidden element is skipped by hit testing, so at its centre the point
// falls through to the nearest ancestor that is hit there; an ancestor never
// paints over its own descendants, so that still means nothing covers the mark.
// Anything else there (a dialog's backdrop, a card) covers it.
export function isTopmost(element: Element, hit: Element | null): boolean {
  return hit !== null && (hit === element || element.contains(hit) || hit.contains(element));
}

export interface Placed {
  /** The marks whose element is laid out and seen at its centre, in the order given. */
  marks: Mark[];
  /** The ids of `marks`, in their order. */
  ids: string[];
  /** The ids of the laid-out elements something else lies over. */
  covered: string[];
}

export function placeMarks(placed: readonly PlacedLook[], doc: Document): Placed {
  const result: Placed = { marks: [], ids: [], covered: [] };
  for (const { id, look, element } of placed) {
    const box = element.getBoundingClientRect();
    if (box.width <= 0 || box.height <= 0) continue;
    const x = box.left + box.width / 2;
    const y = box.top + box.height / 2;
    if (isTopmost(element, doc.elementFromPoint(x, y))) {
      result.marks.push({ ...look, x, y });
      result.ids.push(id);
    } else {
      result.covered.push(id);
    }
  }
  return result;
}

// Layout settles on fractions of a pixel (a transition's last frame, rounding
// of percentages); a shift the drawn mark cannot show is no reason to resend.
const SAME_PLACE_PX = 0.5;

function sameMark(m: Mark, n: Mark): boolean {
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

export function sameViewport(a: Viewport, b: Viewport): boolean {
  return a.width === b.width && a.height === b.height;
}
