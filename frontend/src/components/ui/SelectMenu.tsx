// A drop-down menu in the app's look: a button showing the chosen option and a
// list under it that closes on a choice or on a press anywhere outside.
import { ChevronDown } from "lucide-react";
import { useRef, useState, type ReactNode } from "react";
import { useOutsidePress } from "../../hooks/useOutsidePress";
import { cn } from "../../lib/cn";

export interface SelectMenuOption<T extends string | number = string> {
  value: T;
  label: string;
  icon?: ReactNode;
  description?: string;
}

export interface SelectMenuProps<T extends string | number = string> {
  value: T | null | undefined;
  onChange: (value: T) => void;
  options: readonly SelectMenuOption<T>[];
  placeholder?: string;
  size?: "sm" | "md" | "lg";
  variant?: "default" | "compact" | "minimal";
  className?: string;
  disabled?: boolean;
}

const SIZES = {
  sm: "px-2.5 py-1.5 text-xs",
  md: "px-3 py-2 text-sm",
  lg: "px-4 py-3 text-base",
} as const;

const VARIANTS = {
  default: "border border-emerald-500/30 bg-emerald-500/5 hover:border-emerald-500/50 hover:bg-emerald-500/10",
  compact: "border border-zinc-700/60 bg-zinc-800/60 hover:border-zinc-600 hover:bg-zinc-800",
  minimal: "border border-transparent bg-transparent hover:border-zinc-700/60 hover:bg-zinc-800/40",
} as const;

export function SelectMenu<T extends string | number = string>({
  value,
  onChange,
  options,
  placeholder = "Select...",
  size = "md",
  variant = "default",
  className,
  disabled = false,
}: SelectMenuProps<T>) {
  const [isOpen, setIsOpen] = useState(false);
  const root = useRef<HTMLDivElement>(null);
  useOutsidePress([root], isOpen, () => setIsOpen(false));
  const chosen = options.find((option) => option.value === value);

  return (
    <div ref={root} className={cn("relative w-full", className)}>
      <button
        type="button"
        aria-haspopup="listbox"
        aria-expanded={isOpen}
        disabled={disabled}
        onClick={() => setIsOpen((open) => !open)}
        className={cn(
          "flex w-full items-center gap-2 rounded-xl text-left transition-colors",
          "disabled:cursor-not-allowed disabled:opacity-50",
          SIZES[size],
          VARIANTS[variant],
        )}
      >
        {variant === "default" && (
          <span
            aria-hidden="true"
            className={cn("size-1.5 shrink-0 rounded-full", isOpen ? "bg-emerald-400" : "bg-emerald-500/50")}
          />
        )}
        {chosen?.icon && <span className="shrink-0">{chosen.icon}</span>}
        <span className={cn("min-w-0 flex-1 truncate", chosen ? "text-zinc-100" : "text-zinc-500")}>
          {chosen ? chosen.label : placeholder}
        </span>
        <ChevronDown
          aria-hidden="true"
          className={cn("size-4 shrink-0 text-zinc-400 transition-transform", isOpen && "rotate-180")}
        />
      </button>
      {isOpen && (
        <ul
          role="listbox"
          className={cn(
            "absolute top-full right-0 left-0 z-50 mt-1 max-h-48 animate-menu-enter overflow-y-auto scrollbar-hide",
            "rounded-xl border border-emerald-500/30 bg-zinc-950/95 py-1 shadow-2xl backdrop-blur-xl",
          )}
        >
          {options.map((option, index) => {
            const isChosen = option.value === value;
            return (
              <li
                key={String(option.value)}
                role="option"
                aria-selected={isChosen}
                onClick={() => {
                  onChange(option.value);
                  setIsOpen(false);
                }}
                className={cn(
                  "flex cursor-pointer items-center gap-3 px-3 py-2 transition-colors hover:bg-emerald-500/10",
                  index < options.length - 1 && "border-b border-dashed border-zinc-800",
                  isChosen && "bg-emerald-500/5",
                )}
              >
                {option.icon && (
                  <span className="flex size-7 shrink-0 items-center justify-center rounded-lg bg-zinc-800/80">
                    {option.icon}
                  </span>
                )}
                <span className="min-w-0 flex-1">
                  <span className="block text-sm text-zinc-100">{option.label}</span>
                  {option.description && (
                    <span className="block text-xs text-zinc-500">{option.description}</span>
                  )}
                </span>
                {isChosen && <span className="text-sm text-emerald-400">✓</span>}
              </li>
            );
          })}
        </ul>
      )}
    </div>
  );
}
