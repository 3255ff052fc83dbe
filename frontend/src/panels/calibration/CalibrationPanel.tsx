// PLACEHOLDER: replaced by the calibration panel's real implementation.
import type { CalibrationData } from "../../api/types";
import { PanelFrame } from "../../components/ui/PanelFrame";

export interface CalibrationPanelProps {
  isOpen: boolean;
  onClose: () => void;
  onComplete: (data: CalibrationData) => void;
}

export function CalibrationPanel({ isOpen }: CalibrationPanelProps) {
  return <PanelFrame isOpen={isOpen}>calibration</PanelFrame>;
}
