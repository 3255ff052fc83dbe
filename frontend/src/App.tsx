// The application's root: loads today's calibration, then shows the HUD with the
// one open panel under it, and keeps the window's size in step with what is open.
import { useCallback, useEffect, useLayoutEffect, useMemo, useState } from "react";
import { backendApi, resizeToPanel } from "./api";
import type { CalibrationData } from "./api/types";
import { Column, LoadingPill } from "./flow/Column";
import { PanelHost } from "./flow/PanelHost";
import type { PanelActions } from "./flow/panels";
import type { AppPhase, PanelName } from "./flow/phase";
import { Hud } from "./panels/hud/Hud";
import { currentWindow } from "./shell";

const DEFAULT_BANDWIDTH = 75;
const noop = () => {};

export default function App() {
  const [phase, setPhase] = useState<AppPhase>("loading");
  const [openPanel, setOpenPanel] = useState<PanelName | null>(null);
  const [calibration, setCalibration] = useState<CalibrationData | null>(null);

  useEffect(() => {
    currentWindow.setAlwaysOnTop(true).catch((error) => console.error("[Window] Failed to set always on top:", error));
  }, []);

  useEffect(() => {
    let live = true;
    backendApi.loadCalibration().then(
      (record) => {
        if (!live) return;
        if (record) {
          setCalibration(record);
          setPhase("idle");
        } else {
          setPhase("not-calibrated");
          setOpenPanel("calibration");
        }
      },
      (error) => {
        if (!live) return;
        console.error("Failed to initialize:", error);
        setPhase("not-calibrated");
        setOpenPanel("calibration");
      },
    );
    return () => {
      live = false;
    };
  }, []);

  // Asked for in the same commit that changes what is shown: a passive effect can
  // run long after the first paint while the window is still being mapped, and
  // the panel would sit clipped in the HUD's window until then.
  useLayoutEffect(() => {
    // A refused resize leaves the window as it was; nothing retries it.
    resizeToPanel(openPanel ?? "hudOnly").catch(noop);
  }, [openPanel]);

  const close = useCallback(() => setOpenPanel(null), []);

  const completeCalibration = useCallback(async (data: CalibrationData) => {
    try {
      await backendApi.saveCalibration(data);
    } catch (error) {
      console.error("Failed to save calibration:", error);
      // The panel stays open with the answers so they can be saved again.
      throw error;
    }
    setCalibration(data);
    setOpenPanel(null);
    setPhase("idle");
  }, []);

  const actions = useMemo<PanelActions>(() => ({ close, completeCalibration }), [close, completeCalibration]);

  if (phase === "loading") return <LoadingPill />;

  return (
    <Column
      hud={
        <Hud
        bandwidth={calibration?.calibrationScore ?? DEFAULT_BANDWIDTH}
        mode={phase}
        sessionMode="Flow"
        isCalibrated={calibration !== null}
        onStartSession={noop}
        onPauseSession={noop}
        onResumeSession={noop}
        onStopSession={noop}
        onOpenParkingLot={noop}
        onCalibrate={() => setOpenPanel("calibration")}
          onReset={noop}
        />
      }
    >
      <PanelHost open={openPanel} actions={actions} />
    </Column>
  );
}
