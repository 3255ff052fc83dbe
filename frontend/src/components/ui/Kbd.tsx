// A key named in a hint line, drawn as a small key cap.
import type { ReactNode } from "react";

export function Kbd({ children }: { children: ReactNode }) {
  return (
    <kbd className="rounded border border-zinc-700 bg-zinc-800/80 px-1 py-px font-mono text-[10px] text-zinc-300">
      {children}
    </kbd>
  );
}
