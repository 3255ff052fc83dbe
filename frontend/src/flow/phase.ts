// The App's phase and its one open panel.
export type AppPhase = "loading" | "recovery" | "not-calibrated" | "idle" | "session" | "paused" | "post-session";

export type PanelName =
  | "calibration"
  | "entryPoint"
  | "quickStart"
  | "presetPicker"
  | "preSession"
  | "savePrompt"
  | "reset"
  | "parkingLot"
  | "postSessionSummary"
  | "sessionReflection"
  | "parkingLotHarvest";
