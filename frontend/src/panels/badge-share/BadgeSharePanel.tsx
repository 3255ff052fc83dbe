// The share modal as the shell opens it: for the badge being shared, with the
// daily streak and the lifetime session count as its figures.
import { useEffect, useState } from "react";
import { backendApi } from "../../api/backendApi";
import type { BadgeDefinition } from "../../badges/definitions";
import { useSession } from "../../session/SessionContext";
import { BadgeShareModal } from "./BadgeShareModal";

export function BadgeShare({ badge, onClose }: { badge: BadgeDefinition | null; onClose: () => void }) {
  return badge ? <OpenBadgeShare badge={badge} onClose={onClose} /> : null;
}

// Mounted only while a badge is being shared, so the session count is read
// afresh each time the modal opens.
function OpenBadgeShare({ badge, onClose }: { badge: BadgeDefinition; onClose: () => void }) {
  const streak = useSession((s) => s.badges.dailyStreak?.currentCount);
  const totalSessions = useTotalSessions();
  return <BadgeShareModal badge={badge} isOpen stats={{ streak, totalSessions }} onClose={onClose} />;
}

// Absent until it arrives, and when the read fails.
function useTotalSessions(): number | undefined {
  const [total, setTotal] = useState<number | undefined>(undefined);
  useEffect(() => {
    let live = true;
    backendApi.getStat("total_sessions").then(
      (value) => live && setTotal(value),
      (error) => console.warn("[Share] Failed to read total_sessions:", error),
    );
    return () => {
      live = false;
    };
  }, []);
  return total;
}
