// The first step of setting up a session: Quick Start, a preset, or the wizard.
import { useMemo } from "react";
import { CardHeader } from "../../components/ui/CardHeader";
import { Kbd } from "../../components/ui/Kbd";
import { PanelFrame } from "../../components/ui/PanelFrame";
import { useWindowKeyDown } from "../../hooks/usePanelWaiting";
import { ENTRY_CHOICES, choiceForKey, type EntryChoice } from "./entryPoint";
import { EntryOption } from "./EntryOption";

export interface EntryPointPanelProps {
  onSelectQuickStart: () => void;
  onSelectPreset: () => void;
  onSelectCreateNew: () => void;
  onClose: () => void;
  isOpen?: boolean;
}

export function EntryPointPanel({ isOpen = true, ...handlers }: EntryPointPanelProps) {
  return (
    <PanelFrame isOpen={isOpen}>
      <EntryPointCard {...handlers} />
    </PanelFrame>
  );
}

function EntryPointCard({ onSelectQuickStart, onSelectPreset, onSelectCreateNew, onClose }: EntryPointPanelProps) {
  const select = useMemo<Record<EntryChoice, () => void>>(
    () => ({ quickStart: onSelectQuickStart, preset: onSelectPreset, createNew: onSelectCreateNew }),
    [onSelectQuickStart, onSelectPreset, onSelectCreateNew],
  );

  useWindowKeyDown((event) => {
    const choice = choiceForKey(event.key);
    if (choice) select[choice]();
    else if (event.key === "Escape") onClose();
  });

  return (
    <div className="flex max-h-[calc(100vh-92px)] w-[380px] flex-col overflow-hidden rounded-3xl border border-emerald-500/40 bg-background/90 shadow-2xl">
      <CardHeader
        label="START SESSION"
        labelClass="text-emerald-400"
        title="Choose your path"
        closeLabel="Close"
        onClose={onClose}
        barClass="w-full bg-emerald-500"
      />

      <div className="flex max-h-[480px] min-h-0 flex-col gap-3 overflow-y-auto px-5 py-4">
        <div className="mb-1">
          <h3 className="text-sm font-medium text-foreground">How do you want to start?</h3>
          <p className="text-xs text-muted-foreground">Choose the option that fits your needs</p>
        </div>
        {ENTRY_CHOICES.map((row) => (
          <EntryOption
            key={row.choice}
            icon={row.icon}
            title={row.title}
            description={row.description}
            shortcutKey={row.shortcutKey}
            onClick={select[row.choice]}
          />
        ))}
      </div>

      <p className="shrink-0 border-t border-zinc-800/60 px-5 py-3 text-center text-[11px] text-zinc-500">
        Press <Kbd>1</Kbd>, <Kbd>2</Kbd>, or <Kbd>3</Kbd> to quick select
      </p>
    </div>
  );
}
