// The frame every panel below the HUD opens in: nothing while closed, and the
// common entrance each time it opens.
//
// A panel that comes into view takes the focus unless it already holds it: to
// the field it marks with PANEL_FOCUS, else to the frame itself. Otherwise the
// focus stays where it was, often on the HUD button that opened the panel, and
// the panel's own keys also press that button (Enter on ▶ opens the entry point
// again) while typing meant for the panel's field goes nowhere.
import { useLayoutEffect, useRef, type ReactNode } from "react";
import { usePanelWaiting } from "../../hooks/usePanelWaiting";
import { cn } from "../../lib/cn";

/** Marks the field a panel's typing is meant for: it takes the focus when the panel comes into view. */
export const PANEL_FOCUS = { "data-panel-focus": "" } as const;

export interface PanelFrameProps {
  children?: ReactNode;
  isOpen: boolean;
  className?: string;
}

export function PanelFrame({ children, isOpen, className = "" }: PanelFrameProps) {
  if (!isOpen) return null;
  return <OpenFrame className={className}>{children}</OpenFrame>;
}

function OpenFrame({ children, className }: { children?: ReactNode; className: string }) {
  const frame = useRef<HTMLDivElement>(null);
  const waiting = usePanelWaiting();
  // A layout effect, so the first key after the panel shows already lands in it;
  // the host of a waiting panel restores the panel's own focus after this.
  useLayoutEffect(() => {
    const box = frame.current;
    if (waiting || !box || box.contains(document.activeElement)) return;
    const field = box.querySelector<HTMLElement>("[data-panel-focus]");
    // The window is sized to the panel only after it shows: scrolling the
    // column now would leave it scrolled.
    (field ?? box).focus({ preventScroll: true });
  }, [waiting]);
  return (
    <div ref={frame} tabIndex={-1} className={cn("mt-3 animate-panel-enter focus:outline-none", className)}>
      {children}
    </div>
  );
}
