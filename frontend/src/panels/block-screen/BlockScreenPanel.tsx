// The Legend mode's block screen: no countdown, no way out but back to work.
// From the offenses that carry one, it shows the session's extension and
// reports it to the App once per offense.
import { ArrowLeft, Clock, Flame, TriangleAlert } from "lucide-react";
import { useEffect, useLayoutEffect, useRef } from "react";
import { Button } from "../../components/ui/Button";
import { PanelFrame } from "../../components/ui/PanelFrame";
import { cn } from "../../lib/cn";
import { categoryLabel } from "../delay-gate/delayGate";
import { SEVERITY_CLASSES, extensionToReport, flameCount, severityFor } from "./blockScreen";

export interface BlockScreenProps {
  isOpen: boolean;
  triggerName: string;
  category: string;
  offenseNumber: number;
  message: string;
  triggeredExtension: boolean;
  extensionMinutes: number;
  onAccept: () => void;
  onExtension?: (minutes: number) => void;
}

export function BlockScreen({ isOpen, ...props }: BlockScreenProps) {
  return (
    <PanelFrame isOpen={isOpen}>
      {/* Mounted only while open, so closing forgets the offenses already reported. */}
      <BlockScreenCard {...props} />
    </PanelFrame>
  );
}

function BlockScreenCard(props: Omit<BlockScreenProps, "isOpen">) {
  const { triggerName, category, offenseNumber, message, triggeredExtension, extensionMinutes, onAccept } = props;
  const reported = useRef<number | null>(null);
  const onExtension = useRef(props.onExtension);
  useLayoutEffect(() => {
    onExtension.current = props.onExtension;
  });

  useEffect(() => {
    if (!onExtension.current) return;
    const minutes = extensionToReport({ offenseNumber, triggeredExtension, extensionMinutes }, reported.current);
    if (minutes === null) return;
    reported.current = offenseNumber;
    onExtension.current(minutes);
    console.log(`[BlockScreen] Extension triggered: +${minutes} min (offense #${offenseNumber})`);
  }, [offenseNumber, triggeredExtension, extensionMinutes]);

  const severity = severityFor(offenseNumber);
  const tone = SEVERITY_CLASSES[severity];
  const flames = flameCount(offenseNumber);
  return (
    <div
      role="alertdialog"
      aria-labelledby="block-screen-title"
      data-severity={severity}
      className={cn("flex w-[475px] max-w-full flex-col gap-4 rounded-3xl border-2 bg-[#0a0808]/95 p-6", tone.frame)}
    >
      <header className="flex items-center gap-3">
        <div className={cn("flex size-11 shrink-0 items-center justify-center rounded-xl", tone.accent)}>
          <TriangleAlert aria-hidden="true" className={cn("size-6", tone.icon)} />
        </div>
        <div className="min-w-0">
          <h2 id="block-screen-title" className={cn("text-lg font-bold tracking-wide uppercase", tone.text)}>
            Distraction Detected
          </h2>
          <p className="text-xs tracking-wider text-muted-foreground uppercase">Legend Mode • Offense #{offenseNumber}</p>
        </div>
      </header>

      <div className={cn("flex items-center justify-between gap-3 rounded-2xl px-4 py-3", tone.accent)}>
        <p className={cn("min-w-0 font-semibold break-words", tone.lightText)}>{triggerName}</p>
        <span className={cn("shrink-0 rounded-full border border-current/30 px-2 py-0.5 text-xs", tone.text)}>
          {categoryLabel(category)}
        </span>
      </div>

      <p className={cn("text-center break-words", tone.lightText)}>{message}</p>

      {triggeredExtension && (
        <div className="flex items-center gap-3 rounded-2xl border border-amber-500/40 bg-amber-500/10 px-4 py-3">
          <Clock aria-hidden="true" className="size-6 shrink-0 text-amber-400" />
          <div>
            <p className="font-bold text-amber-300">Session Extended +{extensionMinutes} min</p>
            <p className="text-xs text-amber-100/70">Consequence of repeated distractions</p>
          </div>
        </div>
      )}

      {flames > 0 && (
        <div data-testid="flames" className="flex justify-center gap-1.5">
          {Array.from({ length: flames }, (_, i) => (
            <Flame key={i} aria-hidden="true" className={cn("size-6", tone.text)} />
          ))}
        </div>
      )}

      <div className="rounded-2xl border border-red-900/50 bg-black/40 px-4 py-3 text-center">
        <p className={cn("text-sm font-bold tracking-wide uppercase", tone.lightText)}>
          Legend mode demands focus — no waiting through
        </p>
      </div>

      <Button tone="danger" size="lg" className="w-full font-semibold" onClick={onAccept}>
        <ArrowLeft aria-hidden="true" className="size-5" />
        Return to Work
      </Button>
    </div>
  );
}
