// The one open panel under the HUD, or nothing.
import { Fragment } from "react";
import { PANELS, type PanelActions, type PanelData } from "./panels";
import type { PanelName } from "./phase";

export interface PanelHostProps {
  open: PanelName | null;
  actions: PanelActions;
  data: PanelData;
}

export function PanelHost({ open, actions, data }: PanelHostProps) {
  const render = open ? PANELS[open] : undefined;
  // Keyed by name so a panel opened again starts from its own initial state.
  return render ? <Fragment key={open}>{render(actions, data)}</Fragment> : null;
}
