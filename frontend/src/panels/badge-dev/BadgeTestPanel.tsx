// The developer badge panel: every badge by category, with buttons to show its
// card and to try its share texts against made-up figures. Its tab and figures
// outlive its closing, so it stays mounted and renders nothing while closed.
import { useState } from "react";
import { BADGE_DEFINITIONS, getBadgesByCategory, type BadgeCategory, type BadgeDefinition } from "../../badges/definitions";
import { cn } from "../../lib/cn";
import { RARITY_STYLES } from "../badge-notifications/rarity";
import { useShare } from "../badge-share/useShare";
import {
  BADGE_TEST_CATEGORIES,
  INITIAL_TEST_STATS,
  footerText,
  parseTestFigure,
  previewAlertText,
  type TestStats,
} from "./badgeDev";

export interface BadgeTestPanelProps {
  isOpen: boolean;
  onClose(): void;
  onTriggerBadge(badge: BadgeDefinition): void;
}

const FIGURES: readonly [keyof TestStats, string][] = [
  ["streak", "🔥 Streak:"],
  ["totalSessions", "📊 Sessions:"],
  ["totalHours", "⏱️ Hours:"],
];

const ACTION = "h-7 min-w-7 rounded-md px-1.5 text-xs text-zinc-200 bg-zinc-800 hover:bg-zinc-700 border border-zinc-700";

export function BadgeTestPanel({ isOpen, onClose, onTriggerBadge }: BadgeTestPanelProps) {
  const [category, setCategory] = useState<BadgeCategory>("milestone");
  const [stats, setStats] = useState<TestStats>(INITIAL_TEST_STATS);
  // The panel's shares are trials: none of them is counted.
  const { shareToTwitter, shareToLinkedIn, shareToClipboard, buildShareText } = useShare();

  if (!isOpen) return null;
  const badges = getBadgesByCategory(category);

  const twitter = (badge: BadgeDefinition) => {
    console.log("[Test] Sharing to Twitter:", badge.name);
    void shareToTwitter({ badge, stats });
  };
  const linkedIn = (badge: BadgeDefinition) => {
    console.log("[Test] Sharing to LinkedIn:", badge.name);
    void shareToLinkedIn({ badge, stats });
  };
  const copy = async (badge: BadgeDefinition) => {
    if (await shareToClipboard({ badge, stats })) console.log("[Test] Copied to clipboard!");
  };
  const preview = (badge: BadgeDefinition) => {
    const platform = "twitter";
    const text = buildShareText({ badge, stats });
    console.log(`[Test] ${platform} text:`, text);
    window.alert(previewAlertText(platform, text));
  };

  return (
    <div
      data-testid="badge-test-panel"
      className="fixed inset-0 z-50 flex items-center justify-center bg-black/80 backdrop-blur-sm"
    >
      <div className="flex max-h-[80vh] w-[600px] flex-col overflow-hidden rounded-2xl border-2 border-red-500/60 bg-zinc-950 text-zinc-100 shadow-2xl shadow-red-500/20">
        <header className="flex items-center justify-between border-b border-red-500/40 bg-red-500/10 px-4 py-3">
          <div>
            <h2 className="text-lg font-bold text-red-400">🧪 Badge Test Panel</h2>
            <p className="text-xs text-red-300/80">DEV ONLY - Remove before production!</p>
          </div>
          <button type="button" onClick={onClose} className="rounded-lg bg-red-500/20 px-3 py-1.5 text-sm text-red-200 hover:bg-red-500/30">
            Close
          </button>
        </header>

        <div className="border-b border-zinc-800 px-4 py-2">
          <p className="mb-1.5 text-xs text-zinc-400">Test Stats (used in share text):</p>
          <div className="flex gap-4">
            {FIGURES.map(([key, label]) => (
              <label key={key} className="flex items-center gap-1.5 text-xs text-zinc-300">
                {label}
                <input
                  type="number"
                  value={stats[key]}
                  onChange={(event) => setStats({ ...stats, [key]: parseTestFigure(event.target.value) })}
                  className="w-16 rounded-md border border-zinc-700 bg-zinc-900 px-1.5 py-0.5 text-zinc-100"
                />
              </label>
            ))}
          </div>
        </div>

        <nav className="flex flex-wrap gap-1 border-b border-zinc-800 px-4 py-2">
          {BADGE_TEST_CATEGORIES.map((name) => (
            <button
              key={name}
              type="button"
              aria-pressed={name === category}
              onClick={() => setCategory(name)}
              className={cn(
                "rounded-md px-2 py-1 text-xs capitalize",
                name === category ? "bg-green-500 text-zinc-950 font-semibold" : "bg-zinc-800 text-zinc-300 hover:bg-zinc-700",
              )}
            >
              {name}
            </button>
          ))}
        </nav>

        <ul className="min-h-0 flex-1 space-y-1.5 overflow-y-auto px-4 py-2">
          {badges.map((badge) => {
            const rarity = RARITY_STYLES[badge.rarity];
            return (
              <li key={badge.id} data-badge={badge.id} className={cn("flex items-center gap-2 rounded-lg border px-2 py-1.5", rarity.bg, rarity.border)}>
                <span className="text-xl">{badge.icon}</span>
                <div className="min-w-0 flex-1">
                  <div className="flex items-center gap-1.5">
                    <span className="truncate text-sm font-semibold">{badge.name}</span>
                    <span className={cn("rounded px-1 text-[10px] uppercase", rarity.bg, rarity.text)}>{badge.rarity}</span>
                  </div>
                  <p className="truncate text-xs text-zinc-400">{badge.description}</p>
                </div>
                <div className="flex shrink-0 gap-1">
                  <button type="button" title="Trigger badge unlock toast" onClick={() => onTriggerBadge(badge)} className={ACTION}>
                    🎉 Unlock
                  </button>
                  <button type="button" title="Test Twitter share" onClick={() => twitter(badge)} className={ACTION}>
                    𝕏
                  </button>
                  <button type="button" title="Test LinkedIn share" onClick={() => linkedIn(badge)} className={ACTION}>
                    in
                  </button>
                  <button type="button" title="Copy share text" onClick={() => void copy(badge)} className={ACTION}>
                    📋
                  </button>
                  <button type="button" title="Preview share text" onClick={() => preview(badge)} className={ACTION}>
                    👁️
                  </button>
                </div>
              </li>
            );
          })}
        </ul>

        <footer className="border-t border-zinc-800 px-4 py-2 text-xs text-zinc-500">
          {footerText(BADGE_DEFINITIONS.length, badges.length)}
        </footer>
      </div>
    </div>
  );
}
