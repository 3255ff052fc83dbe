// The debrief after the summary: what went well, the friction when flow was
// low, and the closing energy. Saved or skipped, a reflection is stored; a save
// that fails keeps what was typed so it can be saved again or skipped.
import { useEffect, useRef, useState, type ReactNode, type Ref } from "react";
import { backendApi } from "../../api/backendApi";
import type { ReflectionObject, SessionRecord } from "../../api/types";
import { Button } from "../../components/ui/Button";
import { PanelFrame } from "../../components/ui/PanelFrame";
import { ScrollCard } from "../../components/ui/ScrollCard";
import { cn } from "../../lib/cn";
import { useSession } from "../../session/SessionContext";
import {
  CLOSING_ENERGY_OPTIONS,
  EMPTY_ANSWERS,
  asksFriction,
  canSave,
  energyQuestionNumber,
  reflectionFlowEfficiency,
  savedReflection,
  skippedReflection,
  type ReflectionAnswers,
} from "./reflection";

export const SAVE_FAILED_TEXT = "Couldn't save your reflection. Your answers are kept: save again, or skip.";
const FOCUS_DELAY_MS = 100;

export interface SessionReflectionModalProps {
  isOpen: boolean;
  session: SessionRecord | null;
  onClose: () => void;
  onComplete?: (reflection: ReflectionObject) => void;
}

export type SaveStatus = "idle" | "saving" | "failed";

export interface SessionReflectionPanelProps {
  session: SessionRecord | null;
  onSave: (reflection: ReflectionObject) => void;
  onSkip: () => void;
  /** A save in flight holds both buttons; a failed one shows why the panel is still here. */
  status?: SaveStatus;
}

export function SessionReflectionModal({ isOpen, session, onClose, onComplete }: SessionReflectionModalProps) {
  const [status, setStatus] = useState<SaveStatus>("idle");
  const busy = useRef(false);

  const save = async (reflection: ReflectionObject) => {
    if (busy.current) return;
    busy.current = true;
    setStatus("saving");
    try {
      await backendApi.saveReflection(reflection);
    } catch (error) {
      console.error("Failed to save reflection:", error);
      busy.current = false;
      setStatus("failed");
      return;
    }
    if (onComplete) onComplete(reflection);
    else onClose();
  };

  const skip = async () => {
    if (busy.current) return;
    busy.current = true;
    setStatus("saving");
    if (session) {
      try {
        await backendApi.saveReflection(skippedReflection(session, new Date()));
      } catch (error) {
        console.error("Failed to save skipped reflection:", error);
      }
    }
    onClose();
  };

  return (
    <PanelFrame isOpen={isOpen}>
      <SessionReflectionPanel session={session} onSave={save} onSkip={skip} status={status} />
    </PanelFrame>
  );
}

/** The reflection as the App opens it, on the running session's ended record. */
export function SessionReflection({ onClose, onComplete }: Pick<SessionReflectionModalProps, "onClose" | "onComplete">) {
  const session = useSession((s) => s.manager.currentSession);
  return <SessionReflectionModal isOpen session={session} onClose={onClose} onComplete={onComplete} />;
}

type Section = "wentWell" | "friction" | "energy";

export function SessionReflectionPanel({ session, onSave, onSkip, status = "idle" }: SessionReflectionPanelProps) {
  const [answers, setAnswers] = useState<ReflectionAnswers>(EMPTY_ANSWERS);
  const [expanded, setExpanded] = useState<Record<Section, boolean>>({ wentWell: true, friction: false, energy: false });
  const firstField = useRef<HTMLTextAreaElement>(null);

  useEffect(() => {
    if (!session) {
      console.warn("SessionReflectionPanel: No session provided");
      return;
    }
    const timer = setTimeout(() => firstField.current?.focus(), FOCUS_DELAY_MS);
    return () => clearTimeout(timer);
  }, [session]);

  if (!session) return null;

  const update = (change: Partial<ReflectionAnswers>) => setAnswers((current) => ({ ...current, ...change }));
  const toggle = (section: Section) => setExpanded((current) => ({ ...current, [section]: !current[section] }));
  const saving = status === "saving";
  const friction = asksFriction(session);

  const save = () => {
    const reflection = savedReflection(session, answers, new Date());
    console.log("Saving reflection:", reflection);
    onSave(reflection);
  };

  return (
    <ScrollCard
      titleId="reflection-title"
      title="DEBRIEF"
      titleClass="font-bold tracking-[0.2em] text-emerald-400"
      subtitle="Let's capture what happened while it's fresh."
      className="w-[560px] border-emerald-500/30"
      onClose={onSkip}
      notice={
        status === "failed" && (
          <p role="alert" className="mx-5 mt-3 rounded-xl border border-red-500/40 bg-red-500/10 px-3 py-2 text-sm text-red-300">
            {SAVE_FAILED_TEXT}
          </p>
        )
      }
      actions={
        <>
          <Button tone="ghost" onClick={onSkip} disabled={saving}>
            Skip
          </Button>
          <Button tone="primary" onClick={save} disabled={saving || !canSave(answers)}>
            Save Reflection
          </Button>
        </>
      }
    >
      <Question number={1} text=" What went well this session?" isExpanded={expanded.wentWell} onToggle={() => toggle("wentWell")}>
        <AnswerField
          ref={firstField}
          label="What went well this session?"
          value={answers.whatWentWell}
          onChange={(whatWentWell) => update({ whatWentWell })}
          placeholder="What worked? What surprised you? What would you repeat?"
          rows={4}
        />
      </Question>

      {friction && (
        <Question
          number={2}
          text=" What was the friction?"
          isExpanded={expanded.friction}
          onToggle={() => toggle("friction")}
          amber
        >
          <p className="mb-2 text-sm text-amber-200/80">
            {`Your flow efficiency was ${reflectionFlowEfficiency(session)}%. What made it hard to stay focused?`}
          </p>
          <AnswerField
            label="What was the friction?"
            value={answers.frictionNotes}
            onChange={(frictionNotes) => update({ frictionNotes })}
            placeholder="Distractions, interruptions, unclear goals, fatigue..."
            rows={3}
          />
        </Question>
      )}

      <Question
        number={energyQuestionNumber(session)}
        text=" How's your closing energy?"
        isExpanded={expanded.energy}
        onToggle={() => toggle("energy")}
      >
        <div className="grid grid-cols-5 gap-2">
          {CLOSING_ENERGY_OPTIONS.map((option) => {
            const chosen = answers.closingEnergy === option.value;
            return (
              <button
                key={option.value}
                type="button"
                aria-pressed={chosen}
                onClick={() => update({ closingEnergy: option.value })}
                className={cn(
                  "flex flex-col items-center gap-1 rounded-xl border py-2 transition-all",
                  chosen
                    ? "border-emerald-500 bg-emerald-500/10 shadow-[0_0_14px_rgba(16,185,129,0.45)]"
                    : "border-zinc-700/60 bg-zinc-900/60 hover:border-zinc-500",
                )}
              >
                <span className="text-2xl leading-none">{option.emoji}</span>
                <span className="text-xs text-zinc-300">{option.label}</span>
              </button>
            );
          })}
        </div>
      </Question>
    </ScrollCard>
  );
}

interface AnswerFieldProps {
  ref?: Ref<HTMLTextAreaElement>;
  label: string;
  value: string;
  onChange: (text: string) => void;
  placeholder: string;
  rows: number;
}

function AnswerField({ ref, label, value, onChange, placeholder, rows }: AnswerFieldProps) {
  return (
    <textarea
      ref={ref}
      aria-label={label}
      value={value}
      onChange={(event) => onChange(event.target.value)}
      placeholder={placeholder}
      rows={rows}
      className="w-full resize-none rounded-xl border border-zinc-700/60 bg-zinc-950/60 px-3 py-2 text-sm text-foreground placeholder:text-zinc-500 focus:border-emerald-500/60 focus:outline-none"
    />
  );
}

interface QuestionProps {
  number: number;
  text: string;
  isExpanded: boolean;
  onToggle: () => void;
  amber?: boolean;
  children: ReactNode;
}

function Question({ number, text, isExpanded, onToggle, amber = false, children }: QuestionProps) {
  return (
    <section className={cn("rounded-2xl border", amber ? "border-amber-500/40 bg-amber-500/10" : "border-zinc-800/80 bg-zinc-900/50")}>
      <button
        type="button"
        aria-expanded={isExpanded}
        onClick={onToggle}
        className="flex w-full items-center justify-between gap-3 px-4 py-2.5 text-left text-sm font-medium text-foreground"
      >
        <span>
          <span className={amber ? "text-amber-400" : "text-emerald-400"}>Q{number}.</span>
          {text}
        </span>
        <span aria-hidden="true" className="text-xs text-muted-foreground">
          {isExpanded ? "▼" : "▶"}
        </span>
      </button>
      {isExpanded && <div className="px-4 pb-3">{children}</div>}
    </section>
  );
}
