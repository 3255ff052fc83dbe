// The page's badge table: the catalogue file's entries, in its order, with the
// page's keys only, and the two lookups over it.
import { describe, expect, it } from "vitest";
import catalogueText from "../../../backend/src/badges/badge_catalogue.json?raw";
import { BADGE_DEFINITIONS, getBadgeDefinition, getBadgesByCategory } from "./definitions";

// Read as plain text, past the bundler's JSON import: this is the file the back
// end's build compiles its table from.
const catalogueFile = JSON.parse(catalogueText) as { badges: Record<string, unknown>[] };

const PAGE_KEYS = [
  "id",
  "name",
  "description",
  "flavorText",
  "icon",
  "rarity",
  "category",
  "secret",
  "shareText",
  "hashtags",
];

describe("the badge table", () => {
  it("holds the back end catalogue's 43 badges, in its order and with its values", () => {
    expect(BADGE_DEFINITIONS).toHaveLength(43);
    expect(BADGE_DEFINITIONS.map((badge) => badge.id)).toEqual(
      catalogueFile.badges.map((entry) => entry.id),
    );
    expect(BADGE_DEFINITIONS).toEqual(catalogueFile.badges);
  });

  it("gives every entry the page's keys in order and nothing of what unlocks it", () => {
    for (const badge of BADGE_DEFINITIONS) expect(Object.keys(badge)).toEqual(PAGE_KEYS);
    // The script carries the file's entries as they are, so the file itself must
    // hold nothing the page does not show.
    for (const entry of catalogueFile.badges) expect(Object.keys(entry)).toEqual(PAGE_KEYS);
  });

  it("uses only the known rarities and categories, and share texts without hashtags", () => {
    const rarities = ["common", "uncommon", "rare", "epic", "legendary", "shame"];
    const categories = ["milestone", "streak", "performance", "mode", "resilience", "social", "shame", "secret"];
    for (const badge of BADGE_DEFINITIONS) {
      expect(rarities).toContain(badge.rarity);
      expect(categories).toContain(badge.category);
      expect(badge.shareText).not.toContain("#");
      for (const tag of badge.hashtags) expect(tag).toMatch(/^[A-Za-z0-9]+$/);
    }
  });

  it.each([
    {
      id: "first_blood",
      expected: {
        id: "first_blood",
        name: "First Blood",
        description: "Complete your first focus session",
        flavorText: "Every legend starts somewhere.",
        icon: "🩸",
        rarity: "common",
        category: "milestone",
        secret: false,
        shareText: "Just completed my first focus session with Tarnwell! The journey begins. 🩸",
        hashtags: ["Tarnwell", "FirstBlood", "Focus"],
      },
    },
    {
      id: "one_hp",
      expected: {
        id: "one_hp",
        name: "One HP",
        description: "Finish a session with exactly 1 bandwidth",
        flavorText: "Hanging by a thread. Still alive.",
        icon: "💔",
        rarity: "shame",
        category: "shame",
        secret: true,
        shareText: "Finished with EXACTLY 1 BANDWIDTH. One HP left. Still standing. 💔",
        hashtags: ["Tarnwell", "OneHP"],
      },
    },
    {
      // The one icon joined by a zero-width joiner.
      id: "phoenix",
      expected: {
        id: "phoenix",
        name: "Phoenix",
        description: "Rebuild a 7+ day streak after losing one",
        flavorText: "From the ashes, you rise.",
        icon: "\u{1F426}\u200D\u{1F525}",
        rarity: "epic",
        category: "resilience",
        secret: true,
        shareText: "Lost my streak. Built a new one. PHOENIX RISING. \u{1F426}\u200D\u{1F525}",
        hashtags: ["Tarnwell", "Phoenix"],
      },
    },
  ])("$id reads as written", ({ id, expected }) => {
    expect(getBadgeDefinition(id)).toEqual(expected);
  });
});

describe("lookups", () => {
  it.each([
    ["an exact id", "influencer", "influencer"],
    ["an id in another letter case", "First_Blood", undefined],
    ["an id with a trailing blank", "first_blood ", undefined],
    ["an empty id", "", undefined],
    ["an unknown id", "first_session", undefined],
  ])("%s", (_name, id, found) => {
    expect(getBadgeDefinition(id)?.id).toBe(found);
  });

  it("lists a category's badges in table order", () => {
    expect(getBadgesByCategory("secret").map((badge) => badge.id)).toEqual([
      "night_owl",
      "early_bird",
      "marathon",
      "triple_threat",
      "badge_collector",
    ]);
    // The time badges sit apart from the session counts in the table.
    expect(getBadgesByCategory("milestone").map((badge) => badge.id)).toEqual([
      "first_blood",
      "getting_started",
      "double_digits",
      "quarter_century",
      "fifty_club",
      "centurion",
      "hour_hero",
      "time_thief",
      "time_lord",
    ]);
  });
});
