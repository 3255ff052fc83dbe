// Closes a menu when the mouse is pressed anywhere outside it (and outside
// whatever else counts as part of it, such as its button). A menu whose panel
// waits is left open: the presses then belong to what is in view.
import { useEffect, type RefObject } from "react";
import { usePanelWaiting } from "./usePanelWaiting";

export function useOutsidePress(
  refs: readonly RefObject<HTMLElement | null>[],
  isOpen: boolean,
  onOutside: () => void,
): void {
  const waiting = usePanelWaiting();
  const listening = isOpen && !waiting;
  useEffect(() => {
    if (!listening) return;
    const press = (event: MouseEvent) => {
      const target = event.target as Node;
      if (!refs.some((ref) => ref.current?.contains(target))) onOutside();
    };
    document.addEventListener("mousedown", press);
    return () => document.removeEventListener("mousedown", press);
  }, [refs, listening, onOutside]);
}
