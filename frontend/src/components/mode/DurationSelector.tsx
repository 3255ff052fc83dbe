// A session's length: the usual choices as chips, or any five-minute step on the slider.
import { Slider } from "../ui/Slider";
import { ChoiceButton } from "./ChoiceButton";
import { DURATION_CHOICES, DURATION_RANGE } from "./modes";

export interface DurationSelectorProps {
  duration: number;
  onChange: (minutes: number) => void;
  disabled?: boolean;
}

export function DurationSelector({ duration, onChange, disabled = false }: DurationSelectorProps) {
  return (
    <section className="flex flex-col gap-2.5">
      <h3 className="text-sm font-medium text-foreground">Set Duration</h3>
      <div className="flex gap-1.5">
        {DURATION_CHOICES.map((minutes) => (
          <DurationChip
            key={minutes}
            minutes={minutes}
            isSelected={duration === minutes}
            onClick={() => onChange(minutes)}
            disabled={disabled}
          />
        ))}
      </div>
      <DurationSlider value={duration} onChange={onChange} disabled={disabled} />
      <p className="flex items-baseline justify-center gap-1.5">
        <span className="text-3xl font-semibold text-foreground tabular-nums">{duration}</span>
        <span className="text-sm text-muted-foreground">minutes</span>
      </p>
    </section>
  );
}

export interface DurationChipProps {
  minutes: number;
  isSelected: boolean;
  onClick: () => void;
  disabled?: boolean;
}

export function DurationChip({ minutes, isSelected, onClick, disabled = false }: DurationChipProps) {
  return (
    <ChoiceButton
      isSelected={isSelected}
      onClick={onClick}
      disabled={disabled}
      className="h-8 flex-1 rounded-lg text-xs font-medium tabular-nums"
      selectedClass="bg-emerald-500 text-zinc-950"
      idleClass="bg-zinc-800/80 text-zinc-300 enabled:hover:bg-zinc-700/80"
    >
      {minutes}m
    </ChoiceButton>
  );
}

export interface DurationSliderProps {
  value: number;
  onChange: (value: number) => void;
  min?: number;
  max?: number;
  step?: number;
  disabled?: boolean;
}

export function DurationSlider({
  value,
  onChange,
  min = DURATION_RANGE.min,
  max = DURATION_RANGE.max,
  step = DURATION_RANGE.step,
  disabled = false,
}: DurationSliderProps) {
  return (
    <div className="flex flex-col gap-1">
      <Slider
        aria-label="Duration"
        value={value}
        min={min}
        max={max}
        step={step}
        disabled={disabled}
        onValueChange={onChange}
        className="disabled:cursor-not-allowed disabled:opacity-50"
      />
      <div className="flex justify-between text-[11px] text-muted-foreground">
        <span>{min} min</span>
        <span>{max} min</span>
      </div>
    </div>
  );
}
