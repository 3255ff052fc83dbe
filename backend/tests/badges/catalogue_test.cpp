// The badge catalogue as the evaluation and the page see it: 43 entries in a fixed order
// with their ids, names, icons, rarities, categories and requirements; the shared JSON
// file compiled into exactly that table; and lookups by exact id.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "badges/catalogue.h"
#include "core/json/json.h"
#include "core/utf8.h"

namespace tarnwell::badges {
namespace {

using C = BadgeCategory;
using K = RequirementKind;
using R = BadgeRarity;

struct Expected {
    const char* id;
    const char* name;
    const char* icon;
    BadgeRarity rarity;
    BadgeCategory category;
    bool secret;
    BadgeRequirement requirement;
};

// The catalogue in its order: the evaluation tests and reports badges in this order.
const Expected kCatalogue[] = {
    {"first_blood", "First Blood", "🩸", R::Common, C::Milestone, false, {K::TotalSessions, 1, {}}},
    {"getting_started", "Getting Started", "🌱", R::Common, C::Milestone, false, {K::TotalSessions, 5, {}}},
    {"double_digits", "Double Digits", "🔟", R::Uncommon, C::Milestone, false, {K::TotalSessions, 10, {}}},
    {"quarter_century", "Quarter Century", "🎯", R::Uncommon, C::Milestone, false, {K::TotalSessions, 25, {}}},
    {"fifty_club", "The Fifty Club", "🏅", R::Rare, C::Milestone, false, {K::TotalSessions, 50, {}}},
    {"centurion", "Centurion", "💯", R::Epic, C::Milestone, false, {K::TotalSessions, 100, {}}},
    {"three_day_streak", "Trilogy", "3️⃣", R::Common, C::Streak, false, {K::StreakDays, 3, {}}},
    {"week_warrior", "Week Warrior", "📅", R::Uncommon, C::Streak, false, {K::StreakDays, 7, {}}},
    {"fortnight_fighter", "Fortnight Fighter", "⚔️", R::Rare, C::Streak, false, {K::StreakDays, 14, {}}},
    {"monthly_master", "Monthly Master", "🗓️", R::Epic, C::Streak, false, {K::StreakDays, 30, {}}},
    {"quarterly_quest", "Quarterly Quest", "🏆", R::Legendary, C::Streak, false, {K::StreakDays, 90, {}}},
    {"yearly_legend", "Yearly Legend", "👑", R::Legendary, C::Streak, false, {K::StreakDays, 365, {}}},
    {"flow_state", "Flow State", "⚡", R::Uncommon, C::Performance, false, {K::BandwidthAtLeast, 80, {}}},
    {"untouchable", "Untouchable", "🛡️", R::Rare, C::Performance, false, {K::BandwidthAtLeast, 90, {}}},
    {"perfect_session", "Perfect Session", "💎", R::Epic, C::Performance, false, {K::BandwidthExactly, 100, {}}},
    {"the_wall", "The Wall", "🧱", R::Rare, C::Performance, false, {K::ZeroDistractions, 0, {}}},
    {"laser_focus", "Laser Focus", "🎯", R::Rare, C::Performance, false, {K::AllGatesReturned, 0, {}}},
    {"zen_initiate", "Zen Initiate", "🧘", R::Common, C::Mode, false, {K::ModeSessions, 5, "Zen"}},
    {"flow_rider", "Flow Rider", "🌊", R::Uncommon, C::Mode, false, {K::ModeSessions, 10, "Flow"}},
    {"legend_born", "Legend Born", "⚔️", R::Uncommon, C::Mode, false, {K::ModeSessions, 1, "Legend"}},
    {"legend_proven", "Legend Proven", "🔥", R::Rare, C::Mode, false, {K::ModeSessions, 10, "Legend"}},
    {"legend_eternal", "Legend Eternal", "👑", R::Legendary, C::Mode, false, {K::ModeSessions, 50, "Legend"}},
    {"extension_survivor", "Extension Survivor", "⏱️", R::Rare, C::Mode, false, {K::ExtensionsSurvived, 1, {}}},
    {"triple_extension", "Triple Extension", "💀", R::Epic, C::Mode, false, {K::ExtensionsSurvived, 3, {}}},
    {"the_fall", "The Fall", "📉", R::Shame, C::Shame, false, {K::BandwidthAtMost, 20, {}}},
    {"rock_bottom", "Rock Bottom", "🪨", R::Shame, C::Shame, false, {K::BandwidthAtMost, 5, {}}},
    {"one_hp", "One HP", "💔", R::Shame, C::Shame, true, {K::BandwidthExactly, 1, {}}},
    {"doomscroller", "Doomscroller", "📱", R::Shame, C::Shame, false, {K::DistractionsAtLeast, 5, {}}},
    {"serial_offender", "Serial Offender", "🚨", R::Shame, C::Shame, false, {K::DistractionsAtLeast, 10, {}}},
    {"no_willpower", "No Willpower", "🫠", R::Shame, C::Shame, false, {K::NoGatesReturned, 0, {}}},
    {"redemption_arc", "Redemption Arc", "🔄", R::Rare, C::Resilience, true, {K::Custom, 0, "redemption_arc"}},
    {"comeback_kid", "Comeback Kid", "🔙", R::Uncommon, C::Resilience, false, {K::Custom, 0, "comeback_kid"}},
    {"phoenix", "Phoenix", "\U0001F426\u200D\U0001F525", R::Epic, C::Resilience, true, {K::Custom, 0, "phoenix"}},
    {"hour_hero", "Hour Hero", "⏰", R::Common, C::Milestone, false, {K::TotalFocusMinutes, 60, {}}},
    {"time_thief", "Time Thief", "⌛", R::Uncommon, C::Milestone, false, {K::TotalFocusMinutes, 600, {}}},
    {"time_lord", "Time Lord", "🕰️", R::Epic, C::Milestone, false, {K::TotalFocusMinutes, 6000, {}}},
    {"night_owl", "Night Owl", "🦉", R::Uncommon, C::Secret, true, {K::Custom, 0, "night_owl"}},
    {"early_bird", "Early Bird", "🐦", R::Uncommon, C::Secret, true, {K::Custom, 0, "early_bird"}},
    {"marathon", "Marathon", "🏃", R::Rare, C::Secret, true, {K::SessionMinutesAtLeast, 90, {}}},
    {"triple_threat", "Triple Threat", "🔱", R::Rare, C::Secret, true, {K::SessionsInDay, 3, {}}},
    {"badge_collector", "Badge Collector", "🎖️", R::Rare, C::Secret, true, {K::BadgesUnlocked, 20, {}}},
    {"first_share", "Spread the Word", "📢", R::Common, C::Social, false, {K::TotalShares, 1, {}}},
    {"influencer", "Influencer", "📣", R::Uncommon, C::Social, false, {K::TotalShares, 10, {}}},
};

TEST(Catalogue, HoldsTheFortyThreeBadgesInOrder) {
    const auto& catalogue = badge_catalogue();
    ASSERT_EQ(catalogue.size(), std::size(kCatalogue));
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const BadgeDefinition& got = catalogue[i];
        const Expected& want = kCatalogue[i];
        SCOPED_TRACE(std::to_string(i + 1) + " " + want.id);
        EXPECT_EQ(got.id, want.id);
        EXPECT_EQ(got.name, want.name);
        EXPECT_EQ(got.icon, want.icon);
        EXPECT_EQ(got.rarity, want.rarity);
        EXPECT_EQ(got.category, want.category);
        EXPECT_EQ(got.secret, want.secret);
        EXPECT_EQ(got.requirement, want.requirement);
    }
}

// Invalid bytes come out as U+FFFD, one each.
std::vector<char32_t> code_points(const std::string& text) {
    std::vector<char32_t> out;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = p + text.size();
    while (p < end) {
        char32_t cp = 0xFFFD;
        const std::size_t length = utf8::sequence_length(p, end, cp);
        out.push_back(length == 0 ? 0xFFFD : cp);
        p += length == 0 ? 1 : length;
    }
    return out;
}

TEST(Catalogue, IconsOfSeveralCodePointsKeepEveryOne) {
    const std::map<std::string, std::vector<char32_t>> several = {
        {"three_day_streak", {0x33, 0xFE0F, 0x20E3}}, {"fortnight_fighter", {0x2694, 0xFE0F}},
        {"legend_born", {0x2694, 0xFE0F}},            {"monthly_master", {0x1F5D3, 0xFE0F}},
        {"untouchable", {0x1F6E1, 0xFE0F}},           {"extension_survivor", {0x23F1, 0xFE0F}},
        {"phoenix", {0x1F426, 0x200D, 0x1F525}},      {"time_lord", {0x1F570, 0xFE0F}},
        {"badge_collector", {0x1F396, 0xFE0F}},
    };
    for (const BadgeDefinition& badge : badge_catalogue()) {
        SCOPED_TRACE(badge.id);
        EXPECT_GE(badge.icon.size(), 3u);
        EXPECT_LE(badge.icon.size(), 11u);
        auto found = several.find(badge.id);
        if (found != several.end()) {
            EXPECT_EQ(code_points(badge.icon), found->second);
        } else {
            EXPECT_EQ(code_points(badge.icon).size(), 1u);
        }
    }
}

TEST(Catalogue, EveryBadgeHasOneRequirementAndEveryRequirementABadge) {
    std::vector<std::string> catalogue_ids, requirement_ids;
    for (const CatalogueEntry& entry : catalogue_entries()) catalogue_ids.push_back(entry.id);
    for (const auto& [id, requirement] : badge_requirements()) requirement_ids.push_back(std::string(id));
    EXPECT_EQ(std::set<std::string>(requirement_ids.begin(), requirement_ids.end()).size(), requirement_ids.size())
        << "an id with two requirements";
    std::sort(catalogue_ids.begin(), catalogue_ids.end());
    std::sort(requirement_ids.begin(), requirement_ids.end());
    EXPECT_EQ(catalogue_ids, requirement_ids);
    for (const auto& [id, requirement] : badge_requirements()) {
        if (requirement.kind == K::Custom) {
            EXPECT_EQ(requirement.text, id) << "a custom requirement names its badge";
        }
    }
}

TEST(Catalogue, FindsByExactIdOnly) {
    auto first = find_badge_definition("first_blood");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name, "First Blood");
    EXPECT_EQ(first->requirement, (BadgeRequirement{K::TotalSessions, 1, {}}));
    for (const char* other : {"First_Blood", "FIRST_BLOOD", "", "first_blood ", "second_blood"}) {
        EXPECT_FALSE(find_badge_definition(other)) << '"' << other << '"';
    }
    EXPECT_EQ(build_badge_catalogue().size(), 43u);
}

// The page imports badge_catalogue.json as it is; the build turns the same file into the
// table above. Read it here and hold every field of every entry against the compiled one.
TEST(Catalogue, TheSharedFileIsTheCompiledTable) {
    const auto file = std::filesystem::path(__FILE__).parent_path() / "../../src/badges/badge_catalogue.json";
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    std::stringstream text;
    text << in.rdbuf();
    auto doc = json::parse(text.str());
    ASSERT_TRUE(doc) << doc.error();

    const json::Value* badges = doc->find("badges");
    const json::Value* suffixes = doc->find("backEndShareSuffixes");
    ASSERT_TRUE(badges && suffixes);
    auto suffix_of = [&](const std::string& id) {
        const json::Value* own = suffixes->find(id);
        return (own ? own : suffixes->find("*"))->as_string();
    };

    const auto& compiled = catalogue_entries();
    ASSERT_EQ(badges->as_array().size(), compiled.size());
    const char* rarities[] = {"common", "uncommon", "rare", "epic", "legendary", "shame"};
    const char* categories[] = {"milestone", "streak", "performance", "mode", "resilience", "social", "shame", "secret"};
    for (std::size_t i = 0; i < compiled.size(); ++i) {
        const json::Value& page = badges->as_array()[i];
        const CatalogueEntry& entry = compiled[i];
        SCOPED_TRACE(entry.id);
        EXPECT_EQ(page.find("id")->as_string(), entry.id);
        EXPECT_EQ(page.find("name")->as_string(), entry.name);
        EXPECT_EQ(page.find("description")->as_string(), entry.description);
        EXPECT_EQ(page.find("flavorText")->as_string(), entry.flavor_text);
        EXPECT_EQ(page.find("icon")->as_string(), entry.icon);
        EXPECT_EQ(page.find("rarity")->as_string(), rarities[static_cast<int>(entry.rarity)]);
        EXPECT_EQ(page.find("category")->as_string(), categories[static_cast<int>(entry.category)]);
        EXPECT_EQ(page.find("secret")->as_bool(), entry.secret);
        EXPECT_EQ(page.find("shareText")->as_string() + suffix_of(entry.id), entry.share_text);
        std::vector<std::string> tags;
        for (const json::Value& tag : page.find("hashtags")->as_array()) tags.push_back(tag.as_string());
        EXPECT_EQ(tags, entry.hashtags);
    }
}

TEST(Catalogue, TextsWithQuotesDashesAndSymbolsSurviveTheBuild) {
    auto text_of = [](const char* id) { return *find_badge_definition(id); };
    EXPECT_EQ(text_of("flow_state").description, "Finish a session with bandwidth \u2265 80");
    EXPECT_EQ(text_of("badge_collector").flavor_text, "Gotta catch 'em all.");
    EXPECT_EQ(text_of("quarterly_quest").share_text,
              "90-DAY STREAK. THREE MONTHS. This isn't a phase\u2014this is who I am. \U0001F3C6 #Tarnwell");
    // The back end's share texts: the page's text, then " #Tarnwell" (never for
    // first_blood) and for fifteen badges one more hashtag.
    EXPECT_EQ(text_of("first_blood").share_text,
              "Just completed my first focus session with Tarnwell! The journey begins. \U0001FA78");
    EXPECT_EQ(text_of("week_warrior").share_text, "7-DAY FOCUS STREAK! One full week. \U0001F4C5 #Tarnwell #WeekWarrior");
    EXPECT_EQ(text_of("influencer").share_text, "10 shares! Building the focus movement. \U0001F4E3 #Tarnwell");
    EXPECT_EQ(text_of("first_blood").hashtags, (std::vector<std::string>{"Tarnwell", "FirstBlood", "Focus"}));
}

}  // namespace
}  // namespace tarnwell::badges
