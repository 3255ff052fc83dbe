// A short reset during a session: choose a ritual, let it count down, or skip
// back to work. The result goes out before the close, so the App scores the
// break before the session resumes.
import { useEffect, useLayoutEffect, useRef, useState } from "react";
import { Button } from "../../components/ui/Button";
import { PanelFrame } from "../../components/ui/PanelFrame";
import { ProgressRing } from "../../components/ui/ProgressRing";
import { cn } from "../../lib/cn";
import {
  RESET_RITUALS,
  formatCountdown,
  ritualLengthLabel,
  ritualOf,
  skipRitual,
  startRitual,
  tickRitual,
  type RitualResult,
  type RitualRun,
  type RitualType,
} from "./reset";

export interface ResetRitualPanelProps {
  isOpen: boolean;
  onClose: () => void;
  onSelectRitual: (type: RitualType) => void;
  onRitualComplete: (result: RitualResult) => void;
}

export function ResetRitualPanel({ isOpen, ...props }: ResetRitualPanelProps) {
  return (
    <PanelFrame isOpen={isOpen}>
      <ResetCard {...props} />
    </PanelFrame>
  );
}

const CARD = cn(
  "flex w-[475px] max-w-full flex-col rounded-3xl p-6",
  "border border-emerald-500/30 bg-[#0a0f0d]/55 shadow-2xl",
);

function ResetCard({ onClose, onSelectRitual, onRitualComplete }: Omit<ResetRitualPanelProps, "isOpen">) {
  // The run lives in a ref as well as in state: the interval, set up once per
  // ritual, reads the latest run and the latest callbacks.
  const runRef = useRef<RitualRun | null>(null);
  const [run, setRunState] = useState<RitualRun | null>(null);
  const setRun = (next: RitualRun | null) => {
    runRef.current = next;
    setRunState(next);
  };
  const callbacks = useRef({ onClose, onRitualComplete });
  useLayoutEffect(() => {
    callbacks.current = { onClose, onRitualComplete };
  });

  const finish = (result: RitualResult | null) => {
    setRun(null);
    if (result) callbacks.current.onRitualComplete(result);
    callbacks.current.onClose();
  };

  const active = run !== null;
  useEffect(() => {
    if (!active) return;
    const id = setInterval(() => {
      const current = runRef.current;
      if (!current) return;
      const next = tickRitual(current, Date.now());
      if ("result" in next) finish(next.result);
      else setRun(next.run);
    }, 1000);
    return () => clearInterval(id);
  }, [active]);

  const choose = (type: RitualType) => {
    setRun(startRitual(type, Date.now()));
    onSelectRitual(type);
  };

  return (
    <div role="dialog" aria-labelledby="reset-title" className={CARD}>
      {run ? (
        <Countdown run={run} onSkip={() => finish(skipRitual(runRef.current, Date.now()))} />
      ) : (
        <Choices onChoose={choose} onCancel={onClose} />
      )}
    </div>
  );
}

function Choices({ onChoose, onCancel }: { onChoose: (type: RitualType) => void; onCancel: () => void }) {
  return (
    <>
      <header className="text-center">
        <h2 id="reset-title" className="text-xl font-light text-emerald-400">
          Choose Your Reset
        </h2>
        <p className="mt-1 text-sm text-muted-foreground">Take a moment to recharge and return focused</p>
      </header>
      <div className="mt-5 grid grid-cols-2 gap-3">
        {RESET_RITUALS.map((ritual) => (
          <button
            key={ritual.id}
            type="button"
            onClick={() => onChoose(ritual.id)}
            className={cn(
              "flex flex-col gap-1 rounded-2xl border border-emerald-500/20 bg-zinc-900/50 p-4 text-left transition-colors",
              "hover:border-emerald-500/60 hover:bg-emerald-500/10",
            )}
          >
            <span className="text-sm font-medium text-zinc-100">{ritual.label}</span>
            <span className="text-xs text-muted-foreground">{ritual.description}</span>
            <span className="mt-1 text-xs font-medium text-emerald-400">{ritualLengthLabel(ritual)}</span>
          </button>
        ))}
      </div>
      <Button tone="ghost" className="mt-5 w-full" onClick={onCancel}>
        Cancel
      </Button>
    </>
  );
}

function Countdown({ run, onSkip }: { run: RitualRun; onSkip: () => void }) {
  const ritual = ritualOf(run.type);
  return (
    <div className="flex flex-col items-center text-center">
      <h2 id="reset-title" className="text-xl font-light text-emerald-400">
        {ritual.label}
      </h2>
      <p className="mt-1 text-sm text-muted-foreground">{ritual.description}</p>
      <ProgressRing size={160} color="emerald" variant="pulse-ring" className="my-12">
        <span data-testid="reset-countdown" className="text-4xl font-bold tabular-nums text-emerald-400">
          {formatCountdown(run.secondsLeft)}
        </span>
      </ProgressRing>
      <Button tone="secondary" className="w-full" onClick={onSkip}>
        Skip & Resume
      </Button>
    </div>
  );
}
