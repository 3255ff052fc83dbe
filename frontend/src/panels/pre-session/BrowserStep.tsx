// Step 4: the browser the session allows and the domains allowed in it.
import type { InstalledApp } from "../../api/types";
import { ChoiceButton } from "../../components/mode/ChoiceButton";
import { cn } from "../../lib/cn";
import { canAddDomain, domainExample, domainPlaceholder, isBlank, NO_BROWSER } from "./wizard";

export interface BrowserStepProps {
  browsers: readonly InstalledApp[];
  browser: string;
  onBrowser: (name: string) => void;
  domainEntries: readonly string[];
  onDomainEntry: (index: number, text: string) => void;
  onAddDomain: () => void;
}

export function BrowserStep({ browsers, browser, onBrowser, domainEntries, onDomainEntry, onAddDomain }: BrowserStepProps) {
  const choice = (key: string, name: string, label: string) => (
    <ChoiceButton
      key={key}
      isSelected={browser === name}
      onClick={() => onBrowser(name)}
      className="h-8 rounded-lg border px-3 text-xs font-medium"
      selectedClass="border-emerald-500 bg-emerald-500/15 text-emerald-200"
      idleClass="border-zinc-700/60 bg-zinc-800/40 text-zinc-300 hover:border-zinc-500"
    >
      {label}
    </ChoiceButton>
  );
  return (
    <div className="flex flex-col gap-4">
      <section className="flex flex-col gap-1.5">
        <h4 className="text-xs font-medium tracking-wide text-zinc-300">Browser</h4>
        {browsers.length === 0 ? (
          <p className="text-xs text-zinc-500">Loading browsers...</p>
        ) : (
          <div className="flex flex-wrap gap-1.5">
            {browsers.map((found) => choice(found.path, found.name, `🌐 ${found.name}`))}
            {choice(NO_BROWSER, NO_BROWSER, NO_BROWSER)}
          </div>
        )}
      </section>
      {browser !== NO_BROWSER && <DomainEntries entries={domainEntries} onEntry={onDomainEntry} onAdd={onAddDomain} />}
    </div>
  );
}

interface DomainEntriesProps {
  entries: readonly string[];
  onEntry: (index: number, text: string) => void;
  onAdd: () => void;
}

function DomainEntries({ entries, onEntry, onAdd }: DomainEntriesProps) {
  const example = domainExample(entries);
  return (
    <section className="flex flex-col gap-1.5">
      <h4 className="text-xs font-medium tracking-wide text-zinc-300">Allowed Domains</h4>
      <p className="text-[11px] text-zinc-500">Enter domains — we'll match any URL containing them</p>
      {entries.map((entry, index) => (
        <div key={index} className="relative">
          <input
            type="text"
            aria-label={`Domain ${index + 1}`}
            value={entry}
            onChange={(event) => onEntry(index, event.target.value)}
            placeholder={domainPlaceholder(index)}
            className={cn(
              "h-9 w-full rounded-lg border border-zinc-700/60 bg-zinc-900/80 pl-3 text-sm text-foreground placeholder:text-zinc-600 focus:border-emerald-500/60 focus:outline-none",
              isBlank(entry) ? "pr-3" : "pr-28",
            )}
          />
          {!isBlank(entry) && (
            <span className="pointer-events-none absolute top-1/2 right-3 -translate-y-1/2 text-[11px] text-emerald-400">
              ✓ matches /...
            </span>
          )}
        </div>
      ))}
      {canAddDomain(entries) && (
        <button type="button" onClick={onAdd} className="self-start text-xs text-emerald-400 hover:text-emerald-300">
          <span aria-hidden="true">+</span> Add another domain
        </button>
      )}
      {example && (
        <div role="note" aria-label="Domain example" className="mt-1 flex flex-col gap-0.5 rounded-lg border border-zinc-700/60 bg-zinc-900/60 px-3 py-2 text-[11px]">
          <p className="text-zinc-400">{example.title}</p>
          {example.lines.map((line) => (
            <p key={line.address} className={cn("break-all font-mono", line.allowed ? "text-emerald-400" : "text-red-400")}>
              {line.allowed ? "✓" : "✗"} {line.address}
            </p>
          ))}
        </div>
      )}
    </section>
  );
}
