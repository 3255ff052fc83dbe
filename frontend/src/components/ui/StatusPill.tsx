// A small rounded button that shows an item's status and opens a menu of the
// others; cyan while in progress, emerald when done, grey otherwise.
import { useFloatingMenu } from "../../hooks/useFloatingMenu";
import { cn } from "../../lib/cn";
import { FloatingMenuList } from "./FloatingMenu";

export interface StatusPillOption<T extends string = string> {
  value: T;
  label: string;
}

export interface StatusPillProps<T extends string = string> {
  value: T;
  onChange: (value: T) => void;
  options: readonly StatusPillOption<T>[];
}

const TONES: Record<string, string> = {
  "in-progress": "border-cyan-500/40 bg-cyan-500/15 text-cyan-300",
  done: "border-emerald-500/40 bg-emerald-500/15 text-emerald-300",
};
const GREY = "border-zinc-600/60 bg-zinc-800/80 text-zinc-300";

export function StatusPill<T extends string = string>({ value, onChange, options }: StatusPillProps<T>) {
  const floating = useFloatingMenu("left");
  const { button, isOpen, toggle, close } = floating;
  const label = options.find((option) => option.value === value)?.label ?? value;

  return (
    <div className="shrink-0">
      <button
        ref={button}
        type="button"
        aria-haspopup="menu"
        aria-expanded={isOpen}
        onClick={toggle}
        className={cn(
          "rounded-full border px-2.5 py-0.5 text-[11px] font-medium whitespace-nowrap transition-colors hover:brightness-125",
          TONES[value] ?? GREY,
        )}
      >
        {label}
      </button>
      <FloatingMenuList
        floating={floating}
        className="min-w-[100px] rounded-lg border border-zinc-700/60 bg-zinc-900/95 py-1 shadow-xl backdrop-blur-xl"
      >
        {options.map((option) => (
          <button
            key={option.value}
            type="button"
            role="menuitem"
            onClick={() => {
              onChange(option.value);
              close();
            }}
            className={cn(
              "block w-full px-3 py-1.5 text-left text-xs whitespace-nowrap transition-colors hover:bg-zinc-800",
              option.value === value ? "text-zinc-100" : "text-zinc-400",
            )}
          >
            {option.label}
          </button>
        ))}
      </FloatingMenuList>
    </div>
  );
}
