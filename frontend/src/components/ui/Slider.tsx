// A range input that hands back numbers, not the input's text. The filled part
// of the track is painted inline because it follows the value.
import type { InputHTMLAttributes } from "react";
import { cn } from "../../lib/cn";

const TONES = {
  emerald: {
    fill: "#10b981",
    thumb: "[&::-webkit-slider-thumb]:bg-emerald-400 [&::-webkit-slider-thumb]:shadow-[0_0_10px_rgba(16,185,129,0.5)]",
  },
  amber: {
    fill: "#f59e0b",
    thumb: "[&::-webkit-slider-thumb]:bg-amber-400 [&::-webkit-slider-thumb]:shadow-[0_0_10px_rgba(245,158,11,0.5)]",
  },
} as const;

const TRACK = "#3f3f46";

export interface SliderProps
  extends Omit<InputHTMLAttributes<HTMLInputElement>, "type" | "value" | "min" | "max" | "step" | "onChange"> {
  value: number;
  min: number;
  max: number;
  /** Whole steps (the default) hand back whole numbers. */
  step?: number;
  tone?: keyof typeof TONES;
  onValueChange: (value: number) => void;
}

export function Slider({
  value,
  min,
  max,
  step = 1,
  tone = "emerald",
  onValueChange,
  className,
  style,
  ...rest
}: SliderProps) {
  const percent = max > min ? ((value - min) / (max - min)) * 100 : 0;
  const { fill, thumb } = TONES[tone];
  return (
    <input
      type="range"
      min={min}
      max={max}
      step={step}
      value={value}
      onChange={(event) => {
        const next = Number(event.currentTarget.value);
        onValueChange(Number.isInteger(step) ? Math.round(next) : next);
      }}
      className={cn(
        "h-2 w-full cursor-pointer appearance-none rounded-full outline-none",
        "[&::-webkit-slider-thumb]:size-5 [&::-webkit-slider-thumb]:cursor-pointer",
        "[&::-webkit-slider-thumb]:appearance-none [&::-webkit-slider-thumb]:rounded-full",
        "[&::-webkit-slider-thumb]:border-2 [&::-webkit-slider-thumb]:border-[#0a0f0d]",
        "[&::-webkit-slider-thumb]:transition-transform hover:[&::-webkit-slider-thumb]:scale-110",
        "focus-visible:ring-2 focus-visible:ring-ring/60",
        thumb,
        className,
      )}
      style={{
        background: `linear-gradient(to right, ${fill} 0%, ${fill} ${percent}%, ${TRACK} ${percent}%, ${TRACK} 100%)`,
        ...style,
      }}
      {...rest}
    />
  );
}
