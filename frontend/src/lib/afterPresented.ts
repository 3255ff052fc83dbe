// Runs something once the page as it is now has been shown. WebKit starts a
// frame only when the one before it is done, and the window takes a finished
// frame up to one frame later (recorded: by the second frame callback the
// window often still showed the frame before), so by the third frame callback
// from now the frame holding today's layout is on screen. A window that draws
// no frames (hidden, iconified) runs no frame callback, and neither does a
// shown page whose last frame changed nothing, until something else changes:
// then what the page holds is already what the window shows, and a timer runs
// it all the same. That wait is long: a first frame at start-up (fonts, the
// emoji) can take half a second, and running early would put marks or a size
// over a page not shown yet.

/** How soon a hidden window's page counts as shown. */
export const FRAME_FALLBACK_MS = 100;
/** How long a shown page may draw no frame before its frames count as stalled. */
export const FRAMES_STALLED_MS = 1000;

/** The frame callbacks from now until a frame holding today's layout is on screen. */
export const FRAMES_TO_SCREEN = 3;

/** Runs `run` once, after the page as it is now has been presented; the result cancels it. */
export function afterPresented(run: () => void): () => void {
  let left = FRAMES_TO_SCREEN;
  let frame = requestAnimationFrame(next);
  const timer = setTimeout(done, document.hidden ? FRAME_FALLBACK_MS : FRAMES_STALLED_MS);
  function cancel() {
    cancelAnimationFrame(frame);
    clearTimeout(timer);
  }
  function next() {
    left -= 1;
    if (left === 0) done();
    else frame = requestAnimationFrame(next);
  }
  function done() {
    cancel();
    run();
  }
  return cancel;
}
