// The running session for components deep in the tree: the App provides the
// value of useFocusSession once, and a panel reads only the part it needs.
import { createContext, useContext, type ReactNode } from "react";
import type { FocusSession } from "./useFocusSession";

const SessionContext = createContext<FocusSession | null>(null);

export function SessionProvider({ value, children }: { value: FocusSession; children: ReactNode }) {
  return <SessionContext.Provider value={value}>{children}</SessionContext.Provider>;
}

export function useSession<T>(select: (session: FocusSession) => T): T {
  const session = useContext(SessionContext);
  if (!session) throw new Error("useSession outside a SessionProvider");
  return select(session);
}
