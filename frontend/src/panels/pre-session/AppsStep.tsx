// Step 3: the applications the session allows, picked from the scan by search.
import { ChevronDown } from "lucide-react";
import type { InstalledApp } from "../../api/types";
import { cn } from "../../lib/cn";
import { appResults, categoryIcon, chipIcon } from "./wizard";

export interface AppsStepProps {
  installedApps: readonly InstalledApp[];
  chosenApps: readonly string[];
  search: string;
  listOpen: boolean;
  onSearch: (text: string) => void;
  onListOpen: (open: boolean) => void;
  onPick: (name: string) => void;
  onRemove: (name: string) => void;
}

export function AppsStep(props: AppsStepProps) {
  const { installedApps, chosenApps, search, listOpen, onSearch, onListOpen, onPick, onRemove } = props;
  const results = appResults(installedApps, search);
  return (
    <div className="flex flex-col gap-3">
      <div className="relative">
        <span
          aria-hidden="true"
          className="pointer-events-none absolute top-1/2 left-3 size-2 -translate-y-1/2 animate-pulse rounded-full bg-emerald-400"
        />
        <input
          type="text"
          aria-label="Search installed apps"
          value={search}
          onChange={(event) => onSearch(event.target.value)}
          onFocus={() => onListOpen(true)}
          placeholder="Search installed apps..."
          className="h-10 w-full rounded-xl border border-zinc-700/60 bg-zinc-900/80 pr-9 pl-8 text-sm text-foreground placeholder:text-zinc-500 focus:border-emerald-500/60 focus:outline-none"
        />
        <ChevronDown
          aria-hidden="true"
          className="pointer-events-none absolute top-1/2 right-3 size-4 -translate-y-1/2 text-zinc-500"
        />
      </div>
      {listOpen && results.length > 0 && (
        <ul aria-label="Installed apps" className="flex flex-col overflow-hidden rounded-xl border border-zinc-700/60 bg-zinc-900/80">
          {results.map((app) => {
            const chosen = chosenApps.includes(app.name);
            return (
              <li key={app.path}>
                <button
                  type="button"
                  aria-pressed={chosen}
                  onClick={() => onPick(app.name)}
                  className={cn(
                    "flex w-full items-center gap-2.5 px-3 py-1 text-left transition-colors hover:bg-zinc-800/80",
                    chosen && "bg-emerald-500/10",
                  )}
                >
                  <span aria-hidden="true" className="w-5 shrink-0 text-center text-sm text-zinc-400">
                    {categoryIcon(app.category)}
                  </span>
                  <span className="flex min-w-0 flex-1 flex-col">
                    <span className="truncate text-sm text-foreground">{app.name}</span>
                    {app.category && <span className="text-[11px] text-zinc-500">{app.category}</span>}
                  </span>
                  {chosen && <span className="text-sm text-emerald-400">✓</span>}
                </button>
              </li>
            );
          })}
        </ul>
      )}
      {listOpen && (
        <button
          type="button"
          onClick={() => onListOpen(false)}
          className="self-end text-xs text-zinc-400 underline-offset-2 hover:text-zinc-200 hover:underline"
        >
          Close list
        </button>
      )}
      {chosenApps.length > 0 && (
        <ul aria-label="Chosen apps" className="flex flex-wrap gap-1.5">
          {chosenApps.map((name) => (
            <li
              key={name}
              className="flex items-center gap-1.5 rounded-full border border-emerald-500/40 bg-emerald-500/10 py-0.5 pr-1 pl-2.5 text-xs text-emerald-200"
            >
              <span aria-hidden="true">{chipIcon(installedApps, name)}</span>
              <span>{name}</span>
              <button
                type="button"
                aria-label={`Remove ${name}`}
                onClick={() => onRemove(name)}
                className="flex size-4 items-center justify-center rounded-full text-emerald-300 hover:bg-emerald-500/20"
              >
                ×
              </button>
            </li>
          ))}
        </ul>
      )}
      <p className="text-[11px] text-zinc-500">{installedApps.length} apps found on your system</p>
    </div>
  );
}
