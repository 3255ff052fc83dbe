// Animation frames that come only when a test says so, whatever the machine's
// load: a frame runs the callbacks asked for before it, as a browser's does.
import { vi } from "vitest";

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
