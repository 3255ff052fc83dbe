// The bandwidth prompt: a nudge to reset when the score drains, in the look of
// the session's mode. It closes itself after ten seconds, counted from its
// opening, however often it is drawn again or its kind changes meanwhile, and
// whether it is in view or waits behind something else.
import { useId, useMemo, useState } from "react";
import type { SessionMode } from "../../api/types";
import { Button, type ButtonTone } from "../../components/ui/Button";
import { CloseButton } from "../../components/ui/CloseButton";
import { useAutoClose } from "../../hooks/useAutoClose";
import { usePanelWaiting } from "../../hooks/usePanelWaiting";
import { cn } from "../../lib/cn";
import { actionEndsSession, PROMPT_AUTO_DISMISS_MS, promptText, type PromptText } from "./prompts";

export interface InterventionOverlayProps {
  isOpen: boolean;
  /** "friction" or "focus-slipping"; anything else reads as friction. */
  type: string;
  /** The session's mode, "Flow" when none runs. */
  mode: SessionMode;
  /** Accepted so the App can pass what it knows; the prompt does not show it. */
  currentBandwidth?: number;
  onDismiss: () => void;
  onReset: () => void;
  /** The Legend focus-slipping prompt's action: end the session instead of a reset. */
  onStopSession: () => void;
}

export function InterventionOverlay({ isOpen, type, mode, onDismiss, onReset, onStopSession }: InterventionOverlayProps) {
  useAutoClose(isOpen, PROMPT_AUTO_DISMISS_MS, onDismiss);

  if (!isOpen) return null;
  return <OpenPrompt type={type} mode={mode} onAction={actionEndsSession(type, mode) ? onStopSession : onReset} onDismiss={onDismiss} />;
}

interface OpenPromptProps {
  type: string;
  mode: SessionMode;
  onAction: () => void;
  onDismiss: () => void;
}

// Mounted from the opening. A prompt that waited comes back with its countdown
// bar where its time stands, not full again.
function OpenPrompt({ type, mode, onAction, onDismiss }: OpenPromptProps) {
  const [openedAt] = useState(() => Date.now());
  const waiting = usePanelWaiting();
  const elapsedMs = useMemo(() => (waiting ? 0 : Date.now() - openedAt), [waiting, openedAt]);
  const view: PromptView = { text: promptText(type, mode), onAction, onDismiss, elapsedMs };
  return mode === "Legend" ? <LegendPrompt {...view} /> : <CardPrompt look={CARD_LOOKS[mode]} {...view} />;
}

interface PromptView {
  text: PromptText;
  onAction: () => void;
  onDismiss: () => void;
  /** How long the prompt has been open when it is drawn in view. */
  elapsedMs: number;
}

interface CardLook {
  frame: string;
  card: string;
  title: string;
  action: ButtonTone;
  bar: string;
  /** Only the Flow card carries an "x" beside its text. */
  hasClose: boolean;
}

// Literal strings so Tailwind finds every class; the entrances slide in from
// the starting style over 700 ms.
const CARD_LOOKS: Record<Exclude<SessionMode, "Legend">, CardLook> = {
  Zen: {
    frame: "px-4",
    card: cn(
      "w-[70%] border-emerald-500/50 bg-emerald-950/60 shadow-[0_0_30px_rgba(16,185,129,0.4)]",
      "starting:translate-x-full",
    ),
    title: "text-emerald-400",
    action: "primary",
    bar: "bg-emerald-500/60",
    hasClose: false,
  },
  Flow: {
    frame: "px-3",
    card: cn("w-full border-cyan-500/50 bg-cyan-950/60 shadow-[0_0_30px_rgba(6,182,212,0.4)]", "starting:-translate-x-full"),
    title: "text-cyan-400",
    action: "cyan",
    bar: "bg-cyan-500/60",
    hasClose: true,
  },
};

function CardPrompt({ look, text, onAction, onDismiss, elapsedMs }: PromptView & { look: CardLook }) {
  const titleId = useId();
  return (
    <div className={cn("mt-3", look.frame)}>
      <div
        role="dialog"
        aria-labelledby={titleId}
        className={cn(
          "rounded-2xl border-2 p-5 transition duration-700 ease-out starting:opacity-0",
          look.card,
        )}
      >
        <div className="flex items-start gap-3">
          <div className="min-w-0 flex-1">
            <h2 id={titleId} className={cn("text-sm font-light tracking-[0.2em] uppercase", look.title)}>
              {text.title}
            </h2>
            <p className="mt-2 text-sm leading-relaxed text-zinc-200">{text.message}</p>
          </div>
          {look.hasClose && <CloseButton onClick={onDismiss} className="-mt-1 -mr-1 shrink-0" />}
        </div>
        <div className="mt-4 flex gap-2">
          <Button tone={look.action} className="flex-1" onClick={onAction}>
            {text.action}
          </Button>
          <Button tone="ghost" onClick={onDismiss}>
            Dismiss
          </Button>
        </div>
        <CountdownBar className="mt-4 h-1 bg-zinc-900/60" fill={look.bar} elapsedMs={elapsedMs} />
      </div>
    </div>
  );
}

// Over the whole window, the HUD included, until it closes.
function LegendPrompt({ text, onAction, onDismiss, elapsedMs }: PromptView) {
  const titleId = useId();
  return (
    <div className="fixed inset-0 z-50 flex items-center justify-center overflow-hidden bg-black/60 backdrop-blur-sm">
      <div aria-hidden="true" className="absolute inset-0 bg-linear-to-br from-red-950/30 via-black to-red-950/30" />
      <div aria-hidden="true" className="absolute size-96 animate-pulse rounded-full bg-red-600/25 blur-3xl" />
      {/* The side margins sit on a wrapper: the column centres the card itself. */}
      <div className="relative w-full max-w-[704px] px-4">
        <div
          role="dialog"
          aria-labelledby={titleId}
          className={cn(
            "w-full rounded-3xl border-2 border-red-500/50 bg-red-950/80 p-10",
            "shadow-[0_0_100px_rgba(239,68,68,0.6)] backdrop-blur-xl",
            "transition duration-500 ease-out starting:scale-75 starting:opacity-0",
          )}
        >
          <h2 id={titleId} className="text-xl font-bold tracking-wide text-red-400 uppercase">
            {text.title}
          </h2>
          <p className="mt-4 text-lg leading-relaxed text-zinc-100">{text.message}</p>
          <div className="mt-8 flex gap-3">
            <Button tone="danger" size="lg" className="flex-1 font-bold tracking-wide" onClick={onAction}>
              {text.action}
            </Button>
            <Button tone="secondary" size="lg" onClick={onDismiss}>
              Dismiss
            </Button>
          </div>
          <CountdownBar
            className="mt-8 h-2 bg-red-950"
            fill="bg-red-500 shadow-[0_0_12px_rgba(239,68,68,0.8)]"
            elapsedMs={elapsedMs}
          />
        </div>
      </div>
    </div>
  );
}

/**
 * The prompt's remaining time: full at opening, empty at its tenth second. A
 * hidden bar's animation starts over when it is drawn again, so it starts as
 * far in as the prompt's time has run.
 */
function CountdownBar({ className, fill, elapsedMs }: { className: string; fill: string; elapsedMs: number }) {
  return (
    <div className={cn("w-full overflow-hidden rounded-full", className)}>
      <div
        data-testid="prompt-countdown"
        className={cn("h-full animate-shrink rounded-full", fill)}
        style={elapsedMs > 0 ? { animationDelay: `-${elapsedMs}ms` } : undefined}
      />
    </div>
  );
}
