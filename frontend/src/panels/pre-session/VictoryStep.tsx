// Step 2 of a deep or administrative session: the intention, the mode and the length.
import type { SessionMode } from "../../api/types";
import { ChoiceButton } from "../../components/mode/ChoiceButton";
import { Slider } from "../../components/ui/Slider";
import { DURATION_LIMITS, DURATION_MARKS, WIZARD_MODE_LOOKS, WIZARD_MODES } from "./wizard";

export interface VictoryStepProps {
  intention: string;
  onIntention: (text: string) => void;
  mode: SessionMode;
  onMode: (mode: SessionMode) => void;
  duration: number;
  onDuration: (minutes: number) => void;
}

const LABEL = "text-xs font-medium tracking-wide text-zinc-300";

export function VictoryStep({ intention, onIntention, mode, onMode, duration, onDuration }: VictoryStepProps) {
  return (
    <div className="flex flex-col gap-4">
      <label className="flex flex-col gap-1.5">
        <span className={LABEL}>Primary Intention</span>
        <input
          type="text"
          value={intention}
          onChange={(event) => onIntention(event.target.value)}
          placeholder="What matters most in this session?"
          className="h-10 rounded-xl border border-zinc-700/60 bg-zinc-900/80 px-3 text-sm text-foreground placeholder:text-zinc-500 focus:border-emerald-500/60 focus:outline-none"
        />
      </label>
      <section className="flex flex-col gap-1.5">
        <h4 className={LABEL}>Session Mode</h4>
        <div className="grid grid-cols-3 gap-2">
          {WIZARD_MODES.map((choice) => (
            <ChoiceButton
              key={choice}
              isSelected={mode === choice}
              onClick={() => onMode(choice)}
              className="h-10 rounded-xl border text-sm font-semibold"
              selectedClass={WIZARD_MODE_LOOKS[choice].chosen}
              idleClass="border-zinc-700/60 bg-zinc-800/40 text-zinc-300 hover:border-zinc-500"
            >
              {choice}
            </ChoiceButton>
          ))}
        </div>
      </section>
      <section className="flex flex-col gap-2">
        <h4 className={LABEL}>Duration: {duration} min</h4>
        <Slider
          aria-label="Duration"
          value={duration}
          min={DURATION_LIMITS.min}
          max={DURATION_LIMITS.max}
          step={DURATION_LIMITS.step}
          onValueChange={onDuration}
        />
        {/* Each mark sits under its value; shifting it by its own share keeps the end marks inside. */}
        <div className="relative h-4 text-[11px] text-muted-foreground">
          {DURATION_MARKS.map((minutes) => {
            const share = ((minutes - DURATION_LIMITS.min) / (DURATION_LIMITS.max - DURATION_LIMITS.min)) * 100;
            return (
              <span key={minutes} className="absolute top-0" style={{ left: `${share}%`, transform: `translateX(-${share}%)` }}>
                {minutes}m
              </span>
            );
          })}
        </div>
      </section>
    </div>
  );
}
