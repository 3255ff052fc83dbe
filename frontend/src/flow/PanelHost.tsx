// The one open panel under the HUD, or nothing. A panel that waits behind
// something else stays mounted (its timers run, what it holds survives) but is
// hidden and inert: nothing of it is drawn or animated, it takes no focus and
// no keys, and it comes back as it was, focus included.
import { useLayoutEffect, useRef, type ReactNode } from "react";
import { PanelWaitingContext } from "../hooks/usePanelWaiting";
import { PANELS, type PanelActions, type PanelData } from "./panels";
import type { PanelName } from "./phase";

export interface PanelHostProps {
  open: PanelName | null;
  /** The open panel waits behind something else. */
  waiting: boolean;
  actions: PanelActions;
  data: PanelData;
}

export function PanelHost({ open, waiting, actions, data }: PanelHostProps) {
  const render = open ? PANELS[open] : undefined;
  if (!render) return null;
  // Keyed by name so a panel opened again starts from its own initial state.
  return (
    <WaitingBox key={open} waiting={waiting}>
      {render(actions, data)}
    </WaitingBox>
  );
}

// The same element whether the panel waits or not, so React keeps the panel's
// state; the card inside is centred as the column centres its other cards.
function WaitingBox({ waiting, children }: { waiting: boolean; children: ReactNode }) {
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
