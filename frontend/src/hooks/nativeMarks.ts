// Which of the page's round animated marks the shell is to draw, and where.
// The page keeps each mark's element for layout; these rules turn the elements'
// places into the set the shell is sent, and tell whether a new set is worth
// sending at all.
import type { Mark } from "../shell";

/** How a mark looks and moves; its place comes from its element. */
export type MarkLook = Omit<Mark, "x" | "y">;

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
export function marksOf(placed: readonly PlacedLook[], doc: Document): Mark[] {
  const marks: Mark[] = [];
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

export function sameMarks(a: readonly Mark[], b: readonly Mark[]): boolean {
  return (
    a.length === b.length &&
    a.every((m, i) => {
      const n = b[i];
      return (
        m.size === n.size &&
        m.color === n.color &&
        m.motion === n.motion &&
        m.period === n.period &&
        m.delay === n.delay &&
        Math.abs(m.x - n.x) < SAME_PLACE_PX &&
        Math.abs(m.y - n.y) < SAME_PLACE_PX
      );
    })
  );
}
