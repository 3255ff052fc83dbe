// Hands the shell the page's small endless animations to draw over the web view.
// Where no GPU draws, one endlessly animated pixel makes WebKit redraw and
// composite the whole window every frame; drawn by the shell, the page has
// nothing left to redraw at rest.
//
// `native` is true once the shell has taken a set: the component then keeps the
// round marks' elements in place (their places are what is measured) but
// invisible and still. Until then, and for good once the shell refuses a set,
// the CSS animation stays.
//
// A fade target is drawn from two pictures of the page (see fadeCaptures); `fade`
// tells the component how to show it meanwhile. Under the pointer or with the
// focus it is the page's own again, so its hover and focus looks show.
//
// The places are measured again whenever the layout may have moved, at most once
// a frame, and sent only when the set differs from the last one sent. Nothing
// runs while nothing changes: the component using this is always mounted.
import { useEffect, useLayoutEffect, useRef, useState } from "react";
import { flushSync } from "react-dom";
import { currentWindow, type FadeMark, type Mark } from "../shell";
import { fadeCaptures, type CaptureLook, type Wanted } from "./fadeCaptures";
import {
  fadeMarkOf,
  fadeRect,
  isTopmost,
  marksOf,
  sameMarks,
  touchesFade,
  type FadeTarget,
  type MarkLook,
  type NativeMark,
  type PlacedLook,
} from "./nativeMarks";

// A window that draws no frames (hidden, iconified) never runs an animation
// frame callback; the timer still gets the measurement through.
const FRAME_FALLBACK_MS = 100;

const LOG = "[Marks]";

/** "pulse": the page animates it; "hidden" and "still": no animation, at opacity 0 or full. */
export type FadeLook = CaptureLook;

export interface NativeMarks {
  native: boolean;
  /** The ref for the element that holds the mark or fade target `id`'s place. */
  ref(id: string): (element: Element | null) => void;
  fade(id: string): FadeLook;
}

export function useNativeMarks(marks: readonly NativeMark[], fades: readonly FadeTarget[] = []): NativeMarks {
  const [native, setNative] = useState(false);
  const [looks, setLooks] = useState<Readonly<Record<string, FadeLook>>>({});
  const [elements] = useState(() => new Map<string, Element>());
  const [refs] = useState(() => new Map<string, (element: Element | null) => void>());
  const latest = useRef({ marks, fades });
  const schedule = useRef(() => {});

  useLayoutEffect(() => {
    latest.current = { marks, fades };
  });

  useEffect(() => {
    if (!currentWindow.drawsMarks()) return;
    let sent: Mark[] | null = null;
    let accepted = false;
    let failed = false;
    let live = true;
    let frame: number | undefined;
    let timer: ReturnType<typeof setTimeout> | undefined;
    // Hovered or focused fade targets (an element that goes away under the
    // pointer gets no leave), and how often things have settled.
    const hovered = new WeakSet<Element>();
    const focused = new WeakSet<Element>();
    let settled = 0;
    const shown = new Map<string, FadeLook>();

    const show = (id: string, look: FadeLook, now = false) => {
      if ((shown.get(id) ?? "pulse") === look) return;
      shown.set(id, look);
      const next = Object.fromEntries(shown);
      // A picture must find the page drawn the new way.
      if (now) flushSync(() => setLooks(next));
      else setLooks(next);
    };
    const captures = fadeCaptures((id, look) => show(id, look, true), () => measure());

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
          if (live) {
            setNative(false);
            setLooks({});
          }
          // A refused set leaves the shell drawing the one before it.
          if (accepted) currentWindow.setMarks([]).catch(() => {});
        },
      );
    };
    const measure = () => {
      cancel();
      if (failed) return;
      const placed: PlacedLook[] = [];
      for (const { id, ...look } of latest.current.marks) {
        const element = elements.get(id);
        if (element) placed.push({ look: look satisfies MarkLook, element });
      }
      const faded: FadeMark[] = [];
      const wanted: Wanted[] = [];
      for (const target of latest.current.fades) {
        const { id } = target;
        const element = elements.get(id);
        const rect = element && !hovered.has(element) && !focused.has(element) && !captures.refused(id) && fadeRectOf(element, target);
        if (!rect) {
          show(id, "pulse");
          continue;
        }
        const signature = JSON.stringify([rect, target.look, settled]);
        if (!captures.ready(id, signature)) wanted.push({ id, rect, signature });
        else {
          faded.push(fadeMarkOf(target, rect));
          show(id, "still");
        }
      }
      const next: Mark[] = [...marksOf(placed, document), ...faded];
      // The first set always goes: a reloaded page may find the shell still
      // drawing the marks of the page before it.
      if (sent === null || !sameMarks(sent, next)) send(next);
      captures.want(wanted);
    };
    const settle = (event: Event) => {
      const source = event.target;
      const touched =
        !(source instanceof Element) ||
        latest.current.fades.some((target) => {
          const element = elements.get(target.id);
          return !!element && touchesFade(source, element, target.spread);
        });
      if (touched) settled++;
      request();
    };
    const hold = (held: WeakSet<Element>, on: boolean) => (event: Event) => {
      const element = event.target as Element;
      const target = latest.current.fades.find(({ id }) => elements.get(id) === element);
      if (!target || on === held.has(element)) return;
      if (on) held.add(element);
      else held.delete(element);
      captures.forget(target.id);
      request();
    };
    const holds: [string, EventListener][] = [
      ["mouseenter", hold(hovered, true)],
      ["mouseleave", hold(hovered, false)],
      ["focusin", hold(focused, true)],
      ["focusout", hold(focused, false)],
    ];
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
    // A finished entrance or transition leaves things where, and as, they will
    // stay: pictures taken during one no longer show the page.
    document.addEventListener("animationend", settle, true);
    document.addEventListener("transitionend", settle, true);
    for (const [name, listener] of holds) document.addEventListener(name, listener, true);
    function stop() {
      cancel();
      captures.stop();
      resizes?.disconnect();
      mutations.disconnect();
      window.removeEventListener("resize", request);
      document.removeEventListener("animationend", settle, true);
      document.removeEventListener("transitionend", settle, true);
      for (const [name, listener] of holds) document.removeEventListener(name, listener, true);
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
  const key = JSON.stringify([marks, fades]);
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
  return { native, ref, fade: (id) => looks[id] ?? "pulse" };
}

// A fade target is pictured only where nothing else lies over it.
function fadeRectOf(element: Element, { spread }: FadeTarget) {
  const box = element.getBoundingClientRect();
  const hit = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
  if (!isTopmost(element, hit)) return null;
  return fadeRect(box, spread, { width: window.innerWidth, height: window.innerHeight });
}
