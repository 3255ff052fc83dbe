// The badge catalogue: the 43 badges a user can earn, in the order the evaluation tests
// them and reports them. The displayed part of each entry (names, icons, texts, rarity,
// category) comes from badge_catalogue.json, which the page imports as well, so both
// halves show the same badges; what unlocks a badge is known only here
// (badge_requirements.cpp).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnwell::badges {

enum class BadgeRarity { Common, Uncommon, Rare, Epic, Legendary, Shame };

enum class BadgeCategory { Milestone, Streak, Performance, Mode, Resilience, Social, Shame, Secret };

enum class RequirementKind {
    TotalSessions,
    ModeSessions,
    StreakDays,
    WeeklyStreak,
    BandwidthAtLeast,
    BandwidthAtMost,
    ZeroDistractions,
    DistractionsAtLeast,
    AllGatesReturned,
    NoGatesReturned,
    SessionsInDay,
    TotalFocusMinutes,
    BandwidthExactly,
    SessionMinutesAtLeast,
    ExtensionsSurvived,
    TotalShares,
    BadgesUnlocked,
    Custom,
};

struct BadgeRequirement {
    RequirementKind kind = RequirementKind::Custom;
    std::int32_t n = 0;     // the threshold, where the kind has one
    std::string_view text;  // the mode of ModeSessions ("Zen"...), the badge id of Custom
    friend bool operator==(const BadgeRequirement&, const BadgeRequirement&) = default;
};

// The part of an entry shared with the page, generated from badge_catalogue.json.
struct CatalogueEntry {
    std::string id;
    std::string name;
    std::string description;
    std::string flavor_text;
    std::string icon;
    // The back end's form: the page's share text with the back end's hashtag suffix.
    std::string share_text;
    std::vector<std::string> hashtags;
    bool secret = false;
    BadgeRarity rarity = BadgeRarity::Common;
    BadgeCategory category = BadgeCategory::Milestone;
};

struct BadgeDefinition : CatalogueEntry {
    BadgeRequirement requirement;
};

// The generated table, in catalogue order.
const std::vector<CatalogueEntry>& catalogue_entries();

// Every requirement, keyed by badge id (the table in badge_requirements.cpp).
std::span<const std::pair<std::string_view, BadgeRequirement>> badge_requirements();
std::optional<BadgeRequirement> find_badge_requirement(std::string_view badge_id);

// The catalogue, built once and never changed.
const std::vector<BadgeDefinition>& badge_catalogue();

// A copy of the catalogue for the caller.
std::vector<BadgeDefinition> build_badge_catalogue();

// The entry whose id equals `badge_id` byte for byte, or none.
std::optional<BadgeDefinition> find_badge_definition(std::string_view badge_id);

}  // namespace tarnwell::badges
