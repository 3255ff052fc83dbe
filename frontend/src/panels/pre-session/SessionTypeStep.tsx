// Step 1: what kind of session this is; the parking-lot kind only when
// something is parked.
import { ChoiceButton } from "../../components/mode/ChoiceButton";
import { offeredSessionTypes, type SessionType } from "./wizard";

export interface SessionTypeStepProps {
  hasItems: boolean;
  sessionType: SessionType;
  onSelect: (type: SessionType) => void;
}

export function SessionTypeStep({ hasItems, sessionType, onSelect }: SessionTypeStepProps) {
  return (
    <div className="flex flex-col gap-2">
      {offeredSessionTypes(hasItems).map((type) => (
        <ChoiceButton
          key={type.value}
          isSelected={sessionType === type.value}
          onClick={() => onSelect(type.value)}
          className="flex flex-col gap-0.5 rounded-xl border-2 px-4 py-3 text-left"
          selectedClass="border-emerald-500 bg-emerald-500/10"
          idleClass="border-zinc-700/60 bg-zinc-800/40 hover:border-zinc-500 hover:bg-zinc-800/70"
        >
          <span className="text-sm font-semibold text-foreground">{type.title}</span>
          <span className="text-xs text-muted-foreground">{type.description}</span>
        </ChoiceButton>
      ))}
    </div>
  );
}
