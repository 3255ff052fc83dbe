// Shares one unlocked badge: to X, to LinkedIn or by copying its text. Sharing
// leaves the modal open, so one badge can be shared several times.
import { Check, Copy } from "lucide-react";
import { useEffect, useRef, useState, type CSSProperties, type ReactNode } from "react";
import type { BadgeDefinition, BadgeRarity } from "../../badges/definitions";
import { CloseButton } from "../../components/ui/CloseButton";
import { cn } from "../../lib/cn";
import { RARITY_GLOW_COLORS, RARITY_STYLES } from "../badge-notifications/rarity";
import type { ShareStats } from "./shareText";
import { useShare } from "./useShare";

export interface BadgeShareModalProps {
  badge: BadgeDefinition;
  isOpen: boolean;
  stats: ShareStats;
  onClose: () => void;
}

// The rarity's border colour at full opacity, for the badge row's outline.
const RARITY_OUTLINE: Record<BadgeRarity, string> = {
  common: "border-gray-500",
  uncommon: "border-green-500",
  rare: "border-blue-500",
  epic: "border-purple-500",
  legendary: "border-amber-500",
  shame: "border-red-500",
};

const COPIED_MS = 2000;

export function BadgeShareModal({ badge, isOpen, stats, onClose }: BadgeShareModalProps) {
  const share = useShare();
  const [copied, setCopied] = useState(false);
  const resetTimer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  useEffect(() => () => clearTimeout(resetTimer.current), []);

  if (!isOpen) return null;
  const request = { badge, stats };
  const glow = RARITY_GLOW_COLORS[badge.rarity];

  const toTwitter = async () => {
    await share.shareToTwitter(request);
    await share.recordShare();
  };
  const toLinkedIn = async () => {
    await share.shareToLinkedIn(request);
    await share.recordShare();
  };
  // A failed copy shows nothing and counts nothing.
  const copy = async () => {
    if (!(await share.shareToClipboard(request))) return;
    setCopied(true);
    await share.recordShare();
    clearTimeout(resetTimer.current);
    resetTimer.current = setTimeout(() => setCopied(false), COPIED_MS);
  };

  return (
    <div className="mt-3 px-2.5">
      <div
        role="dialog"
        aria-labelledby="badge-share-title"
        className="relative w-[440px] max-w-full animate-panel-enter rounded-2xl border border-white/10 bg-[#0a0f0d]/98 p-5"
        style={{ boxShadow: `0 8px 40px rgba(0,0,0,0.6), 0 0 40px ${glow}, inset 0 1px 0 rgba(255,255,255,0.05)` }}
      >
        <CloseButton onClick={onClose} className="absolute top-3 right-3" />
        <h2 id="badge-share-title" className="text-lg font-bold text-zinc-100">
          Share Your Achievement
        </h2>
        <p className="text-sm text-zinc-400">Let the world know about your focus journey</p>

        <BadgeRow badge={badge} stats={stats} glow={glow} />

        <div className="mt-4 grid grid-cols-2 gap-2">
          <ShareButton onClick={() => void toTwitter()} label="X">
            <XLogo />
          </ShareButton>
          <ShareButton onClick={() => void toLinkedIn()} label="LinkedIn">
            <LinkedInLogo />
          </ShareButton>
        </div>
        <ShareButton onClick={() => void copy()} label={copied ? "Copied!" : "Copy Text"} className="mt-2 w-full">
          {copied ? (
            <Check className="size-4 text-green-400" aria-hidden="true" />
          ) : (
            <Copy className="size-4" aria-hidden="true" />
          )}
        </ShareButton>

        <div className="mt-4 rounded-xl border border-white/10 bg-black/30 p-3">
          <div className="mb-1 text-xs font-medium tracking-wider text-zinc-500 uppercase">Preview</div>
          <p data-testid="share-preview" className="line-clamp-4 text-xs whitespace-pre-line text-zinc-300">
            {share.buildShareText(request)}
          </p>
        </div>

        <button
          type="button"
          onClick={onClose}
          className="mt-3 w-full text-center text-sm text-zinc-500 transition-colors hover:text-zinc-300"
        >
          Maybe Later
        </button>
      </div>
    </div>
  );
}

function BadgeRow({ badge, stats, glow }: { badge: BadgeDefinition; stats: ShareStats; glow: string }) {
  const rarity = RARITY_STYLES[badge.rarity];
  const medallion: CSSProperties = {
    background: `radial-gradient(circle at 30% 30%, ${glow}, transparent 70%)`,
    boxShadow: `0 0 20px ${glow}`,
  };
  return (
    <div
      className={cn("mt-4 flex items-center gap-4 rounded-xl border p-3", RARITY_OUTLINE[badge.rarity])}
      style={{ background: `linear-gradient(135deg, ${glow} 0%, transparent 50%)` }}
    >
      <div
        className={cn("flex size-16 shrink-0 items-center justify-center rounded-full border-2 text-3xl", rarity.border)}
        style={medallion}
      >
        {badge.icon}
      </div>
      <div className="min-w-0 flex-1">
        <div className="truncate font-bold text-zinc-100">{badge.name}</div>
        <p className="line-clamp-2 text-sm text-zinc-400 italic">"{badge.flavorText}"</p>
        <StatChips stats={stats} />
      </div>
    </div>
  );
}

// The modal shows a streak of 1, which the post itself leaves out.
function StatChips({ stats }: { stats: ShareStats }) {
  const chip = "rounded-full px-2 py-0.5 text-xs font-medium";
  const { streak = 0, totalSessions = 0, totalHours = 0 } = stats;
  if (streak <= 0 && totalSessions <= 0 && totalHours <= 0) return null;
  return (
    <div className="mt-1.5 flex flex-wrap gap-1.5">
      {streak > 0 && <span className={cn(chip, "bg-amber-500/15 text-amber-400")}>🔥 {streak}</span>}
      {totalSessions > 0 && <span className={cn(chip, "bg-green-500/15 text-green-400")}>{totalSessions} sessions</span>}
      {totalHours > 0 && <span className={cn(chip, "bg-purple-500/15 text-purple-400")}>{totalHours}h focus</span>}
    </div>
  );
}

function ShareButton({
  onClick,
  label,
  className,
  children,
}: {
  onClick: () => void;
  label: string;
  className?: string;
  children: ReactNode;
}) {
  return (
    <button
      type="button"
      onClick={onClick}
      className={cn(
        "flex items-center justify-center gap-2 rounded-xl border border-white/10 bg-white/5 px-4 py-2.5 text-sm font-medium text-zinc-100 transition-colors hover:bg-white/10",
        className,
      )}
    >
      {children}
      {label}
    </button>
  );
}

function XLogo() {
  return (
    <svg viewBox="0 0 24 24" className="size-4" aria-hidden="true" fill="none" stroke="#1DA1F2" strokeWidth="2.5" strokeLinecap="round">
      <path d="M4 4l16 16M20 4L4 20" />
    </svg>
  );
}

function LinkedInLogo() {
  return (
    <svg viewBox="0 0 24 24" className="size-4" aria-hidden="true">
      <rect width="24" height="24" rx="4" fill="#0A66C2" />
      <path d="M6 10h2.5v8H6zM7.25 5.5a1.4 1.4 0 110 2.8 1.4 1.4 0 010-2.8zM10.5 10h2.4v1.1c.4-.7 1.3-1.3 2.6-1.3 2.4 0 2.9 1.5 2.9 3.5V18h-2.5v-4.2c0-1-.1-2.1-1.4-2.1-1.4 0-1.6 1-1.6 2.1V18h-2.4z" fill="#fff" />
    </svg>
  );
}
