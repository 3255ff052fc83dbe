// The share modal as the shell opens it: for the badge being shared, with the
// daily streak and the lifetime session count as its figures.
import { useEffect, useState } from "react";
import { backendApi } from "../../api/backendApi";
import type { BadgeDefinition } from "../../badges/definitions";
import { useSession } from "../../session/SessionContext";
import { BadgeShareModal } from "./BadgeShareModal";

export function BadgeShare({ badge, onClose }: { badge: BadgeDefinition | null; onClose: () => void }) {
  const streak = useSession((s) => s.badges.dailyStreak?.currentCount);
  const totalSessions = useTotalSessions(badge !== null);
  if (!badge) return null;
  return <BadgeShareModal badge={badge} isOpen stats={{ streak, totalSessions }} onClose={onClose} />;
}

// Read afresh each time the modal opens; absent until it arrives, and when it fails.
function useTotalSessions(isOpen: boolean): number | undefined {
  const [total, setTotal] = useState<number | undefined>(undefined);
  useEffect(() => {
    if (!isOpen) return;
    let live = true;
    backendApi.getStat("total_sessions").then(
      (value) => live && setTotal(value),
      (error) => console.warn("[Share] Failed to read total_sessions:", error),
    );
    return () => {
      live = false;
      setTotal(undefined);
    };
  }, [isOpen]);
  return total;
}
