// The badges as the page shows and shares them. The entries come from the same
// catalogue file the back end compiles its table from, so the two cannot drift;
// what unlocks a badge is known only to the back end and is not in that file.
import { badges as catalogue } from "../../../backend/src/badges/badge_catalogue.json";

export type BadgeRarity = "common" | "uncommon" | "rare" | "epic" | "legendary" | "shame";

export type BadgeCategory =
  | "milestone"
  | "streak"
  | "performance"
  | "mode"
  | "resilience"
  | "social"
  | "shame"
  | "secret";

export interface BadgeDefinition {
  id: string;
  name: string;
  description: string;
  flavorText: string;
  icon: string;
  rarity: BadgeRarity;
  category: BadgeCategory;
  secret: boolean;
  /** Without hashtags: sharing appends them. */
  shareText: string;
  /** Words without the "#". */
  hashtags: string[];
}

// The back end's build refuses a catalogue with an unknown rarity or category, so
// the words can be taken as they are.
export const BADGE_DEFINITIONS: readonly BadgeDefinition[] = catalogue.map((entry) => ({
  id: entry.id,
  name: entry.name,
  description: entry.description,
  flavorText: entry.flavorText,
  icon: entry.icon,
  rarity: entry.rarity as BadgeRarity,
  category: entry.category as BadgeCategory,
  secret: entry.secret,
  shareText: entry.shareText,
  hashtags: entry.hashtags,
}));

export function getBadgeDefinition(badgeId: string): BadgeDefinition | undefined {
  return BADGE_DEFINITIONS.find((definition) => definition.id === badgeId);
}

export function getBadgesByCategory(category: BadgeCategory): BadgeDefinition[] {
  return BADGE_DEFINITIONS.filter((definition) => definition.category === category);
}
