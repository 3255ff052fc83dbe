// Named still states of the window for screenshots, for looks the road through
// the real App cannot reach yet. Chosen by the page's address, e.g.
//   #preview=hud&phase=session&sessionMode=Legend&bandwidth=64&elapsed=754&remaining=746&flow=0&streak=3&atRisk=1
// Each fixture asks for its window size and otherwise runs only what its
// components call themselves.
import { useLayoutEffect, type ReactNode } from "react";
import { resizeToPanel, type WindowSizeKey } from "../api";
import type { SessionMode } from "../api/types";
import { CalibrationPanel } from "../panels/calibration/CalibrationPanel";
import { EndSessionDialog } from "../panels/end-session/EndSessionDialog";
import { EntryPointPanel } from "../panels/entry-point/EntryPointPanel";
import { Hud, type HudProps } from "../panels/hud/Hud";
import { PermissionSetup } from "../panels/permission-setup/PermissionSetupPanel";
import { Column } from "./Column";
import type { AppPhase } from "./phase";

const PREFIX = "#preview=";
const noop = () => {};

export function isPreviewAddress(hash: string): boolean {
  return hash.startsWith(PREFIX);
}

function hudProps(params: URLSearchParams): HudProps {
  const number = (key: string, fallback: number) => Number(params.get(key) ?? fallback);
  return {
    bandwidth: number("bandwidth", 75),
    mode: (params.get("phase") ?? "idle") as AppPhase,
    sessionMode: (params.get("sessionMode") ?? "Flow") as SessionMode,
    isCalibrated: params.get("phase") !== "not-calibrated",
    sessionTime: number("elapsed", 0),
    timeRemaining: number("remaining", 0),
    isInFlow: params.get("flow") === "1",
    streakCount: number("streak", 0),
    isStreakAtRisk: params.get("atRisk") === "1",
    onStartSession: noop,
    onPauseSession: noop,
    onResumeSession: noop,
    onStopSession: noop,
    onOpenParkingLot: noop,
    onCalibrate: noop,
    onReset: noop,
  };
}

interface Fixture {
  size: WindowSizeKey;
  hud: (params: URLSearchParams) => HudProps;
  panel?: () => ReactNode;
}

// A panel's fixture shows the HUD as it stands before the day is calibrated.
const uncalibrated = (params: URLSearchParams) =>
  hudProps(new URLSearchParams({ phase: "not-calibrated", ...Object.fromEntries(params) }));

// A running session's HUD, for the overlays that open while one runs.
const running = (params: URLSearchParams) =>
  hudProps(new URLSearchParams({ phase: "session", elapsed: "754", remaining: "746", ...Object.fromEntries(params) }));

const FIXTURES: Record<string, Fixture> = {
  hud: { size: "hudOnly", hud: hudProps },
  "permission-setup": {
    size: "permissionSetup",
    hud: uncalibrated,
    panel: () => <PermissionSetup onComplete={noop} onSkip={noop} />,
  },
  "entry-point": {
    size: "entryPoint",
    hud: hudProps,
    panel: () => <EntryPointPanel onSelectQuickStart={noop} onSelectPreset={noop} onSelectCreateNew={noop} onClose={noop} />,
  },
  "end-session": {
    size: "endSession",
    hud: running,
    panel: () => <EndSessionDialog onCancel={noop} onEndSession={noop} onQuickExit={noop} />,
  },
  // The calibration panel after a save that failed: every save is refused.
  "calibration-save-fails": {
    size: "calibration",
    hud: uncalibrated,
    panel: () => (
      <CalibrationPanel isOpen onClose={noop} onComplete={() => Promise.reject("preview: save refused")} />
    ),
  },
};

export function Preview({ hash }: { hash: string }) {
  const params = new URLSearchParams(hash.slice(1));
  const name = params.get("preview") ?? "";
  const fixture = Object.hasOwn(FIXTURES, name) ? FIXTURES[name] : undefined;

  useLayoutEffect(() => {
    if (fixture) resizeToPanel(fixture.size).catch(noop);
  }, [fixture]);

  if (!fixture) return <p className="p-2 text-xs text-red-400">Unknown preview: {name}</p>;
  return (
    <div data-preview={name} className="contents">
      <Column hud={<Hud {...fixture.hud(params)} />}>{fixture.panel?.()}</Column>
    </div>
  );
}
