// One surface of the column (a panel or an overlay) that may wait behind the
// one in view. While it waits it stays mounted (its timers run, what it holds
// survives) but is hidden and inert: nothing of it is drawn or animated, it
// takes no focus, no keys and no presses, and it comes back as it was, focus
// included.
import { useLayoutEffect, useRef, type ReactNode } from "react";
import { PanelWaitingContext } from "../hooks/usePanelWaiting";

// The same element whether the surface waits or not, so React keeps its state;
// the card inside is centred as the column centres its other cards.
export function WaitingBox({ waiting, children }: { waiting: boolean; children: ReactNode }) {
  const box = useRef<HTMLDivElement>(null);
  const focused = useRef<HTMLElement | null>(null);
  useLayoutEffect(() => {
    if (waiting) {
      const active = document.activeElement;
      if (active instanceof HTMLElement && box.current?.contains(active)) {
        focused.current = active;
        active.blur();
      }
    } else if (focused.current) {
      if (focused.current.isConnected) focused.current.focus();
      focused.current = null;
    }
  }, [waiting]);
  return (
    <div ref={box} hidden={waiting} inert={waiting} className="[&>*>*]:mx-auto">
      <PanelWaitingContext value={waiting}>{children}</PanelWaitingContext>
    </div>
  );
}
