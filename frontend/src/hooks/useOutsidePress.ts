// Closes a menu when the mouse is pressed anywhere outside it (and outside
// whatever else counts as part of it, such as its button).
import { useEffect, type RefObject } from "react";

export function useOutsidePress(
  refs: readonly RefObject<HTMLElement | null>[],
  isOpen: boolean,
  onOutside: () => void,
): void {
  useEffect(() => {
    if (!isOpen) return;
    const press = (event: MouseEvent) => {
      const target = event.target as Node;
      if (!refs.some((ref) => ref.current?.contains(target))) onOutside();
    };
    document.addEventListener("mousedown", press);
    return () => document.removeEventListener("mousedown", press);
  }, [refs, isOpen, onOutside]);
}
