// A dialog's or panel's header that leads back: "← Back" and the title beside it.
import { cn } from "../../lib/cn";

export interface BackHeaderProps {
  title: string;
  /** The back button's accessible name. */
  backLabel: string;
  onBack: () => void;
  disabled?: boolean;
  titleId?: string;
  className?: string;
}

export function BackHeader({ title, backLabel, onBack, disabled = false, titleId, className }: BackHeaderProps) {
  return (
    <header className={cn("flex shrink-0 items-center gap-3 border-b border-zinc-800 py-3", className)}>
      <button
        type="button"
        aria-label={backLabel}
        onClick={onBack}
        disabled={disabled}
        className="text-sm text-zinc-400 transition-colors hover:text-zinc-100 disabled:opacity-50"
      >
        ← Back
      </button>
      <h2 id={titleId} className="text-base font-semibold text-foreground">
        {title}
      </h2>
    </header>
  );
}
