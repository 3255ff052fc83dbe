// The command and event layer: everything the page says to the back end goes
// through these exports.
export { backendApi, type BackendApi } from "./backendApi";
export {
  WINDOW_SIZES,
  resizeToPanel,
  startWindowDrag,
  handleDragRegionMouseDown,
  type WindowSizeKey,
} from "./window";
export {
  registerTelemetryListeners,
  removeTelemetryListeners,
  type TelemetryHandler,
  type TelemetryHandlers,
} from "./telemetryListeners";
export type * from "./types";
