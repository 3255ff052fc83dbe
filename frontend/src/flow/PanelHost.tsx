// The one open panel under the HUD, or nothing. A panel that waits behind
// something else stays mounted but hidden and inert (WaitingBox).
import { PANELS, type PanelActions, type PanelData } from "./panels";
import type { PanelName } from "./phase";
import { WaitingBox } from "./WaitingBox";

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
