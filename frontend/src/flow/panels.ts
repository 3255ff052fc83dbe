// Which component each panel name opens. Only the names built so far have an
// entry; the window size of each name stays with resizeToPanel in api/.
import { createElement, type ComponentType, type ReactElement } from "react";
import type { CalibrationData } from "../api/types";
import { CalibrationPanel } from "../panels/calibration/CalibrationPanel";
import type { PanelName } from "./phase";

/** What the App lends the open panel: its handlers, one per callback kind. */
export interface PanelActions {
  close: () => void;
  completeCalibration: (data: CalibrationData) => Promise<void>;
}

type RenderPanel = (actions: PanelActions) => ReactElement;

function panel<P extends object>(component: ComponentType<P>, props: (actions: PanelActions) => P): RenderPanel {
  return (actions) => createElement(component, props(actions));
}

export const PANELS: Partial<Record<PanelName, RenderPanel>> = {
  calibration: panel(CalibrationPanel, (a) => ({
    isOpen: true,
    onClose: a.close,
    onComplete: a.completeCalibration,
  })),
};
