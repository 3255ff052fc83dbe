// The colours a badge wears wherever it is shown: its notification card, the
// share modal and the developer panel. Literal class strings so Tailwind finds
// every one of them.
import type { BadgeRarity } from "../../badges/definitions";

export interface RarityStyle {
  bg: string;
  border: string;
  text: string;
}

export const RARITY_STYLES: Readonly<Record<BadgeRarity, RarityStyle>> = {
  common: { bg: "bg-gray-500/20", border: "border-gray-500/40", text: "text-gray-400" },
  uncommon: { bg: "bg-green-500/20", border: "border-green-500/40", text: "text-green-400" },
  rare: { bg: "bg-blue-500/20", border: "border-blue-500/40", text: "text-blue-400" },
  epic: { bg: "bg-purple-500/20", border: "border-purple-500/40", text: "text-purple-400" },
  legendary: { bg: "bg-amber-500/20", border: "border-amber-500/40", text: "text-amber-400" },
  shame: { bg: "bg-red-500/20", border: "border-red-500/40", text: "text-red-400" },
};

/** The glow of each rarity, for shadows and gradients. */
export const RARITY_GLOW_COLORS: Readonly<Record<BadgeRarity, string>> = {
  common: "rgba(156, 163, 175, 0.15)",
  uncommon: "rgba(34, 197, 94, 0.25)",
  rare: "rgba(59, 130, 246, 0.3)",
  epic: "rgba(168, 85, 247, 0.35)",
  legendary: "rgba(251, 191, 36, 0.4)",
  shame: "rgba(239, 68, 68, 0.25)",
};
