// What the card shows while the session is being configured: the mode's
// spinner, the status line, the progress and what is done so far.
import type { SessionMode } from "../../api/types";
import { cn } from "../../lib/cn";
import { CONFIGURING_CHECKLIST, MODE_LINES, WIZARD_MODE_LOOKS } from "./wizard";

export interface ConfiguringViewProps {
  mode: SessionMode;
  progress: number;
  status: string;
}

export function ConfiguringView({ mode, progress, status }: ConfiguringViewProps) {
  const look = WIZARD_MODE_LOOKS[mode];
  return (
    <div className="flex flex-col items-center gap-4 py-2">
      <div className="relative flex size-24 items-center justify-center">
        <div className={cn("absolute inset-0 animate-spin rounded-full border-4 border-zinc-800", look.ring)} />
        <div
          className={cn(
            "absolute inset-3 animate-spin rounded-full border-4 border-zinc-800 [animation-direction:reverse] [animation-duration:1.5s]",
            look.ring,
          )}
        />
        <span aria-hidden="true" className="text-3xl">
          {look.emoji}
        </span>
      </div>
      <div className="flex flex-col items-center gap-1 text-center">
        <p className={cn("text-base font-semibold", look.text)}>Preparing {mode} Mode</p>
        <p role="status" className="animate-pulse text-xs text-zinc-400">
          {status}
        </p>
      </div>
      <div className="flex w-full flex-col gap-1">
        <div className="h-2 w-full overflow-hidden rounded-full bg-zinc-800">
          <div className={cn("h-full transition-all duration-300", look.gradient)} style={{ width: `${progress}%` }} />
        </div>
        <p className="text-right text-[11px] text-zinc-500 tabular-nums">{progress}% complete</p>
      </div>
      <ul aria-label="Configuration steps" className="flex w-full flex-col gap-1.5">
        {CONFIGURING_CHECKLIST.map(({ label, at }) => {
          const done = progress >= at;
          return (
            <li key={label} className={cn("flex items-center gap-2 text-xs", done ? "text-zinc-200" : "text-zinc-500")}>
              <span className={cn("w-4 text-center", done ? "text-emerald-400" : "text-zinc-600")}>{done ? "✓" : "○"}</span>
              {label}
            </li>
          );
        })}
      </ul>
      <p className="rounded-lg border border-zinc-700/60 bg-zinc-900/60 px-3 py-2 text-center text-xs text-zinc-300">
        {MODE_LINES[mode]}
      </p>
    </div>
  );
}
