// Hands the shell the page's small round endless animations to draw over the web
// view. Where no GPU draws, one endlessly animated pixel makes WebKit redraw and
// composite the whole window every frame; drawn by the shell, the page has
// nothing left to redraw at rest.
//
// `native` is true once the shell has taken a set: the component then keeps the
// elements in place (their places are what is measured) but invisible and
// still. Until then, and for good once the shell refuses a set, the CSS
// animation stays.
//
// The places are measured again whenever the layout may have moved, at most once
// a frame, and sent only when the set differs from the last one sent. Nothing
// runs while nothing changes: the component using this is always mounted.
import { useEffect, useLayoutEffect, useRef, useState } from "react";
import { currentWindow, type Mark } from "../shell";
import { marksOf, sameMarks, type MarkLook, type NativeMark, type PlacedLook } from "./nativeMarks";

// A window that draws no frames (hidden, iconified) never runs an animation
// frame callback; the timer still gets the measurement through.
const FRAME_FALLBACK_MS = 100;

const LOG = "[Marks]";

export interface NativeMarks {
  native: boolean;
  /** The ref for the element that holds the mark `id`'s place. */
  ref(id: string): (element: Element | null) => void;
}

export function useNativeMarks(marks: readonly NativeMark[]): NativeMarks {
  const [native, setNative] = useState(false);
  const [elements] = useState(() => new Map<string, Element>());
  const [refs] = useState(() => new Map<string, (element: Element | null) => void>());
  const latest = useRef(marks);
  const schedule = useRef(() => {});

  useLayoutEffect(() => {
    latest.current = marks;
  });

  useEffect(() => {
    if (!currentWindow.drawsMarks()) return;
    let sent: Mark[] | null = null;
    let accepted = false;
    let failed = false;
    let live = true;
    let frame: number | undefined;
    let timer: ReturnType<typeof setTimeout> | undefined;

    const cancel = () => {
      if (frame !== undefined) cancelAnimationFrame(frame);
      clearTimeout(timer);
      frame = timer = undefined;
    };
    const send = (next: Mark[]) => {
      sent = next;
      currentWindow.setMarks(next).then(
        () => {
          accepted = true;
          if (live && !failed) setNative(true);
        },
        (error: string) => {
          if (failed) return;
          failed = true;
          console.warn(`${LOG} The shell does not draw marks:`, error);
          stop();
          if (live) setNative(false);
          // A refused set leaves the shell drawing the one before it.
          if (accepted) currentWindow.setMarks([]).catch(() => {});
        },
      );
    };
    const measure = () => {
      cancel();
      if (failed) return;
      const placed: PlacedLook[] = [];
      for (const { id, ...look } of latest.current) {
        const element = elements.get(id);
        if (element) placed.push({ look: look satisfies MarkLook, element });
      }
      const next = marksOf(placed, document);
      // The first set always goes: a reloaded page may find the shell still
      // drawing the marks of the page before it.
      if (sent === null || !sameMarks(sent, next)) send(next);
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
      cancel();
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
      if (!failed && sent !== null && sent.length > 0) currentWindow.setMarks([]).catch(() => {});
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
  return { native, ref };
}
