// The three mode cards in their fixed order; the chosen one takes its mode's colours.
import type { SessionMode } from "../../api/types";
import { cn } from "../../lib/cn";
import { ChoiceButton } from "./ChoiceButton";
import { MODE_DISPLAY, SESSION_MODES } from "./modes";

export interface ModeSelectorProps {
  selectedMode: SessionMode | null;
  onSelect: (mode: SessionMode) => void;
  disabled?: boolean;
}

export function ModeSelector({ selectedMode, onSelect, disabled = false }: ModeSelectorProps) {
  return (
    <section className="flex flex-col gap-2">
      <h3 className="text-sm font-medium text-foreground">Choose Your Mode</h3>
      <div className="grid grid-cols-3 gap-2">
        {SESSION_MODES.map((mode) => (
          <ModeCard
            key={mode}
            mode={mode}
            isSelected={selectedMode === mode}
            onClick={() => onSelect(mode)}
            disabled={disabled}
          />
        ))}
      </div>
    </section>
  );
}

export interface ModeCardProps {
  mode: SessionMode;
  isSelected: boolean;
  onClick: () => void;
  disabled?: boolean;
}

export function ModeCard({ mode, isSelected, onClick, disabled = false }: ModeCardProps) {
  const look = MODE_DISPLAY[mode];
  return (
    <ChoiceButton
      isSelected={isSelected}
      onClick={onClick}
      disabled={disabled}
      className="relative flex flex-col items-center gap-0.5 rounded-xl border-2 px-1.5 py-2.5 text-center"
      selectedClass={cn(look.borderColor, look.bgColor)}
      idleClass="border-zinc-700/60 bg-zinc-800/40 enabled:hover:border-zinc-500 enabled:hover:bg-zinc-800/70"
    >
      {isSelected && (
        <span
          aria-hidden="true"
          className="absolute -top-1.5 -right-1.5 flex size-5 items-center justify-center rounded-full bg-emerald-500 text-[11px] font-bold text-zinc-950"
        >
          ✓
        </span>
      )}
      <span aria-hidden="true" className="text-3xl leading-none">
        {look.icon}
      </span>
      <span className={cn("mt-1 text-sm font-semibold", isSelected ? look.color : "text-zinc-200")}>{look.title}</span>
      <span className="text-[11px] leading-tight text-zinc-300">{look.primaryBenefit}</span>
      <span className="text-[11px] leading-tight text-zinc-400">{look.keyCharacteristic}</span>
    </ChoiceButton>
  );
}
