// The page's layout outside start-up: a transparent page with one column, the
// HUD centred on top and whatever is open under it. The open panel's frame spans
// the window's width, so a card that fills it keeps one width through its steps,
// and a narrower card is centred in it. The window is sized to its contents, so
// the column never scrolls.
import type { ReactNode } from "react";

export function Column({ hud, children }: { hud: ReactNode; children?: ReactNode }) {
  return (
    <div className="flex h-screen w-screen flex-col items-center overflow-hidden bg-transparent">
      {hud}
      <div data-testid="column-surfaces" className="w-full [&>*>*]:mx-auto">
        {children}
      </div>
    </div>
  );
}

/** Shown while start-up runs, alone in the HUD's window. */
export function LoadingPill() {
  return (
    <div className="flex h-screen w-screen items-center justify-center bg-transparent">
      <div
        data-testid="loading-pill"
        className="flex h-[60px] w-[320px] items-center justify-center rounded-full border border-border/60 bg-background/90"
      >
        <span className="animate-pulse text-sm font-medium tracking-wide text-cyan-400">Initializing...</span>
      </div>
    </div>
  );
}
