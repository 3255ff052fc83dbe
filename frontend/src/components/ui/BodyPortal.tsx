// A panel's piece drawn in the page's body, over the whole window (a menu, a
// dialog): outside the panel's frame, whose entrance animation transforms it, a
// fixed box would only cover the card. It waits with its panel, hidden and
// inert but still mounted, so what it holds is there when the panel comes back.
import type { ReactNode } from "react";
import { createPortal } from "react-dom";
import { usePanelWaiting } from "../../hooks/usePanelWaiting";

export function BodyPortal({ children }: { children: ReactNode }) {
  const waiting = usePanelWaiting();
  // One wrapper whether waiting or not, so its contents keep their state.
  return createPortal(
    <div hidden={waiting} inert={waiting} className={waiting ? undefined : "contents"}>
      {children}
    </div>,
    document.body,
  );
}
