// The wizard as the App opens it: in the panel frame, with the parking lot
// reloaded for the next opening, and its values turned into the session
// configuration the App starts from.
import { useEffect, useRef } from "react";
import { PanelFrame } from "../../components/ui/PanelFrame";
import { reloadParkingLot } from "../parking-lot/parkingLotCache";
import { PreSessionWizard } from "./PreSessionWizard";
import { wizardResult, type WizardResult } from "./wizard";

export interface PreSessionModalProps {
  isOpen: boolean;
  onClose: () => void;
  onStartSession: (config: WizardResult) => void;
}

export function PreSessionModal({ isOpen, onClose, onStartSession }: PreSessionModalProps) {
  // The App swaps the panel only after it has asked about presets, so a second
  // press of "Start Now" can land before then; one opening starts one session.
  const started = useRef(false);
  // The wizard has already read the cache by now; this reload serves later openings.
  useEffect(() => {
    if (!isOpen) return;
    started.current = false;
    void reloadParkingLot();
  }, [isOpen]);

  return (
    <PanelFrame isOpen={isOpen}>
      <PreSessionWizard
        isOpen
        onClose={onClose}
        onComplete={(values) => {
          if (started.current) return;
          started.current = true;
          onStartSession(wizardResult(values));
        }}
      />
    </PanelFrame>
  );
}
