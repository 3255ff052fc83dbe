// Asks why a running session is ending before it ends; the session runs on
// until the user answers, leaves through Quick Exit or cancels.
import { useState } from "react";
import type { EndReason } from "../../api/types";
import { Button } from "../../components/ui/Button";
import { CloseButton } from "../../components/ui/CloseButton";
import { PanelFrame } from "../../components/ui/PanelFrame";
import { cn } from "../../lib/cn";
import {
  END_REASON_CHOICES,
  NO_ANSWER,
  canContinue,
  chooseReason,
  chooseSubReason,
  endArguments,
  type EndReasonChoice,
  type EndReasonTone,
} from "./endSession";

export interface EndSessionDialogProps {
  /** The App may also leave it unmounted while closed; either way it opens blank. */
  isOpen?: boolean;
  onCancel: () => void;
  onEndSession: (reason: EndReason, subReason?: string) => void;
  onQuickExit: () => void;
}

// Literal strings so Tailwind finds every tone.
const TONE_CLASSES: Record<EndReasonTone, { chosen: string; idle: string; mark: string; sub: string }> = {
  emerald: {
    chosen: "border-emerald-500 bg-emerald-500/10 text-emerald-300",
    idle: "hover:border-emerald-500/60",
    mark: "border-emerald-500 bg-emerald-500",
    sub: "border-emerald-500/60 bg-emerald-500/10 text-emerald-300",
  },
  amber: {
    chosen: "border-amber-500 bg-amber-500/10 text-amber-300",
    idle: "hover:border-amber-500/60",
    mark: "border-amber-500 bg-amber-500",
    sub: "border-amber-500/60 bg-amber-500/10 text-amber-300",
  },
  red: {
    chosen: "border-red-500 bg-red-500/10 text-red-300",
    idle: "hover:border-red-500/60",
    mark: "border-red-500 bg-red-500",
    sub: "border-red-500/60 bg-red-500/10 text-red-300",
  },
};

export function EndSessionDialog({ isOpen = true, ...props }: EndSessionDialogProps) {
  return (
    <PanelFrame isOpen={isOpen}>
      {/* Mounted only while open, so every opening starts with nothing chosen. */}
      <EndSessionCard {...props} />
    </PanelFrame>
  );
}

function EndSessionCard({ onCancel, onEndSession, onQuickExit }: Omit<EndSessionDialogProps, "isOpen">) {
  const [answer, setAnswer] = useState(NO_ANSWER);

  const confirm = () => {
    const args = endArguments(answer);
    if (args) onEndSession(...args);
  };

  return (
    <div
      role="dialog"
      aria-labelledby="end-session-title"
      className={cn(
        "flex max-h-[85vh] w-[525px] max-w-full flex-col rounded-3xl",
        "border border-emerald-500/30 bg-[#0a0f0d]/90 shadow-2xl",
      )}
    >
      <header className="flex items-start justify-between gap-4 px-6 pt-6 pb-4">
        <div>
          <h2 id="end-session-title" className="text-xl font-light text-emerald-400">
            End Session
          </h2>
          <p className="mt-1 text-sm text-muted-foreground">Take a moment to tell us what's happening.</p>
        </div>
        <CloseButton onClick={onCancel} />
      </header>

      <div className="flex min-h-0 flex-1 flex-col gap-2 overflow-y-auto px-6 py-1 scrollbar-thin scrollbar-thumb-zinc-700"
      >
        {END_REASON_CHOICES.map((choice) => {
          const chosen = answer.reason === choice.reason;
          return (
            <div key={choice.reason} className="flex flex-col gap-1.5">
              <ReasonRow choice={choice} chosen={chosen} onChoose={() => setAnswer(chooseReason(choice.reason))} />
              {chosen && choice.subReasons.length > 0 && (
                <SubReasonList
                  choice={choice}
                  chosen={answer.subReason}
                  onChoose={(subReason) => setAnswer((current) => chooseSubReason(current, subReason))}
                />
              )}
            </div>
          );
        })}
      </div>

      <footer className="flex items-center gap-3 px-6 pt-4 pb-6">
        <Button tone="ghost" onClick={onCancel}>
          Cancel
        </Button>
        <Button tone="secondary" onClick={onQuickExit}>
          Quick Exit
        </Button>
        <Button tone="primary" className="flex-1" disabled={!canContinue(answer)} onClick={confirm}>
          Continue
        </Button>
      </footer>
    </div>
  );
}

function ReasonRow({ choice, chosen, onChoose }: { choice: EndReasonChoice; chosen: boolean; onChoose: () => void }) {
  const tone = TONE_CLASSES[choice.tone];
  return (
    <button
      type="button"
      aria-pressed={chosen}
      onClick={onChoose}
      className={cn(
        "flex w-full items-center gap-3 rounded-xl border px-4 py-3 text-left text-sm transition-colors",
        chosen ? tone.chosen : cn("border-zinc-700/60 text-zinc-200", tone.idle),
      )}
    >
      <span
        aria-hidden="true"
        className={cn(
          "flex size-4 shrink-0 items-center justify-center rounded-full border-2",
          chosen ? tone.mark : "border-zinc-600",
        )}
      >
        {chosen && <span className="size-1.5 rounded-full bg-zinc-950" />}
      </span>
      {choice.label}
    </button>
  );
}

interface SubReasonListProps {
  choice: EndReasonChoice;
  chosen: string | null;
  onChoose: (subReason: string) => void;
}

function SubReasonList({ choice, chosen, onChoose }: SubReasonListProps) {
  const tone = TONE_CLASSES[choice.tone];
  return (
    <div role="group" aria-label={choice.label} className="ml-7 flex flex-col gap-1.5">
      {choice.subReasons.map((subReason) => {
        const isChosen = chosen === subReason;
        return (
          <button
            key={subReason}
            type="button"
            aria-pressed={isChosen}
            onClick={() => onChoose(subReason)}
            className={cn(
              "w-full rounded-lg border px-3 py-2 text-left text-sm transition-colors",
              isChosen ? tone.sub : "border-zinc-800/80 text-zinc-300 hover:bg-zinc-800/40",
            )}
          >
            {subReason}
          </button>
        );
      })}
    </div>
  );
}
