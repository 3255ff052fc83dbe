// Animation frames that come only when a test says so, whatever the machine's
// load: a frame runs the callbacks asked for before it, as a browser's does.
import { act } from "@testing-library/react";
import { vi } from "vitest";
import { FRAMES_TO_SCREEN } from "../lib/afterPresented";

/** Holds requestAnimationFrame's callbacks; the result runs the ones due, as one frame. */
export function holdFrames(): () => void {
  const frames = new Map<number, FrameRequestCallback>();
  let next = 0;
  vi.spyOn(window, "requestAnimationFrame").mockImplementation((callback) => {
    frames.set(++next, callback);
    return next;
  });
  vi.spyOn(window, "cancelAnimationFrame").mockImplementation((id) => void frames.delete(id));
  return () => {
    const due = [...frames.values()];
    frames.clear();
    for (const callback of due) callback(performance.now());
  };
}

/** Runs held frames (`runFrame`, from holdFrames) until what waits for the page to be on screen has run. */
export function framesToScreen(runFrame: () => void): void {
  for (let i = 0; i < FRAMES_TO_SCREEN; i++) act(runFrame);
}

const browserFrame = window.requestAnimationFrame;
/** Frames of a fake clock come 16 ms apart; the frames to the screen and a little. */
const FAKE_FRAMES_TO_SCREEN_MS = FRAMES_TO_SCREEN * 16 + 8;

/**
 * Lets the page's next frames come, as a shown page's do, until what waits for
 * the page to be on screen (a smaller window) happens: real frames, or under
 * fake timers that fake them too, the clock moved past as many.
 */
export async function pageShown(): Promise<void> {
  if (window.requestAnimationFrame === browserFrame || !vi.isFakeTimers()) {
    await act(async () => {
      for (let i = 0; i < FRAMES_TO_SCREEN; i++) await new Promise((resolve) => browserFrame.call(window, resolve));
    });
  } else {
    await act(async () => vi.advanceTimersByTime(FAKE_FRAMES_TO_SCREEN_MS));
  }
}
