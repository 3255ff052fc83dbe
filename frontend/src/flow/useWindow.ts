// The window follows what is shown: its size, asked for in the same commit that
// changes what is shown, and always on top from mount and again whenever a
// session runs or pauses.
import { useEffect, useLayoutEffect } from "react";
import { backendApi } from "../api/backendApi";
import { resizeToPanel, WINDOW_SIZES, type WindowSizeKey } from "../api/window";
import { currentWindow } from "../shell";
import { hasView } from "./panels";
import { windowSizeFor, type AppPhase, type FlowState, type WindowSizeRequest } from "./phase";

const isSizeKey = (key: WindowSizeRequest): key is WindowSizeKey => Object.hasOwn(WINDOW_SIZES, key);

export function useWindowSize(state: FlowState): WindowSizeRequest {
  const key = windowSizeFor(state, hasView);
  // A passive effect can run long after the first paint while the window is
  // still being mapped, and a new panel would sit clipped until then.
  useLayoutEffect(() => {
    // A refused resize leaves the window as it was; nothing retries it.
    if (isSizeKey(key)) resizeToPanel(key).catch(() => {});
  }, [key]);
  return key;
}

const refused = (error: unknown) => console.error("[Window] Failed to set always on top:", error);

// The mount's request goes through the shell's window interface; a session's
// go through the program's own command, like the other window changes it makes.
export function useAlwaysOnTop(phase: AppPhase): void {
  useEffect(() => {
    currentWindow.setAlwaysOnTop(true).catch(refused);
  }, []);

  const running = phase === "session" || phase === "paused";
  useEffect(() => {
    if (!running) return;
    backendApi
      .setAlwaysOnTop(true)
      .then(() => console.log("[Window] Always on top: enabled (session active)"), refused);
  }, [phase, running]);
}
