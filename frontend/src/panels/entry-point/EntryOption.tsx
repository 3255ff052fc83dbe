// One way into a session: a full-width button with its key shown beside the title.
import { Kbd } from "../../components/ui/Kbd";
import { cn } from "../../lib/cn";

export interface EntryOptionProps {
  icon: string;
  title: string;
  description: string;
  onClick: () => void;
  shortcutKey?: string;
  disabled?: boolean;
  className?: string;
}

export function EntryOption({
  icon,
  title,
  description,
  onClick,
  shortcutKey,
  disabled = false,
  className,
}: EntryOptionProps) {
  return (
    <button
      type="button"
      disabled={disabled}
      onClick={onClick}
      className={cn(
        "group flex w-full items-center gap-3 rounded-2xl border border-zinc-700/60 bg-zinc-800/40 px-4 py-3 text-left transition-colors",
        "enabled:hover:border-emerald-500/50 enabled:hover:bg-emerald-500/10 enabled:active:bg-emerald-500/20",
        "disabled:cursor-not-allowed disabled:opacity-40",
        className,
      )}
    >
      <span aria-hidden="true" className="text-2xl leading-none">
        {icon}
      </span>
      <span className="flex min-w-0 flex-1 flex-col gap-0.5">
        <span className="flex items-center gap-2">
          <span className="text-sm font-semibold text-foreground">{title}</span>
          {shortcutKey && !disabled && (
            <Kbd>{shortcutKey}</Kbd>
          )}
        </span>
        <span className="text-xs text-muted-foreground">{description}</span>
      </span>
      <span aria-hidden="true" className="text-lg text-zinc-500 transition-colors group-enabled:group-hover:text-emerald-400">
        →
      </span>
    </button>
  );
}
