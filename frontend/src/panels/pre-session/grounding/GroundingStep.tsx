// Step 5's body in its three views: choosing how to prepare, the countdown,
// and the question whether the user is ready. The wizard around it owns the
// heading, the step count and Back.
import { useId } from "react";
import { Button } from "../../../components/ui/Button";
import { ProgressRing } from "../../../components/ui/ProgressRing";
import { SelectMenu } from "../../../components/ui/SelectMenu";
import { Slider } from "../../../components/ui/Slider";
import { ChoiceButton } from "../../../components/mode/ChoiceButton";
import {
  GROUNDING_MAX,
  GROUNDING_MIN,
  PREPARATION_ACTIONS,
  PREPARATION_MINUTE_OPTIONS,
  countdownProgress,
  countdownText,
  groundingView,
} from "./grounding";
import type { Grounding } from "./useGrounding";

export interface GroundingStepProps {
  grounding: Grounding;
  /** Completes the wizard; offered only once the countdown is over. */
  onStartNow: () => void;
}

const LABEL = "text-xs font-medium tracking-wide text-zinc-300";

export function GroundingStep({ grounding, onStartNow }: GroundingStepProps) {
  switch (groundingView(grounding.preparing, grounding.secondsLeft)) {
    case "set-up":
      return <SetUp grounding={grounding} />;
    case "countdown":
      return <Countdown grounding={grounding} />;
    case "ready":
      return <Ready grounding={grounding} onStartNow={onStartNow} />;
  }
}

function SetUp({ grounding }: { grounding: Grounding }) {
  const groundingLabel = useId();
  return (
    <div className="flex flex-col gap-4">
      <section className="flex flex-col gap-1.5">
        <p className={LABEL}>How many minutes do you need to prepare?</p>
        <SelectMenu
          value={grounding.preparationMinutes}
          onChange={grounding.setPreparationMinutes}
          options={PREPARATION_MINUTE_OPTIONS}
        />
      </section>

      <section className="flex flex-col gap-1.5">
        <h4 className={LABEL}>Preparation Actions</h4>
        <div className="grid grid-cols-2 gap-2">
          {PREPARATION_ACTIONS.map((action) => (
            <ChoiceButton
              key={action}
              isSelected={grounding.preparationActions.includes(action)}
              onClick={() => grounding.toggleAction(action)}
              className="rounded-lg border px-2.5 py-2 text-left text-xs font-medium"
              selectedClass="border-emerald-500/60 bg-emerald-500/15 text-emerald-300"
              idleClass="border-zinc-700/60 bg-zinc-800/40 text-zinc-300 hover:border-emerald-500/30 hover:bg-zinc-800/70"
            >
              {action}
            </ChoiceButton>
          ))}
        </div>
      </section>

      <section className="flex flex-col gap-1.5">
        <h4 id={groundingLabel} className={LABEL}>
          Emotional Grounding
        </h4>
        <Slider
          aria-labelledby={groundingLabel}
          min={GROUNDING_MIN}
          max={GROUNDING_MAX}
          value={grounding.grounding}
          onValueChange={grounding.setGrounding}
        />
        <div className="flex items-center justify-between text-xs text-zinc-500">
          <span>Scattered (1)</span>
          <span data-testid="grounding-value" className="text-base font-bold text-emerald-400 tabular-nums">
            {grounding.grounding}
          </span>
          <span>Centered (10)</span>
        </div>
      </section>

      <Button tone="primary" size="lg" className="w-full" onClick={grounding.begin}>
        Begin Preparation
      </Button>
    </div>
  );
}

function Countdown({ grounding }: { grounding: Grounding }) {
  const { preparationMinutes, secondsLeft } = grounding;
  return (
    <div className="flex flex-col items-center gap-8 py-8">
      <ProgressRing
        variant="pulse-ring"
        color="emerald"
        size={128}
        progress={countdownProgress(preparationMinutes, secondsLeft)}
      >
        <span role="timer" className="font-mono text-3xl font-bold text-emerald-300 tabular-nums">
          {countdownText(secondsLeft)}
        </span>
      </ProgressRing>
      <Button tone="primary" size="lg" className="w-48" onClick={grounding.startNowDuringCountdown}>
        Start Now
      </Button>
    </div>
  );
}

function Ready({ grounding, onStartNow }: { grounding: Grounding; onStartNow: () => void }) {
  return (
    <div className="flex flex-col items-center gap-6 py-10 text-center">
      <p className="max-w-[17rem] text-base font-medium text-zinc-200">
        Are you ready to start or do you need more time?
      </p>
      <div className="flex w-full gap-3">
        <Button tone="secondary" size="lg" className="flex-1" onClick={grounding.moreTime}>
          More Time
        </Button>
        <Button tone="primary" size="lg" className="flex-1" onClick={() => onStartNow()}>
          Start Now
        </Button>
      </div>
    </div>
  );
}
