// Marks the moment a session reaches flow, when five minutes are added to it.
// Only the title and the colours follow the mode; the App closes it after a
// few seconds if the user has not.
import type { SessionMode } from "../../api/types";
import { CloseButton } from "../../components/ui/CloseButton";
import { cn } from "../../lib/cn";

export interface FlowCelebrationProps {
  isOpen: boolean;
  mode: SessionMode;
  onDismiss: () => void;
}

interface CelebrationLook {
  title: string;
  card: string;
  titleColor: string;
  circle: string;
}

// Literal strings so Tailwind finds every class. The circle's colours carry its
// 60 % themselves, since the pulse animates its opacity.
export const CELEBRATION_LOOKS: Record<SessionMode, CelebrationLook> = {
  Zen: {
    title: "Beautiful Work",
    card: "border-emerald-500/50 shadow-[0_0_60px_rgba(16,185,129,0.4)]",
    titleColor: "text-emerald-400",
    circle: "bg-emerald-500/60",
  },
  Flow: {
    title: "Flow State Achieved",
    card: "border-cyan-500/50 shadow-[0_0_60px_rgba(6,182,212,0.5)]",
    titleColor: "text-cyan-400",
    circle: "bg-cyan-500/60",
  },
  Legend: {
    title: "PEAK PERFORMANCE",
    card: "border-amber-500/50 shadow-[0_0_60px_rgba(251,191,36,0.4)]",
    titleColor: "text-amber-400",
    circle: "bg-linear-to-br from-amber-500/60 to-red-500/60",
  },
};

export function FlowCelebration({ isOpen, mode, onDismiss }: FlowCelebrationProps) {
  if (!isOpen) return null;
  const look = CELEBRATION_LOOKS[mode] ?? CELEBRATION_LOOKS.Flow;
  return (
    <div className="mt-3 mb-4 px-5">
      <div
        role="dialog"
        aria-labelledby="flow-celebration-title"
        className={cn(
          "relative w-[500px] max-w-full rounded-3xl border-2 bg-[#0a0f0d]/55 p-8 text-center",
          "animate-panel-enter",
          look.card,
        )}
      >
        <CloseButton onClick={onDismiss} className="absolute top-3 right-3" />
        <div
          aria-hidden="true"
          className={cn("mx-auto size-20 animate-[pulse_1.5s_ease-in-out_infinite] rounded-full", look.circle)}
        />
        <h2
          id="flow-celebration-title"
          className={cn("mt-4 text-xl font-thin tracking-[0.2em]", look.titleColor)}
        >
          {look.title}
        </h2>
        <p className="mt-3 text-sm text-balance text-zinc-300">You've been in sustained focus for a while now.</p>
        <p className="mt-1 text-sm text-balance text-zinc-300">We're extending your session by 5 minutes to honor this flow state.</p>
        <p className="mt-4 text-xs tracking-wide text-zinc-400">
          <span aria-hidden="true">⏱️</span> +5 minutes added
        </p>
      </div>
    </div>
  );
}
