// The window follows what is shown: its size (a larger one asked for in the
// same commit that changes what is shown, a smaller one once that change is on
// screen), and always on top from mount and again whenever a session runs or
// pauses.
import { useEffect, useLayoutEffect, useRef, useState } from "react";
import { backendApi } from "../api/backendApi";
import { WINDOW_SIZES, type WindowSizeKey } from "../api/window";
import { afterPresented } from "../lib/afterPresented";
import { currentWindow } from "../shell";
import { hasView } from "./panels";
import { windowSizeFor, type AppPhase, type FlowState, type WindowSizeRequest } from "./phase";

const isSizeKey = (key: WindowSizeRequest): key is WindowSizeKey => Object.hasOwn(WINDOW_SIZES, key);

export type WindowSize = { readonly width: number; readonly height: number };

/** The App's one way to size its window; a newer size drops one still waiting. */
export interface WindowSizer {
  ask(size: WindowSize): void;
}

const shrinks = (size: WindowSize, from: WindowSize | null) =>
  from !== null &&
  size.width <= from.width &&
  size.height <= from.height &&
  (size.width < from.width || size.height < from.height);

// A window made smaller shows nothing until the web view has drawn a frame at
// the new size, and that frame waits for the one still drawing the larger
// page: the window stays empty for a tenth of a second or more. So a window
// that only shrinks keeps its size until the page as it now is has been shown.
export function useWindowSizer(): WindowSizer {
  const sent = useRef<WindowSize | null>(null);
  const waiting = useRef<(() => void) | null>(null);
  const [sizer] = useState<WindowSizer>(() => ({
    ask(size) {
      waiting.current?.();
      waiting.current = null;
      const send = () => {
        waiting.current = null;
        sent.current = size;
        // A refused resize leaves the window as it was; nothing retries it.
        backendApi.resizeWindow(size.width, size.height).catch(() => {});
      };
      if (shrinks(size, sent.current)) waiting.current = afterPresented(send);
      else send();
    },
  }));
  useEffect(() => () => waiting.current?.(), []);
  return sizer;
}

export function useWindowSize(state: FlowState, sizer: WindowSizer): WindowSizeRequest {
  const key = windowSizeFor(state, hasView);
  // A passive effect can run long after the first paint while the window is
  // still being mapped, and a new panel would sit clipped until then.
  useLayoutEffect(() => {
    if (isSizeKey(key)) sizer.ask(WINDOW_SIZES[key]);
  }, [key, sizer]);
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
