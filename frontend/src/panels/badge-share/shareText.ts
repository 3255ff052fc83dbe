// The texts a badge is shared with: a short post with the badge's own hashtags
// for X, the clipboard and the preview, and a calmer one for LinkedIn.
import type { BadgeDefinition } from "../../badges/definitions";
import { PRODUCT_URL } from "./shareTargets";

/** Optional figures of a share; absent or 0 adds nothing to the texts. */
export interface ShareStats {
  streak?: number;
  totalSessions?: number;
  totalHours?: number;
}

export interface ShareRequest {
  badge: BadgeDefinition;
  stats: ShareStats;
}

// A one-day streak is not worth boasting about.
const hasStreak = (stats: ShareStats) => (stats.streak ?? 0) > 1;
const hasHours = (stats: ShareStats) => (stats.totalHours ?? 0) > 0;
const hasSessions = (stats: ShareStats) => (stats.totalSessions ?? 0) > 0;

export function buildShareText({ badge, stats }: ShareRequest): string {
  let text = badge.shareText;
  if (hasStreak(stats)) text += ` 🔥 ${stats.streak}-day streak!`;
  if (hasHours(stats)) text += ` ⏱️ ${stats.totalHours}h focused`;
  text += `\n\n#${badge.hashtags.join(" #")}`;
  return `${text}\n\n${PRODUCT_URL}`;
}

// The emoji that read as shouting or gloom on a professional network; the
// others stay.
const LINKEDIN_DROPPED_EMOJI = /🩸|💀|🫠|📉|🪨|💔|🚨|📱/gu;

export const LINKEDIN_PITCH =
  "🎯 Building better focus habits with Tarnwell - a desktop app that helps you stay focused and track your productivity.";
export const LINKEDIN_HASHTAGS = "#Productivity #Focus #DeepWork #Tarnwell";

export function buildLinkedInText({ badge, stats }: ShareRequest): string {
  let text = badge.shareText.replace(/!+/g, ".").replace(LINKEDIN_DROPPED_EMOJI, "").trim();
  if (hasStreak(stats)) text += `\n\n📊 Current streak: ${stats.streak} days`;
  if (hasHours(stats)) text += `\n⏱️ Total focus time: ${stats.totalHours} hours`;
  if (hasSessions(stats)) text += `\n✅ Sessions completed: ${stats.totalSessions}`;
  return `${text}\n\n${LINKEDIN_PITCH}\n\n${LINKEDIN_HASHTAGS}\n\n${PRODUCT_URL}`;
}
