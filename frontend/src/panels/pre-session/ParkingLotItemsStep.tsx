// Step 2 of a parking-lot session: which parked items this session is for.
import { ChoiceButton } from "../../components/mode/ChoiceButton";
import type { CachedParkingLotItem } from "../parking-lot/parkingLot";

export interface ParkingLotItemsStepProps {
  items: readonly CachedParkingLotItem[];
  selected: readonly string[];
  onToggle: (text: string) => void;
}

export function ParkingLotItemsStep({ items, selected, onToggle }: ParkingLotItemsStepProps) {
  return (
    <div className="flex flex-col gap-1.5">
      {items.map((item) => {
        const isSelected = selected.includes(item.text);
        return (
          <ChoiceButton
            key={item.id}
            isSelected={isSelected}
            onClick={() => onToggle(item.text)}
            className="flex items-center gap-2.5 rounded-xl border px-3 py-2.5 text-left text-sm"
            selectedClass="border-emerald-500 bg-emerald-500/10 text-foreground"
            idleClass="border-zinc-700/60 bg-zinc-800/40 text-zinc-300 hover:border-zinc-500"
          >
            <span
              aria-hidden="true"
              className={
                isSelected
                  ? "flex size-4 shrink-0 items-center justify-center rounded bg-emerald-500 text-[10px] font-bold text-zinc-950"
                  : "size-4 shrink-0 rounded border border-zinc-600"
              }
            >
              {isSelected ? "✓" : ""}
            </span>
            <span className="min-w-0 break-words">{item.text}</span>
          </ChoiceButton>
        );
      })}
    </div>
  );
}
