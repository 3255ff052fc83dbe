// The list of a menu opened by useFloatingMenu, drawn in the page's body at the
// place the hook worked out.
import type { ReactNode } from "react";
import type { FloatingMenu } from "../../hooks/useFloatingMenu";
import { cn } from "../../lib/cn";
import { BodyPortal } from "./BodyPortal";

export interface FloatingMenuListProps {
  floating: FloatingMenu;
  className?: string;
  children: ReactNode;
}

export function FloatingMenuList({ floating, className, children }: FloatingMenuListProps) {
  if (!floating.isOpen) return null;
  return (
    <BodyPortal>
      <div ref={floating.menu} role="menu" style={floating.style} className={cn("fixed z-50 animate-menu-enter", className)}>
        {children}
      </div>
    </BodyPortal>
  );
}
