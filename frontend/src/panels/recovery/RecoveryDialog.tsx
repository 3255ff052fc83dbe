// Offered at start-up when a session was interrupted: what it was and how far it
// had run, and the choice to continue it or throw it away.
import { Clock, Shield, Sparkles, TriangleAlert, Zap, type LucideIcon } from "lucide-react";
import type { RecoveryData } from "../../api/types";
import { Button } from "../../components/ui/Button";
import { PanelFrame } from "../../components/ui/PanelFrame";
import { cn } from "../../lib/cn";
import { recoveryFigures, type RecoveryModeIcon, type RecoveryModeTone } from "./recovery";

export interface RecoveryDialogProps {
  isOpen: boolean;
  recoveryData: RecoveryData | null;
  onResume: () => void;
  onDiscard: () => void;
}

const ICONS: Record<RecoveryModeIcon, LucideIcon> = { sparkles: Sparkles, zap: Zap, shield: Shield };
const TONES: Record<RecoveryModeTone, string> = {
  purple: "text-purple-400",
  blue: "text-blue-400",
  amber: "text-amber-400",
};

export function RecoveryDialog({ isOpen, recoveryData, onResume, onDiscard }: RecoveryDialogProps) {
  if (!recoveryData) return null;
  const figures = recoveryFigures(recoveryData);
  const ModeIcon = ICONS[figures.modeIcon];
  const { bandwidth, apps, tabs } = figures.facts;
  return (
    <PanelFrame isOpen={isOpen}>
      <div
        role="dialog"
        aria-labelledby="recovery-title"
        className={cn(
          "flex w-full max-w-[448px] flex-col gap-5 rounded-3xl p-6",
          "border border-amber-500/30 bg-[#0a0f0d]/95 shadow-2xl",
        )}
      >
        <header className="flex items-start gap-4">
          <div className="flex size-11 shrink-0 items-center justify-center rounded-xl bg-amber-500/15">
            <TriangleAlert className="size-6 text-amber-400" aria-hidden="true" />
          </div>
          <div>
            <h2 id="recovery-title" className="text-lg font-medium text-zinc-100">
              Session Interrupted
            </h2>
            <p className="mt-1 text-sm text-muted-foreground">
              Your session was interrupted. Continue where you left off?
            </p>
          </div>
        </header>

        <section className="flex flex-col gap-3 rounded-2xl border border-zinc-800 bg-zinc-950/60 p-4">
          <div className="flex items-center justify-between gap-3 text-sm">
            <span className={cn("flex items-center gap-2 font-medium", TONES[figures.modeTone])}>
              <ModeIcon className="size-4" aria-hidden="true" />
              {figures.modeName}
            </span>
            {figures.plannedMinutes !== 0 && (
              <span className="flex items-center gap-1.5 text-zinc-400">
                <Clock className="size-4" aria-hidden="true" />
                {`${figures.plannedMinutes} min session`}
              </span>
            )}
          </div>

          <div className="flex items-center justify-between gap-3 text-sm">
            <span className="text-zinc-400">Progress</span>
            <span data-testid="recovery-progress" className="text-emerald-400">
              {`${figures.elapsedMinutes} min elapsed • ${figures.remainingMinutes} min remaining`}
            </span>
          </div>
          <div className="h-2 overflow-hidden rounded-full bg-zinc-800">
            <div
              data-testid="recovery-bar"
              className="h-full rounded-full bg-emerald-500 transition-[width]"
              style={{ width: `${figures.progress}%` }}
            />
          </div>

          {(bandwidth || apps || tabs) && (
            <div data-testid="recovery-facts" className="flex flex-wrap items-center gap-x-4 gap-y-1 text-xs text-zinc-400">
              {bandwidth && (
                <span className="flex items-center gap-1.5">
                  <span className="size-2 rounded-full bg-green-500" aria-hidden="true" />
                  {bandwidth}
                </span>
              )}
              {apps && <span>{apps}</span>}
              {tabs && <span>{tabs}</span>}
            </div>
          )}
        </section>

        <div className="flex gap-3">
          <Button tone="secondary" className="flex-1" onClick={onDiscard}>
            Discard
          </Button>
          <Button
            tone="ghost"
            className="flex-1 border border-emerald-500/40 bg-emerald-500/20 text-emerald-300 hover:bg-emerald-500/30 hover:text-emerald-200"
            onClick={onResume}
          >
            Continue Session
          </Button>
        </div>
      </div>
    </PanelFrame>
  );
}
