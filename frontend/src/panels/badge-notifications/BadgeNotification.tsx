// The card that announces one newly unlocked badge. It closes itself after its
// time; the queue that shows it decides what follows.
import { Share2 } from "lucide-react";
import { useState } from "react";
import type { BadgeDefinition } from "../../badges/definitions";
import { Button } from "../../components/ui/Button";
import { useAutoClose } from "../../hooks/useAutoClose";
import { usePanelWaiting } from "../../hooks/usePanelWaiting";
import { cn } from "../../lib/cn";
import { RARITY_GLOW_COLORS, RARITY_STYLES } from "./rarity";

export const BADGE_CARD_DURATION_MS = 15_000;

export interface BadgeNotificationProps {
  badge: BadgeDefinition;
  isOpen: boolean;
  onClose: () => void;
  onShare?: () => void;
  duration?: number;
}

export function BadgeNotification({ badge, isOpen, onClose, onShare, duration = BADGE_CARD_DURATION_MS }: BadgeNotificationProps) {
  // Its time starts when it is first in view (a card can come while something
  // else is); once started it runs on, whether the card waits or a share modal
  // opens beside it.
  const waiting = usePanelWaiting();
  const [seen, setSeen] = useState(!waiting);
  if (!waiting && !seen) setSeen(true);
  useAutoClose(isOpen && seen, duration, onClose);

  if (!isOpen) return null;
  const style = RARITY_STYLES[badge.rarity];
  const glow = RARITY_GLOW_COLORS[badge.rarity];
  return (
    <div className="mt-3">
      <div
        role="dialog"
        aria-labelledby="badge-notification-name"
        data-rarity={badge.rarity}
        className={cn(
          "w-[400px] max-w-full animate-panel-enter rounded-2xl border-2 bg-[#0a0f0d]/98 p-4",
          style.border,
        )}
        style={{
          boxShadow: `0 12px 40px rgba(0,0,0,0.7), 0 0 60px ${glow}, inset 0 1px 0 rgba(255,255,255,0.08)`,
        }}
      >
        <div className="flex items-center gap-4">
          <div
            aria-hidden="true"
            className={cn("flex size-14 shrink-0 items-center justify-center rounded-full border-2 text-3xl", style.border)}
            style={{
              background: `radial-gradient(circle at 30% 30%, ${glow}, transparent 70%)`,
              boxShadow: `0 0 25px ${glow}`,
            }}
          >
            {badge.icon}
          </div>
          <div className="min-w-0">
            <p className="text-[10px] font-semibold tracking-[0.2em] text-green-400 uppercase">Badge Unlocked</p>
            <h2 id="badge-notification-name" className="mt-0.5 truncate text-base font-bold text-zinc-100">
              {badge.name}
            </h2>
            <p className="mt-0.5 line-clamp-2 text-xs text-zinc-400 italic">"{badge.flavorText}"</p>
          </div>
        </div>
        <div className="mt-4 flex gap-2">
          {onShare && (
            <Button tone="secondary" size="sm" className="flex-1" onClick={onShare}>
              <Share2 aria-hidden="true" className="size-3.5" />
              Share
            </Button>
          )}
          <Button tone="ghost" size="sm" className="flex-1" onClick={onClose}>
            Dismiss
          </Button>
        </div>
      </div>
    </div>
  );
}
