// The head of a set-up card: a small-capitals label over a title, a round "×",
// and under them a 4 px bar that shows how far the card's choices have come.
import type { ReactNode } from "react";
import { cn } from "../../lib/cn";

export interface CardHeaderProps {
  label: string;
  /** The label's colour. */
  labelClass: string;
  title: ReactNode;
  /** The accessible name of the "×". */
  closeLabel: string;
  onClose: () => void;
  /** Width and colour of the bar's fill. */
  barClass: string;
}

export function CardHeader({ label, labelClass, title, closeLabel, onClose, barClass }: CardHeaderProps) {
  return (
    <>
      <header className="flex items-start justify-between gap-3 px-5 pt-4 pb-3">
        <div className="min-w-0">
          <p className={cn("text-xs font-bold tracking-[0.2em] transition-colors", labelClass)}>{label}</p>
          <h2 className="mt-0.5 text-base font-semibold text-foreground">{title}</h2>
        </div>
        <button
          type="button"
          aria-label={closeLabel}
          onClick={onClose}
          className="flex size-8 shrink-0 items-center justify-center rounded-full bg-zinc-800/80 text-lg leading-none text-zinc-400 transition-colors hover:bg-zinc-700 hover:text-zinc-100"
        >
          ×
        </button>
      </header>
      <div className="h-1 w-full shrink-0 bg-zinc-800/60">
        <div data-testid="card-bar" className={cn("h-full transition-all duration-300", barClass)} />
      </div>
    </>
  );
}
