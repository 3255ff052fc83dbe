// The panels' buttons: one shape, a few tones. Tones are literal class strings
// so Tailwind finds every one of them.
import type { ButtonHTMLAttributes } from "react";
import { cn } from "../../lib/cn";

const TONES = {
  primary: "bg-emerald-500 text-zinc-950 hover:bg-emerald-400 shadow-lg shadow-emerald-500/20",
  cyan: "bg-cyan-500 text-zinc-950 hover:bg-cyan-400 shadow-lg shadow-cyan-500/20",
  amber: "bg-amber-500 text-zinc-950 hover:bg-amber-400",
  danger: "bg-red-500/90 text-white hover:bg-red-500",
  secondary: "bg-zinc-800/80 text-zinc-200 hover:bg-zinc-700/80 border border-zinc-700/60",
  ghost: "bg-transparent text-zinc-400 hover:text-zinc-200 hover:bg-zinc-800/60",
} as const;

const SIZES = {
  sm: "h-8 px-3 text-xs",
  md: "h-10 px-4 text-sm",
  lg: "h-12 px-5 text-base",
} as const;

export type ButtonTone = keyof typeof TONES;

export interface ButtonProps extends ButtonHTMLAttributes<HTMLButtonElement> {
  tone?: ButtonTone;
  size?: keyof typeof SIZES;
}

export function Button({ tone = "secondary", size = "md", className, type = "button", ...rest }: ButtonProps) {
  return (
    <button
      type={type}
      className={cn(
        "inline-flex items-center justify-center gap-2 rounded-xl font-medium transition-colors",
        "disabled:cursor-not-allowed disabled:opacity-50 focus-visible:outline-2 focus-visible:outline-offset-2",
        TONES[tone],
        SIZES[size],
        className,
      )}
      {...rest}
    />
  );
}
