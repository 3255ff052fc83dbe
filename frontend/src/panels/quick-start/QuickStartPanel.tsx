// Quick Start: a mode and a length, then straight into a session with the smart
// defaults. Mounted afresh each time it opens, so every opening starts with no
// mode and 30 minutes.
import { useRef } from "react";
import type { QuickStartConfig } from "../../api/types";
import { DurationSelector } from "../../components/mode/DurationSelector";
import { ModeSelector } from "../../components/mode/ModeSelector";
import { SmartDefaultsNote } from "../../components/mode/SmartDefaultsNote";
import { CardHeader } from "../../components/ui/CardHeader";
import { Kbd } from "../../components/ui/Kbd";
import { PanelFrame } from "../../components/ui/PanelFrame";
import { useWindowKeyDown } from "../../hooks/usePanelWaiting";
import { cn } from "../../lib/cn";
import { modeForKey, quickStartLook } from "./quickStart";
import { useQuickStart } from "./useQuickStart";

export interface QuickStartPanelProps {
  onBack: () => void;
  /** May settle later; a second start waits until it has. */
  onSessionStart: (config: QuickStartConfig) => void | Promise<void>;
  isOpen?: boolean;
}

export function QuickStartPanel({ onBack, onSessionStart, isOpen = true }: QuickStartPanelProps) {
  return (
    <PanelFrame isOpen={isOpen}>
      <QuickStartCard onBack={onBack} onSessionStart={onSessionStart} />
    </PanelFrame>
  );
}

function QuickStartCard({ onBack, onSessionStart }: Omit<QuickStartPanelProps, "isOpen">) {
  const quick = useQuickStart();
  const { selectedMode, duration, isLoading, error, canStart, buttonBgColor, setMode, startSession } = quick;
  const look = quickStartLook(selectedMode);
  // Covers the hand-over too: the App may still be starting the session when
  // the hook has already finished.
  const handingOver = useRef(false);

  const start = async () => {
    if (handingOver.current) return;
    handingOver.current = true;
    try {
      const config = await startSession();
      if (config) await onSessionStart(config);
    } catch {
      // The App reports a session it could not start and leaves this panel open.
    } finally {
      handingOver.current = false;
    }
  };

  useWindowKeyDown((event) => {
    const mode = modeForKey(event.key);
    if (mode) {
      setMode(mode);
    } else if (event.key === "Escape") {
      onBack();
    } else if (event.key === "Enter" && canStart) {
      // A focused button would otherwise take the same Enter as a click.
      event.preventDefault();
      void start();
    }
  });

  return (
    <div
      className={cn(
        "flex max-h-[calc(100vh-92px)] w-[400px] flex-col overflow-hidden rounded-3xl border-2 shadow-2xl transition-colors duration-300",
        look.card,
      )}
    >
      <CardHeader
        label="QUICK START"
        labelClass={look.header}
        title={selectedMode ? `Mode: ${selectedMode}` : "Select mode & duration"}
        closeLabel="Back"
        onClose={onBack}
        barClass={look.bar}
      />

      <div className="flex max-h-[480px] min-h-0 flex-col gap-4 overflow-y-auto px-5 py-4">
        <ModeSelector selectedMode={selectedMode} onSelect={setMode} disabled={isLoading} />
        <hr className="border-zinc-700/60" />
        <DurationSelector duration={duration} onChange={quick.setDuration} disabled={isLoading} />
        {error && (
          <div
            role="alert"
            className="flex items-center justify-between gap-3 rounded-xl border border-red-500/40 bg-red-500/10 px-3 py-2 text-sm text-red-300"
          >
            <span>{error}</span>
            <button
              type="button"
              aria-label="Dismiss error"
              onClick={quick.clearError}
              className="text-base leading-none text-red-300 hover:text-red-100"
            >
              ×
            </button>
          </div>
        )}
      </div>

      <footer className="flex shrink-0 flex-col gap-2 border-t border-zinc-800/60 px-5 pt-3 pb-3.5">
        <button
          type="button"
          disabled={!canStart}
          onClick={() => void start()}
          className={cn(
            "flex h-11 w-full items-center justify-center gap-2 rounded-xl text-sm font-semibold transition-all",
            canStart ? cn(buttonBgColor, "text-white shadow-lg") : "cursor-not-allowed bg-zinc-700 text-zinc-400 opacity-60",
          )}
        >
          {isLoading ? (
            <>
              <span aria-hidden="true" className="inline-block animate-spin">
                ⏳
              </span>
              Starting...
            </>
          ) : (
            "Start Session"
          )}
        </button>
        <SmartDefaultsNote />
        <p className="text-center text-[11px] text-zinc-500">
          Press <Kbd>Enter</Kbd> to start, <Kbd>Esc</Kbd> to go back
        </p>
      </footer>
    </div>
  );
}
