// A button that stays pressed while its choice is the current one; the mode cards
// and the duration chips differ only in their looks.
import type { ReactNode } from "react";
import { cn } from "../../lib/cn";

export interface ChoiceButtonProps {
  isSelected: boolean;
  onClick: () => void;
  disabled?: boolean;
  className: string;
  selectedClass: string;
  idleClass: string;
  children: ReactNode;
}

export function ChoiceButton({
  isSelected,
  onClick,
  disabled = false,
  className,
  selectedClass,
  idleClass,
  children,
}: ChoiceButtonProps) {
  return (
    <button
      type="button"
      aria-pressed={isSelected}
      disabled={disabled}
      onClick={onClick}
      className={cn(
        "transition-all disabled:cursor-not-allowed disabled:opacity-50",
        className,
        isSelected ? selectedClass : idleClass,
      )}
    >
      {children}
    </button>
  );
}
