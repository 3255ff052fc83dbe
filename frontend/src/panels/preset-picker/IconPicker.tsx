// The grid of icons a preset can wear; the chosen one is marked pressed.
import { cn } from "../../lib/cn";
import { PRESET_ICONS } from "./presets";

export interface IconPickerProps {
  selectedIcon: string;
  onSelect: (icon: string) => void;
}

export function IconPicker({ selectedIcon, onSelect }: IconPickerProps) {
  return (
    <div className="flex flex-col gap-2">
      <span className="text-sm font-medium text-foreground">Icon</span>
      <div className="grid grid-cols-9 gap-1.5">
        {PRESET_ICONS.map((icon) => (
          <button
            key={icon}
            type="button"
            aria-label={`Select ${icon} icon`}
            aria-pressed={icon === selectedIcon}
            onClick={() => onSelect(icon)}
            className={cn(
              "flex size-10 items-center justify-center rounded-lg border text-xl transition-colors",
              icon === selectedIcon ? "border-cyan-400 bg-cyan-500/10" : "border-zinc-700/60 bg-zinc-800/40 hover:border-zinc-500",
            )}
          >
            {icon}
          </button>
        ))}
      </div>
    </div>
  );
}
