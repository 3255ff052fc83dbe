// The domain lists and the quick start: what the lists hold, and how the catalogue's
// categories and the user's classifications make the default allowed and blocked lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "presets/app_cache.h"
#include "presets/defaults.h"
#include "presets_fixture.h"

namespace tarnwell::testing {
namespace {

// Equal, or one a sub-domain of the other: either way a page would match both lists.
bool overlaps(std::string_view a, std::string_view b) {
    auto under = [](std::string_view sub, std::string_view parent) {
        return sub.size() > parent.size() && sub.ends_with(parent) && sub[sub.size() - parent.size() - 1] == '.';
    };
    return a == b || under(a, b) || under(b, a);
}

TEST(DomainLists, KindsCountsAndOrder) {
    auto whitelisted = presets::default_whitelisted_domains();
    EXPECT_EQ(whitelisted.size(), 34u);
    EXPECT_EQ(std::set<std::string>(whitelisted.begin(), whitelisted.end()).size(), 34u) << "no repeats";

    std::vector<std::pair<std::string, int>> runs;  // category and how many in a row
    for (const auto& seed : presets::default_blocked_domains()) {
        if (runs.empty() || runs.back().first != seed.category) runs.emplace_back(seed.category, 0);
        ++runs.back().second;
    }
    EXPECT_EQ(runs, (std::vector<std::pair<std::string, int>>{
                        {"social", 10}, {"entertainment", 7}, {"gaming", 6}, {"shopping", 3}}));
    std::set<std::string_view> blocked;
    for (const auto& seed : presets::default_blocked_domains()) blocked.insert(seed.domain);
    EXPECT_EQ(blocked.size(), 26u);
    EXPECT_TRUE(blocked.count("steampowered.com") && blocked.count("store.steampowered.com"))
        << "one store under its main and its store domain";

    std::vector<std::string_view> everywhere(whitelisted.begin(), whitelisted.end());
    for (const auto& p : presets::default_presets()) {
        everywhere.insert(everywhere.end(), p.whitelisted_domains.begin(), p.whitelisted_domains.end());
    }
    for (std::string_view allowed : everywhere) {
        for (std::string_view block : blocked) EXPECT_FALSE(overlaps(allowed, block)) << allowed << " / " << block;
    }
}

TEST(DomainLists, BuiltInPresets) {
    struct Expected {
        std::string_view id, name, icon;
        presets::SessionMode mode;
        int minutes;
        std::size_t apps, domains;
    } expected[] = {
        {"default_quick_focus", "Quick Focus", "\U0001F9D8", presets::SessionMode::Zen, 25, 0, 0},
        {"default_deep_work", "Deep Work", "\U0001F30A", presets::SessionMode::Flow, 60, 0, 4},
        {"default_coding_sprint", "Coding Sprint", "\U0001F525", presets::SessionMode::Legend, 90, 6, 5},
        {"default_admin_email", "Admin & Email", "\U0001F4E7", presets::SessionMode::Zen, 30, 6, 7},
    };
    auto built_in = presets::default_presets();
    ASSERT_EQ(built_in.size(), std::size(expected));
    for (std::size_t i = 0; i < built_in.size(); ++i) {
        const auto& p = built_in[i];
        const auto& e = expected[i];
        EXPECT_EQ(p.id, e.id);
        EXPECT_EQ(p.name, e.name);
        EXPECT_EQ(p.icon, e.icon);
        EXPECT_EQ(p.mode, e.mode);
        EXPECT_EQ(p.duration_minutes, e.minutes);
        EXPECT_EQ(p.whitelisted_apps.size(), e.apps) << p.id;
        EXPECT_EQ(p.whitelisted_domains.size(), e.domains) << p.id;
    }
    // Deep Work and Coding Sprint share their question-and-answer site.
    EXPECT_EQ(built_in[1].whitelisted_domains[2], built_in[2].whitelisted_domains[1]);
}

struct QuickStart : PresetsTest {
    void SetUp() override { ASSERT_EQ(call("init_presets"), ok("null")); }

    void catalogue(const std::string& name, const std::optional<std::string>& classification = std::nullopt) {
        auto cached = with_db([&](sql::Connection& db) { return presets::cache_app(db, name, {}, {}); });
        ASSERT_TRUE(cached) << cached.error();
        if (classification) {
            ASSERT_TRUE(presets::set_app_classification(*state->lock(), name, classification));
        }
    }
};

TEST_F(QuickStart, AssemblesTheDefaults) {
    auto reply = presets::get_quick_start_config(*state->lock(), "legend", 45);
    ASSERT_TRUE(reply) << reply.error();
    EXPECT_EQ(reply->mode, presets::SessionMode::Legend);
    EXPECT_EQ(reply->duration_minutes, 45);
    EXPECT_EQ(reply->whitelisted_domains, presets::default_whitelisted_domains());
    EXPECT_TRUE(reply->whitelisted_apps.empty());
    EXPECT_TRUE(reply->blocked_apps.empty());
    std::set<std::string> blocked(reply->blocked_domains.begin(), reply->blocked_domains.end());
    std::set<std::string> seeded;
    for (const auto& seed : presets::default_blocked_domains()) seeded.emplace(seed.domain);
    EXPECT_EQ(blocked, seeded);
    EXPECT_EQ(reply->blocked_domains.size(), 26u);

    for (int minutes : {0, -5}) {
        EXPECT_EQ(presets::get_quick_start_config(*state->lock(), "ZEN", minutes)->duration_minutes, minutes)
            << "echoed unchanged";
    }
    EXPECT_EQ(call("get_quick_start_config", R"({"mode":"deep","durationMinutes":25})"), err("Invalid mode: deep"));
    EXPECT_EQ(call("get_quick_start_config", R"({"mode":"Flow ","durationMinutes":25})"), err("Invalid mode: Flow "));
}

TEST_F(QuickStart, AClassificationOnlyTakesAnAppOutOfADefaultList) {
    struct Case {
        const char* name;  // its category follows from the name
        std::optional<std::string> classification;
        bool allowed, blocked;
    } cases[] = {
        {"Firefox", std::nullopt, true, false},                // browser counts as allowed
        {"Mystery Tool", std::nullopt, false, false},          // unknown is in neither
        {"Visual Studio Code", std::nullopt, true, false},     // productivity
        {"Calculator", std::string("whitelisted"), true, false},  // utility, confirmed
        {"Discord", std::string("blocked"), false, false},     // communication taken out
        {"Minecraft", std::string("whitelisted"), false, false},  // game taken out, not put in
        {"Netflix", std::nullopt, false, true},                // entertainment
        {"Instagram", std::string("blocked"), false, true},    // social, confirmed
        {"Telegram", std::string("whitelisted"), false, false},   // social taken out
        {"Mystery Game", std::string("blocked"), false, false},   // unknown stays out
        {"Zoom", std::string("focus"), false, false},          // any other text takes it out too
    };
    for (const Case& c : cases) catalogue(c.name, c.classification);
    auto reply = presets::get_quick_start_config(*state->lock(), "Flow", 25);
    ASSERT_TRUE(reply) << reply.error();
    auto has = [](const std::vector<std::string>& list, const char* name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    };
    for (const Case& c : cases) {
        EXPECT_EQ(has(reply->whitelisted_apps, c.name), c.allowed) << c.name;
        EXPECT_EQ(has(reply->blocked_apps, c.name), c.blocked) << c.name;
    }
}

TEST_F(QuickStart, TheDomainCommands) {
    auto whitelisted = call("get_whitelisted_domains");
    EXPECT_EQ(whitelisted, ok(json::to_json(presets::default_whitelisted_domains())));
    EXPECT_EQ(json::parse(call("get_blocked_domains").text).value().as_array().size(), 26u);

    state->lock().poison();
    EXPECT_EQ(call("get_whitelisted_domains"), whitelisted) << "no lock, no database";
    EXPECT_EQ(call("get_blocked_domains"), err("poisoned lock: another task failed inside"));
    EXPECT_EQ(call("get_quick_start_config", R"({"mode":"deep","durationMinutes":25})"),
              err("poisoned lock: another task failed inside"));
}

TEST(QuickStartBeforeInit, ReportsTheMissingTable) {
    ::testing::internal::CaptureStdout();
    sql::Connection bare = migrated_memory_database();
    ::testing::internal::GetCapturedStdout();
    auto reply = presets::get_quick_start_config(bare, "Zen", 25);
    ASSERT_FALSE(reply);
    EXPECT_EQ(reply.error(), "no such table: cached_apps");
}

}  // namespace
}  // namespace tarnwell::testing
