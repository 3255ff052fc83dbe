// The one open panel under the HUD, or nothing.
import { Fragment } from "react";
import { PANELS, type PanelActions } from "./panels";
import type { PanelName } from "./phase";

export interface PanelHostProps {
  open: PanelName | null;
  actions: PanelActions;
}

export function PanelHost({ open, actions }: PanelHostProps) {
  const render = open ? PANELS[open] : undefined;
  // Keyed by name so a panel opened again starts from its own initial state.
  return render ? <Fragment key={open}>{render(actions)}</Fragment> : null;
}
