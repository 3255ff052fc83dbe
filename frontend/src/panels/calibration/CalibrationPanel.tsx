// The once-a-day questions, four short steps. The answers live only while the
// panel is open; a save the App could not finish leaves them on screen to retry.
import { useRef, useState } from "react";
import { backendApi } from "../../api/backendApi";
import type { CalibrationData } from "../../api/types";
import { Button } from "../../components/ui/Button";
import { CloseButton } from "../../components/ui/CloseButton";
import { PanelFrame } from "../../components/ui/PanelFrame";
import { Slider } from "../../components/ui/Slider";
import { cn } from "../../lib/cn";
import {
  DISTRACTION_OPTIONS,
  EMOTIONAL_RESIDUE_RANGE,
  MOOD_OPTIONS,
  SLEEP_HOURS_RANGE,
  SLEEP_QUALITY_RANGE,
  buildCalibrationData,
  defaultAnswers,
  residueLabel,
  toggleDistraction,
  utcDate,
  type CalibrationAnswers,
} from "./calibration";

export interface CalibrationPanelProps {
  isOpen: boolean;
  onClose: () => void;
  /** The panel closes once this settles; a rejection keeps it open with the answers. */
  onComplete: (data: CalibrationData) => void | Promise<void>;
}

const STEP_COUNT = 4;
const SAVE_FAILED_TEXT = "Couldn't save your calibration. Please try again.";

async function workdayDate(): Promise<string> {
  try {
    return await backendApi.getWorkdayDate();
  } catch (error) {
    // The record is still worth keeping; it just files under the UTC day.
    console.error("Failed to complete calibration:", error);
    return utcDate(new Date());
  }
}

export function CalibrationPanel({ isOpen, onClose, onComplete }: CalibrationPanelProps) {
  return (
    <PanelFrame isOpen={isOpen}>
      {/* Mounted only while open, so every opening starts from the defaults. */}
      <CalibrationForm onClose={onClose} onComplete={onComplete} />
    </PanelFrame>
  );
}

function CalibrationForm({ onClose, onComplete }: Omit<CalibrationPanelProps, "isOpen">) {
  const [step, setStep] = useState(1);
  const [answers, setAnswers] = useState<CalibrationAnswers>(defaultAnswers);
  const [saving, setSaving] = useState(false);
  const [saveFailed, setSaveFailed] = useState(false);
  const savingRef = useRef(false);

  const update = (change: Partial<CalibrationAnswers>) => setAnswers((current) => ({ ...current, ...change }));

  const complete = async () => {
    if (savingRef.current) return;
    savingRef.current = true;
    setSaving(true);
    setSaveFailed(false);
    const record = buildCalibrationData(answers, await workdayDate(), Date.now());
    try {
      await onComplete(record);
    } catch {
      savingRef.current = false;
      setSaving(false);
      setSaveFailed(true);
      return;
    }
    onClose();
  };

  return (
    <div
      className={cn(
        "mx-auto flex w-full max-w-[396px] flex-col gap-5 rounded-3xl p-5",
        "border border-emerald-500/30 bg-background/55 shadow-2xl",
      )}
    >
      <header className="flex items-start justify-between">
        <div>
          <h2 className="text-lg font-semibold text-foreground">Daily Calibration</h2>
          <p className="text-xs text-muted-foreground">
            Step {step} of {STEP_COUNT}
          </p>
        </div>
        <CloseButton onClick={onClose} />
      </header>

      <div className="flex min-h-[228px] flex-col gap-6">
        {step === 1 && (
          <>
            <SliderQuestion
              label="How many hours did you sleep?"
              shown={`${answers.sleepHours} hours`}
              value={answers.sleepHours}
              range={SLEEP_HOURS_RANGE}
              onValueChange={(sleepHours) => update({ sleepHours })}
            />
            <SliderQuestion
              label="Sleep quality (1-10)"
              shown={`${answers.sleepQuality}/10`}
              value={answers.sleepQuality}
              range={SLEEP_QUALITY_RANGE}
              onValueChange={(sleepQuality) => update({ sleepQuality })}
            />
          </>
        )}

        {step === 2 && (
          <div className="flex flex-col gap-3">
            <div>
              <label htmlFor="calibration-residue" className="text-sm font-medium text-foreground">
                Emotional Residue (1-10)
              </label>
              <p className="mt-1 text-xs text-muted-foreground">How much emotional baggage are you carrying today?</p>
            </div>
            <Slider
              id="calibration-residue"
              tone="amber"
              value={answers.emotionalResidue}
              min={EMOTIONAL_RESIDUE_RANGE.min}
              max={EMOTIONAL_RESIDUE_RANGE.max}
              onValueChange={(emotionalResidue) => update({ emotionalResidue })}
            />
            <div className="mt-2 text-center">
              <div className="text-3xl font-semibold text-amber-400">{answers.emotionalResidue}/10</div>
              <div className="mt-1 text-sm text-muted-foreground">{residueLabel(answers.emotionalResidue)}</div>
            </div>
          </div>
        )}

        {step === 3 && (
          <ChoiceGrid
            label="How are you feeling today?"
            options={MOOD_OPTIONS}
            isChosen={(mood) => answers.emotionalState === mood}
            chosenClass="border-emerald-500 bg-emerald-500/20 text-emerald-300"
            onChoose={(emotionalState) => update({ emotionalState })}
          />
        )}

        {step === 4 && (
          <ChoiceGrid
            label="What might distract you today?"
            options={DISTRACTION_OPTIONS}
            isChosen={(item) => answers.distractions.includes(item)}
            chosenClass="border-orange-500 bg-orange-500/20 text-orange-300"
            onChoose={(item) => setAnswers((current) => toggleDistraction(current, item))}
          />
        )}
      </div>

      {/* The failure belongs to the step that saves; the earlier steps only hold answers. */}
      {saveFailed && step === STEP_COUNT && (
        <p role="alert" className="-mt-2 text-center text-sm text-red-400">
          {SAVE_FAILED_TEXT}
        </p>
      )}

      <footer className="flex items-center gap-3">
        {step > 1 && (
          <Button tone="secondary" disabled={saving} onClick={() => setStep(step - 1)}>
            Back
          </Button>
        )}
        {step < STEP_COUNT ? (
          <Button tone="primary" className="ml-auto" onClick={() => setStep(step + 1)}>
            Next
          </Button>
        ) : (
          <Button tone="primary" className="ml-auto" disabled={saving} onClick={() => void complete()}>
            {saving ? "Saving..." : "Complete Calibration"}
          </Button>
        )}
      </footer>
    </div>
  );
}

interface SliderQuestionProps {
  label: string;
  shown: string;
  value: number;
  range: { min: number; max: number };
  onValueChange: (value: number) => void;
}

function SliderQuestion({ label, shown, value, range, onValueChange }: SliderQuestionProps) {
  return (
    <label className="flex flex-col gap-3">
      <span className="flex items-baseline justify-between gap-3">
        <span className="text-sm font-medium text-foreground">{label}</span>
        <span className="text-sm font-semibold text-emerald-400 tabular-nums">{shown}</span>
      </span>
      <Slider value={value} min={range.min} max={range.max} onValueChange={onValueChange} />
    </label>
  );
}

interface ChoiceGridProps {
  label: string;
  options: readonly string[];
  isChosen: (option: string) => boolean;
  chosenClass: string;
  onChoose: (option: string) => void;
}

function ChoiceGrid({ label, options, isChosen, chosenClass, onChoose }: ChoiceGridProps) {
  return (
    <fieldset className="flex flex-col gap-3">
      <legend className="mb-3 text-sm font-medium text-foreground">{label}</legend>
      <div className="grid grid-cols-2 gap-2.5">
        {options.map((option) => {
          const chosen = isChosen(option);
          return (
            <button
              key={option}
              type="button"
              aria-pressed={chosen}
              onClick={() => onChoose(option)}
              className={cn(
                "h-12 rounded-xl border px-3 text-sm font-medium transition-colors",
                chosen
                  ? chosenClass
                  : "border-zinc-700/60 bg-zinc-900/40 text-zinc-300 hover:border-zinc-600 hover:bg-zinc-800/60",
              )}
            >
              {option}
            </button>
          );
        })}
      </div>
    </fieldset>
  );
}
