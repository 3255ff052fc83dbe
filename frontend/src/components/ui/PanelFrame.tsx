// The frame every panel below the HUD opens in: nothing while closed, and the
// common entrance each time it opens.
import type { ReactNode } from "react";
import { cn } from "../../lib/cn";

export interface PanelFrameProps {
  children?: ReactNode;
  isOpen: boolean;
  className?: string;
}

export function PanelFrame({ children, isOpen, className = "" }: PanelFrameProps) {
  if (!isOpen) return null;
  return <div className={cn("mt-3 animate-panel-enter", className)}>{children}</div>;
}
