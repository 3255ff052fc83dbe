// The small x that closes a panel or an overlay.
import { X } from "lucide-react";
import { cn } from "../../lib/cn";

export function CloseButton({
  onClick,
  className,
  disabled,
}: {
  onClick: () => void;
  className?: string;
  disabled?: boolean;
}) {
  return (
    <button
      type="button"
      aria-label="Close"
      onClick={onClick}
      disabled={disabled}
      className={cn(
        "rounded-lg p-1.5 text-zinc-400 transition-colors hover:bg-zinc-800/60 hover:text-zinc-200",
        "disabled:cursor-not-allowed disabled:opacity-50",
        className,
      )}
    >
      <X className="size-4" aria-hidden="true" />
    </button>
  );
}
