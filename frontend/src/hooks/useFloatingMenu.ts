// A menu that opens under its button but is drawn over the page, so a scrolling
// list or a card the button sits in does not cut it off. Where the window has
// no room below the button, it opens above it. A press outside the button and
// the menu closes it, and so does scrolling anything but the menu, rather than
// leave it floating away from its button.
import { useCallback, useEffect, useLayoutEffect, useRef, useState, type CSSProperties } from "react";
import { useOutsidePress } from "./useOutsidePress";
import { usePanelWaiting } from "./usePanelWaiting";

export type MenuAlign = "left" | "right";

const GAP = 4;

export function useFloatingMenu(align: MenuAlign) {
  const [anchor, setAnchor] = useState<DOMRect | null>(null);
  const [above, setAbove] = useState(false);
  const button = useRef<HTMLButtonElement>(null);
  const menu = useRef<HTMLDivElement>(null);
  const isOpen = anchor !== null;
  const close = useCallback(() => setAnchor(null), []);
  const refs = useRef([button, menu]).current;
  useOutsidePress(refs, isOpen, close);

  // Scrolls while its panel waits are another surface's.
  const waiting = usePanelWaiting();
  const watchesScrolls = isOpen && !waiting;
  useEffect(() => {
    if (!watchesScrolls) return;
    const onScroll = (event: Event) => {
      if (!menu.current?.contains(event.target as Node)) setAnchor(null);
    };
    document.addEventListener("scroll", onScroll, true);
    return () => document.removeEventListener("scroll", onScroll, true);
  }, [watchesScrolls]);

  // Measured once drawn, before it is painted.
  useLayoutEffect(() => {
    if (!anchor || !menu.current) return;
    const height = menu.current.getBoundingClientRect().height;
    setAbove(anchor.bottom + GAP + height > window.innerHeight && anchor.top - GAP - height >= 0);
  }, [anchor]);

  const toggle = () => {
    const box = button.current?.getBoundingClientRect();
    setAbove(false);
    setAnchor(isOpen || !box ? null : box);
  };

  let style: CSSProperties | undefined;
  if (anchor) {
    style = above ? { bottom: window.innerHeight - anchor.top + GAP } : { top: anchor.bottom + GAP };
    style = align === "left" ? { ...style, left: anchor.left } : { ...style, right: window.innerWidth - anchor.right };
  }
  return { button, menu, isOpen, style, toggle, close };
}

export type FloatingMenu = ReturnType<typeof useFloatingMenu>;
