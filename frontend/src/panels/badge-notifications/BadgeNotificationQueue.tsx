// Shows the badges of one finished session one card at a time, in the order
// they came. The list is read once, when the queue mounts: a badge added later
// is not announced, and the App empties its list when the queue is done.
import { useEffect, useState } from "react";
import type { BadgeDefinition } from "../../badges/definitions";
import { BadgeNotification } from "./BadgeNotification";

export interface BadgeNotificationQueueProps {
  badges: BadgeDefinition[];
  onShare: (badge: BadgeDefinition) => void;
  onAllClosed: () => void;
}

export function BadgeNotificationQueue({ badges, onShare, onAllClosed }: BadgeNotificationQueueProps) {
  const [waiting] = useState(() => [...badges]);
  const [index, setIndex] = useState(0);
  const shown = index < waiting.length ? waiting[index] : null;
  const done = shown === null && badges.length > 0;

  useEffect(() => {
    if (done) onAllClosed();
  }, [done, onAllClosed]);

  if (!shown) return null;
  return (
    <BadgeNotification
      // Each card counts its own time from when it shows.
      key={index}
      badge={shown}
      isOpen
      // A late second close of the same card (its time and a click together) moves on once.
      onClose={() => setIndex((current) => (current === index ? index + 1 : current))}
      onShare={() => onShare(shown)}
    />
  );
}
