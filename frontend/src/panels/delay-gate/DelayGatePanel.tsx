// The Flow mode's delay gate: a countdown the user either waits out, going on to
// the distraction, or leaves early by returning to work. It has no other way out.
import { ArrowLeft, Clock, TriangleAlert } from "lucide-react";
import { useEffect, useLayoutEffect, useRef, useState } from "react";
import { Button } from "../../components/ui/Button";
import { PanelFrame } from "../../components/ui/PanelFrame";
import { cn } from "../../lib/cn";
import { GATE_RETURN_LABEL, TIER_CLASSES, barPercent, categoryLabel, countdownStep, gateTier } from "./delayGate";

export interface DelayGateProps {
  isOpen: boolean;
  triggerName: string;
  category: string;
  delaySeconds: number;
  offenseNumber: number;
  message: string;
  onReturnToWork: () => void;
  onProceed: () => void;
}

export function DelayGate({ isOpen, ...props }: DelayGateProps) {
  return (
    <PanelFrame isOpen={isOpen}>
      {/* Mounted only while open, so each opening counts from the start. */}
      <CountingGate {...props} />
    </PanelFrame>
  );
}

// Counts down and ends the gate once; the card below only shows it.
function CountingGate(props: Omit<DelayGateProps, "isOpen">) {
  const { delaySeconds } = props;
  const [secondsLeft, setSecondsLeft] = useState(delaySeconds);
  // Whichever comes first, the button or the last second, ends the gate; the
  // other then does nothing while the App closes it.
  const settled = useRef(false);
  const handlers = useRef(props);
  useLayoutEffect(() => {
    handlers.current = props;
  });

  // A new gate of the same length keeps the running countdown; a new length restarts it.
  useEffect(() => {
    let left = delaySeconds;
    setSecondsLeft(left);
    const timer = setInterval(() => {
      if (settled.current) return;
      const step = countdownStep(left);
      left = step.secondsLeft;
      setSecondsLeft(left);
      if (step.proceeds) {
        settled.current = true;
        clearInterval(timer);
        handlers.current.onProceed();
      }
    }, 1000);
    return () => clearInterval(timer);
  }, [delaySeconds]);

  const returnToWork = () => {
    if (settled.current) return;
    settled.current = true;
    handlers.current.onReturnToWork();
  };

  return <DelayGateCard {...props} secondsLeft={secondsLeft} onReturnToWork={returnToWork} />;
}

export type DelayGateCardProps = Omit<DelayGateProps, "isOpen" | "onProceed"> & { secondsLeft: number };

/** The gate as it stands at some second of its countdown. */
export function DelayGateCard(props: DelayGateCardProps) {
  const { triggerName, category, delaySeconds, offenseNumber, message, secondsLeft, onReturnToWork } = props;
  const tier = TIER_CLASSES[gateTier(secondsLeft)];
  return (
    <div
      role="alertdialog"
      aria-labelledby="delay-gate-title"
      data-tier={gateTier(secondsLeft)}
      className={cn(
        "flex w-[475px] max-w-full flex-col gap-4 rounded-3xl border-2 bg-[#0a0f0d]/90 p-6",
        "transition-[border-color,box-shadow] duration-500",
        tier.frame,
      )}
    >
      <header className="flex items-center gap-3">
        <div className={cn("flex size-11 shrink-0 items-center justify-center rounded-xl transition-colors duration-500", tier.accent)}>
          <TriangleAlert aria-hidden="true" className={cn("size-6 transition-colors duration-500", tier.text)} />
        </div>
        <div className="min-w-0 flex-1">
          <h2 id="delay-gate-title" className={cn("text-lg font-semibold tracking-wide uppercase", tier.text)}>
            Delay Gate
          </h2>
          <p className="text-xs text-muted-foreground">Flow Mode Protection</p>
        </div>
        <span className={cn("shrink-0 rounded-full px-3 py-1 font-mono text-sm", tier.accent, tier.text)}>
          #{offenseNumber}
        </span>
      </header>

      <div className="rounded-2xl border border-zinc-800/80 bg-zinc-900/50 px-4 py-3">
        <div className="flex items-center gap-2">
          <span className="text-[11px] font-semibold tracking-[0.2em] text-muted-foreground uppercase">Detected</span>
          <span className={cn("rounded-full px-2 py-0.5 text-xs", tier.accent, tier.lightText)}>{categoryLabel(category)}</span>
        </div>
        <p className="mt-1.5 font-medium break-words text-foreground">{triggerName}</p>
      </div>

      <div className={cn("rounded-2xl px-4 py-3 text-center transition-colors duration-500", tier.accent)}>
        <p className={cn("font-bold tracking-wide break-words uppercase", tier.lightText)}>{message}</p>
      </div>

      <div className="flex items-center justify-center gap-3" aria-live="off">
        <Clock aria-hidden="true" className={cn("size-8", tier.text)} />
        <span data-testid="gate-seconds" className={cn("font-mono text-6xl font-bold tabular-nums", tier.text)}>
          {secondsLeft}
        </span>
        <span className="self-end pb-2 text-sm text-muted-foreground">seconds</span>
      </div>

      <div className="h-2 w-full overflow-hidden rounded-full bg-zinc-800/80">
        <div
          data-testid="gate-bar"
          className={cn("h-full rounded-full transition-all duration-1000 ease-linear", tier.bar)}
          style={{ width: `${barPercent(secondsLeft, delaySeconds)}%` }}
        />
      </div>

      <Button tone="primary" size="lg" className="w-full font-semibold" onClick={onReturnToWork}>
        <ArrowLeft aria-hidden="true" className="size-5" />
        Return to Work
        <span className="text-xs font-medium opacity-75">{GATE_RETURN_LABEL}</span>
      </Button>

      <p className="text-center text-xs text-muted-foreground">
        Or wait {secondsLeft}s to proceed — penalty already applied
      </p>
    </div>
  );
}
