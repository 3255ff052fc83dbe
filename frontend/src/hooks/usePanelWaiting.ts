// Whether the surface a piece of the page belongs to (a panel or an overlay)
// waits behind the one in view. A waiting surface stays mounted, so its timers
// run and what it holds survives, but it is not drawn and takes no input: its
// window-wide keys, its outside presses and the pieces it draws over the page
// wait with it.
import { createContext, useContext, useEffect, useLayoutEffect, useRef } from "react";

export const PanelWaitingContext = createContext(false);

export function usePanelWaiting(): boolean {
  return useContext(PanelWaitingContext);
}

/**
 * Key presses anywhere in the window, while `enabled` and while the panel is in
 * view. The latest `onKey` answers, so a press never acts on an old render.
 */
export function useWindowKeyDown(onKey: (event: KeyboardEvent) => void, enabled = true): void {
  const listening = enabled && !usePanelWaiting();
  const latest = useRef(onKey);
  useLayoutEffect(() => {
    latest.current = onKey;
  });
  useEffect(() => {
    if (!listening) return;
    const handler = (event: KeyboardEvent) => latest.current(event);
    window.addEventListener("keydown", handler);
    return () => window.removeEventListener("keydown", handler);
  }, [listening]);
}
