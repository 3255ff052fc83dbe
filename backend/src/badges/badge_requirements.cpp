// What unlocks each badge of the catalogue. Kept apart from the shared catalogue file
// because the page must never decide an unlock; a test holds this table and the
// catalogue's ids to each other, one requirement per id.
#include <algorithm>
#include <array>

#include "badges/catalogue.h"

namespace tarnwell::badges {
namespace {

using K = RequirementKind;
using Row = std::pair<std::string_view, BadgeRequirement>;

constexpr std::array<Row, 43> kRequirements{{
    {"first_blood", {K::TotalSessions, 1, {}}},
    {"getting_started", {K::TotalSessions, 5, {}}},
    {"double_digits", {K::TotalSessions, 10, {}}},
    {"quarter_century", {K::TotalSessions, 25, {}}},
    {"fifty_club", {K::TotalSessions, 50, {}}},
    {"centurion", {K::TotalSessions, 100, {}}},
    {"three_day_streak", {K::StreakDays, 3, {}}},
    {"week_warrior", {K::StreakDays, 7, {}}},
    {"fortnight_fighter", {K::StreakDays, 14, {}}},
    {"monthly_master", {K::StreakDays, 30, {}}},
    {"quarterly_quest", {K::StreakDays, 90, {}}},
    {"yearly_legend", {K::StreakDays, 365, {}}},
    {"flow_state", {K::BandwidthAtLeast, 80, {}}},
    {"untouchable", {K::BandwidthAtLeast, 90, {}}},
    {"perfect_session", {K::BandwidthExactly, 100, {}}},
    {"the_wall", {K::ZeroDistractions, 0, {}}},
    {"laser_focus", {K::AllGatesReturned, 0, {}}},
    {"zen_initiate", {K::ModeSessions, 5, "Zen"}},
    {"flow_rider", {K::ModeSessions, 10, "Flow"}},
    {"legend_born", {K::ModeSessions, 1, "Legend"}},
    {"legend_proven", {K::ModeSessions, 10, "Legend"}},
    {"legend_eternal", {K::ModeSessions, 50, "Legend"}},
    {"extension_survivor", {K::ExtensionsSurvived, 1, {}}},
    {"triple_extension", {K::ExtensionsSurvived, 3, {}}},
    {"the_fall", {K::BandwidthAtMost, 20, {}}},
    {"rock_bottom", {K::BandwidthAtMost, 5, {}}},
    {"one_hp", {K::BandwidthExactly, 1, {}}},
    {"doomscroller", {K::DistractionsAtLeast, 5, {}}},
    {"serial_offender", {K::DistractionsAtLeast, 10, {}}},
    {"no_willpower", {K::NoGatesReturned, 0, {}}},
    {"redemption_arc", {K::Custom, 0, "redemption_arc"}},
    {"comeback_kid", {K::Custom, 0, "comeback_kid"}},
    {"phoenix", {K::Custom, 0, "phoenix"}},
    {"hour_hero", {K::TotalFocusMinutes, 60, {}}},
    {"time_thief", {K::TotalFocusMinutes, 600, {}}},
    {"time_lord", {K::TotalFocusMinutes, 6000, {}}},
    {"night_owl", {K::Custom, 0, "night_owl"}},
    {"early_bird", {K::Custom, 0, "early_bird"}},
    {"marathon", {K::SessionMinutesAtLeast, 90, {}}},
    {"triple_threat", {K::SessionsInDay, 3, {}}},
    {"badge_collector", {K::BadgesUnlocked, 20, {}}},
    {"first_share", {K::TotalShares, 1, {}}},
    {"influencer", {K::TotalShares, 10, {}}},
}};

}  // namespace

std::span<const Row> badge_requirements() { return kRequirements; }

std::optional<BadgeRequirement> find_badge_requirement(std::string_view badge_id) {
    auto it = std::find_if(kRequirements.begin(), kRequirements.end(),
                           [&](const Row& row) { return row.first == badge_id; });
    if (it == kRequirements.end()) return std::nullopt;
    return it->second;
}

}  // namespace tarnwell::badges
