// A small rounded button that shows an item's status and opens a menu of the
// others; cyan while in progress, emerald when done, grey otherwise. The menu
// lies over the page, so a scrolling list the pill sits in does not cut it off;
// scrolling closes it rather than leave it behind.
import { useEffect, useRef, useState } from "react";
import { createPortal } from "react-dom";
import { useOutsidePress } from "../../hooks/useOutsidePress";
import { cn } from "../../lib/cn";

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
  const [place, setPlace] = useState<{ top: number; left: number } | null>(null);
  const button = useRef<HTMLButtonElement>(null);
  const menu = useRef<HTMLDivElement>(null);
  const isOpen = place !== null;
  const close = () => setPlace(null);
  useOutsidePress([button, menu], isOpen, close);
  useEffect(() => {
    if (!isOpen) return;
    const onScroll = (event: Event) => {
      if (!menu.current?.contains(event.target as Node)) setPlace(null);
    };
    document.addEventListener("scroll", onScroll, true);
    return () => document.removeEventListener("scroll", onScroll, true);
  }, [isOpen]);
  const label = options.find((option) => option.value === value)?.label ?? value;

  const toggle = () => {
    const box = button.current?.getBoundingClientRect();
    setPlace(isOpen || !box ? null : { top: box.bottom + 4, left: box.left });
  };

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
      {place &&
        createPortal(
          <div
            ref={menu}
            role="menu"
            style={place}
            className="fixed z-50 min-w-[100px] animate-menu-enter rounded-lg border border-zinc-700/60 bg-zinc-900/95 py-1 shadow-xl backdrop-blur-xl"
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
          </div>,
          document.body,
        )}
    </div>
  );
}
