// Hands the shell the page's small endless animations to draw over the web view.
// Where no GPU draws, one endlessly animated pixel makes WebKit redraw and
// composite the whole window every frame; drawn by the shell, the page has
// nothing left to redraw at rest.
//
// Each mark's element stays in place (its place is what is measured). The page
// animates it itself until the shell has taken a set, and for good once the
// shell refuses one; while the shell draws it, the element is invisible and
// still. The shell's layer lies over the whole page, so where something the page
// draws covers a mark (a dialog's see-through backdrop) the page shows the
// element itself, still, dimmed with the rest, and the shell leaves it out.
//
// A set goes to the shell only once the frame showing the layout it was measured
// on has been presented (lib/afterPresented), so marks never run ahead of the
// page's pixels. The page's own copy of a covered mark is thus shown before the
// shell lets go of it, and it stays until the shell has taken the mark back.
// Each set carries the viewport it was measured in; the shell draws it only
// while its window has that size.
//
// The places are measured again whenever the layout may have moved, at most once
// a frame, and sent only when the set differs from the last one sent. Nothing
// runs while nothing changes: the component using this is always mounted.
import { useEffect, useLayoutEffect, useRef, useState } from "react";
import { flushSync } from "react-dom";
import { currentWindow, type Mark, type Viewport } from "../shell";
import { afterPresented, FRAME_FALLBACK_MS } from "../lib/afterPresented";
import { placeMarks, sameMarks, sameViewport, type MarkLook, type NativeMark, type PlacedLook } from "./nativeMarks";

// A window that draws no frames (hidden, iconified) never runs an animation
// frame callback; the timer still gets the measurement through.

const LOG = "[Marks]";

/** How the page draws a mark's element: animated by CSS, hidden for the shell's, or still. */
export type PageLook = "animated" | "hidden" | "still";

export interface NativeMarks {
  /** The ref for the element that holds mark `id`'s place. */
  ref(id: string): (element: Element | null) => void;
  look(id: string): PageLook;
}

interface MarkSet {
  marks: Mark[];
  /** The ids of `marks`, in their order. */
  ids: string[];
  viewport: Viewport;
}

const NONE: ReadonlySet<string> = new Set();

const viewportNow = (): Viewport => ({ width: window.innerWidth, height: window.innerHeight });

export function useNativeMarks(marks: readonly NativeMark[]): NativeMarks {
  const [native, setNative] = useState(false);
  const [still, setStill] = useState(NONE);
  const [elements] = useState(() => new Map<string, Element>());
  const [refs] = useState(() => new Map<string, (element: Element | null) => void>());
  const latest = useRef(marks);
  const schedule = useRef(() => {});

  useLayoutEffect(() => {
    latest.current = marks;
  });

  useEffect(() => {
    if (!currentWindow.drawsMarks()) return;
    let sent: MarkSet | null = null;
    // Measured, waiting for its frame to be presented.
    let waiting: MarkSet | null = null;
    let accepted = false;
    let failed = false;
    let live = true;
    let frame: number | undefined;
    let timer: ReturnType<typeof setTimeout> | undefined;
    let cancelPresented: (() => void) | undefined;
    // The marks the page shows still itself, and those covered when last measured.
    let shown: ReadonlySet<string> = NONE;
    let covered: ReadonlySet<string> = NONE;

    const showStill = (next: ReadonlySet<string>) => {
      if (next.size === shown.size && [...next].every((id) => shown.has(id))) return;
      const adds = [...next].some((id) => !shown.has(id));
      shown = next;
      // A newly covered mark must be in the very frame measured, as its set
      // without the mark waits for that frame.
      if (adds) flushSync(() => setStill(next));
      else setStill(next);
    };

    const cancelMeasure = () => {
      if (frame !== undefined) cancelAnimationFrame(frame);
      clearTimeout(timer);
      frame = timer = undefined;
    };
    const cancelPost = () => {
      cancelPresented?.();
      cancelPresented = undefined;
    };
    const send = (set: MarkSet) => {
      sent = set;
      currentWindow.setMarks(set.marks, set.viewport).then(
        () => {
          accepted = true;
          if (!live || failed) return;
          setNative(true);
          // The shell draws these now: the page's own copies may go.
          showStill(new Set([...shown].filter((id) => covered.has(id) || !set.ids.includes(id))));
        },
        (error: string) => {
          if (failed) return;
          failed = true;
          console.warn(`${LOG} The shell does not draw marks:`, error);
          stop();
          if (live) {
            setNative(false);
            setStill(NONE);
          }
          // A refused set leaves the shell drawing the one before it.
          if (accepted) currentWindow.setMarks([], set.viewport).catch(() => {});
        },
      );
    };
    const flush = () => {
      cancelPost();
      const set = waiting;
      waiting = null;
      if (set === null || failed) return;
      // The shell would not draw a set measured at another size; the resize
      // has asked for a new one already.
      if (sameViewport(set.viewport, viewportNow())) send(set);
    };
    // A newer set replaces the one waiting and waits for its own frame.
    const post = (set: MarkSet) => {
      cancelPost();
      waiting = set;
      cancelPresented = afterPresented(flush);
    };
    const measure = () => {
      cancelMeasure();
      if (failed) return;
      const placed: PlacedLook[] = [];
      for (const { id, ...look } of latest.current) {
        const element = elements.get(id);
        if (element) placed.push({ id, look: look satisfies MarkLook, element });
      }
      const viewport = viewportNow();
      const { marks: next, ids, covered: hidden } = placeMarks(placed, document);
      covered = new Set(hidden);
      // One uncovered again stays until the shell has taken it back.
      showStill(new Set([...hidden, ...ids.filter((id) => shown.has(id))]));
      const last = waiting ?? sent;
      // The first set always goes: a reloaded page may find the shell still
      // drawing the marks of the page before it.
      if (last === null || !sameViewport(last.viewport, viewport) || !sameMarks(last.marks, next)) {
        post({ marks: next, ids, viewport });
      }
    };
    const request = () => {
      if (timer !== undefined || failed) return;
      frame = requestAnimationFrame(measure);
      timer = setTimeout(measure, FRAME_FALLBACK_MS);
    };

    const resizes = typeof ResizeObserver === "function" ? new ResizeObserver(request) : null;
    resizes?.observe(document.documentElement);
    const mutations = new MutationObserver(request);
    mutations.observe(document.body, { childList: true, attributes: true, subtree: true });
    window.addEventListener("resize", request);
    // A finished entrance or transition leaves things where they will stay.
    document.addEventListener("animationend", request, true);
    document.addEventListener("transitionend", request, true);
    function stop() {
      cancelMeasure();
      cancelPost();
      resizes?.disconnect();
      mutations.disconnect();
      window.removeEventListener("resize", request);
      document.removeEventListener("animationend", request, true);
      document.removeEventListener("transitionend", request, true);
      schedule.current = () => {};
    }

    schedule.current = request;
    request();
    return () => {
      live = false;
      stop();
      if (!failed && sent !== null && sent.marks.length > 0) currentWindow.setMarks([], viewportNow()).catch(() => {});
    };
  }, [elements]);

  // Marks that come or go, or change their look, change the set.
  const key = JSON.stringify(marks);
  useEffect(() => schedule.current(), [key]);

  const ref = (id: string) => {
    let found = refs.get(id);
    if (!found) {
      found = (element) => {
        if (element) elements.set(id, element);
        else elements.delete(id);
        schedule.current();
      };
      refs.set(id, found);
    }
    return found;
  };
  const look = (id: string): PageLook => (!native ? "animated" : still.has(id) ? "still" : "hidden");
  return { ref, look };
}
