// The configuration about to be kept, one labelled row each for the mode, the
// length and the two allowed lists.
import type { ReactNode } from "react";
import type { SessionMode } from "../../api/types";
import { MODE_DISPLAY } from "../../components/mode/modes";
import { cn } from "../../lib/cn";
import { listText } from "./savePrompt";

export interface ConfigSummaryProps {
  mode: SessionMode;
  durationMinutes: number;
  whitelistedApps: readonly string[];
  whitelistedDomains: readonly string[];
  className?: string;
}

export function ConfigSummary({ mode, durationMinutes, whitelistedApps, whitelistedDomains, className }: ConfigSummaryProps) {
  const display = MODE_DISPLAY[mode];
  const rows: [string, ReactNode][] = [
    [
      "Mode:",
      <span className={cn("rounded px-1.5 py-px text-xs font-medium", display.color, display.bgColor)}>{display.title}</span>,
    ],
    ["Duration:", `${durationMinutes} min`],
    ["Apps:", listText(whitelistedApps)],
    ["Sites:", listText(whitelistedDomains)],
  ];
  return (
    <dl className={cn("grid grid-cols-[4.5rem_1fr] items-baseline gap-x-3 gap-y-1.5 text-sm", className)}>
      {rows.map(([label, value]) => (
        <div key={label} className="contents">
          <dt className="text-zinc-400">{label}</dt>
          <dd className="min-w-0 break-words text-zinc-100">{value}</dd>
        </div>
      ))}
    </dl>
  );
}
