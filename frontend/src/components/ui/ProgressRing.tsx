// A circular countdown: a tinted disc, an arc for the elapsed fraction (or a
// soft glow instead), and an outer ring that keeps pinging. Nothing in it takes
// the pointer, so whatever sits under or inside it stays clickable.
import type { ReactNode } from "react";
import { cn } from "../../lib/cn";

export const PROGRESS_RING_COLORS = {
  emerald: { arc: "text-emerald-400", tint: "bg-emerald-500/20", ring: "border-emerald-500" },
  cyan: { arc: "text-cyan-400", tint: "bg-cyan-500/20", ring: "border-cyan-500" },
  amber: { arc: "text-amber-400", tint: "bg-amber-500/20", ring: "border-amber-500" },
  red: { arc: "text-red-400", tint: "bg-red-500/20", ring: "border-red-500" },
} as const;

export type ProgressRingColor = keyof typeof PROGRESS_RING_COLORS;
export type ProgressRingVariant = "pulse-ring" | "glow";

export interface ProgressRingProps {
  children?: ReactNode;
  variant?: ProgressRingVariant;
  color?: ProgressRingColor;
  /** Pixels, width and height alike. */
  size?: number;
  /** The elapsed fraction; taken as given, so callers see overshoot rather than a silent clamp. */
  progress?: number;
  className?: string;
}

export function ProgressRing({
  children,
  variant = "pulse-ring",
  color = "emerald",
  size = 120,
  progress = 0,
  className = "",
}: ProgressRingProps) {
  const colors = PROGRESS_RING_COLORS[color];
  const center = size / 2;
  const radius = size / 2 - 8;
  const circumference = 2 * Math.PI * radius;
  const pulse = variant === "pulse-ring";
  return (
    <div
      className={cn("relative flex items-center justify-center", className)}
      style={{ width: size, height: size }}
    >
      <div
        data-layer="base"
        className={cn("pointer-events-none absolute inset-0 rounded-full border-4 border-zinc-800", colors.tint)}
      />
      {pulse && (
        <svg
          data-layer="arc"
          className={cn("pointer-events-none absolute inset-0 -rotate-90", colors.arc)}
          width={size}
          height={size}
          viewBox={`0 0 ${size} ${size}`}
          aria-hidden="true"
        >
          <circle
            cx={center}
            cy={center}
            r={radius}
            fill="none"
            stroke="currentColor"
            strokeWidth={4}
            strokeLinecap="round"
            strokeDasharray={circumference}
            strokeDashoffset={circumference * (1 - progress)}
            className="transition-[stroke-dashoffset] duration-500 ease-in-out"
          />
        </svg>
      )}
      {!pulse && (
        <div
          data-layer="glow"
          className={cn("pointer-events-none absolute inset-2 animate-pulse rounded-full blur-xl", colors.tint)}
        />
      )}
      {pulse && (
        <div
          data-layer="ping"
          className={cn(
            "pointer-events-none absolute inset-0 animate-ping rounded-full border-2 opacity-30 [animation-duration:2s]",
            colors.ring,
          )}
        />
      )}
      <div className="relative flex items-center justify-center">{children}</div>
    </div>
  );
}
