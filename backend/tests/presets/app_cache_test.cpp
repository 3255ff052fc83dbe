// The application catalogue: the keyword categories, the upsert keyed on the exact name,
// the scan bookkeeping and the user's classification.
#include <gtest/gtest.h>

#include "presets/app_cache.h"
#include "presets_fixture.h"

namespace tarnwell::testing {
namespace {

using presets::AppCategory;
using presets::CachedApp;

TEST(CatalogueKeywords, FirstHitDecides) {
    struct Case {
        const char* name;
        std::optional<std::string> bundle;
        AppCategory expected;
    } cases[] = {
        {"Microsoft Edge", {}, AppCategory::Browser},
        {"Knowledge Base", {}, AppCategory::Browser},  // "edge" inside a word
        {"Search Tool", {}, AppCategory::Browser},     // "arc" inside a word
        {"Arcade Games", {}, AppCategory::Browser},
        {"GOOGLE CHROME", {}, AppCategory::Browser},
        {"Widget", std::string("com.example.Browser"), AppCategory::Browser},  // bundle, any case
        {"Widget", std::string("ORG.BROWSER.X"), AppCategory::Browser},
        {"Widget", {}, AppCategory::Unknown},
        {"Visual Studio Code", {}, AppCategory::Productivity},
        {"iTerm", {}, AppCategory::Productivity},  // "iterm"; "terminal" does not match
        {"Adobe Photoshop", {}, AppCategory::Productivity},
        {"Photoshop", {}, AppCategory::Entertainment},  // "photos" is the only hit
        {"Slack Notes", {}, AppCategory::Productivity},  // run 3 before run 4
        {"Code Quest", std::string("com.example.game"), AppCategory::Productivity},  // run 3 before run 7
        {"Quest", std::string("com.example.game"), AppCategory::Game},
        {"Messages", {}, AppCategory::Communication},
        {"Microsoft Outlook", {}, AppCategory::Communication},
        {"Telegram", {}, AppCategory::Social},
        {"WhatsApp", {}, AppCategory::Social},
        {"Signal", {}, AppCategory::Social},
        {"Epic Games Launcher", {}, AppCategory::Game},
        {"Steam Calculator", {}, AppCategory::Game},  // run 6 before run 9
        {"Apple TV", {}, AppCategory::Entertainment},  // "tv"
        {"Spotify", {}, AppCategory::Entertainment},
        {"System Settings", {}, AppCategory::Utility},
        {"Finder", {}, AppCategory::Utility},
        {"", {}, AppCategory::Unknown},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(presets::categorize_cached_app(c.name, c.bundle), c.expected)
            << '"' << c.name << "\" " << c.bundle.value_or("(no bundle)");
    }
    std::size_t keywords = 0;
    for (const auto& run : presets::cached_app_keywords()) keywords += run.keywords.size();
    EXPECT_EQ(keywords, 74u);
}

struct Catalogue : PresetsTest {
    void SetUp() override { ASSERT_EQ(call("init_presets"), ok("null")); }

    std::vector<CachedApp> stored() {
        auto apps = presets::load_cached_apps(*state->lock());
        EXPECT_TRUE(apps) << apps.error();
        return apps ? *apps : std::vector<CachedApp>{};
    }
};

TEST_F(Catalogue, FlagsFollowTheCategory) {
    struct Case {
        const char* name;
        AppCategory category;
        bool browser, blocked, allowed;
    } cases[] = {
        {"Firefox", AppCategory::Browser, true, false, false},
        {"Notion", AppCategory::Productivity, false, false, true},
        {"Zoom", AppCategory::Communication, false, false, true},
        {"Preview", AppCategory::Utility, false, false, true},
        {"Facebook", AppCategory::Social, false, true, false},
        {"Roblox", AppCategory::Game, false, true, false},
        {"YouTube", AppCategory::Entertainment, false, true, false},
        {"", AppCategory::Unknown, false, false, false},
    };
    for (const Case& c : cases) {
        auto cached = presets::cache_app(*state->lock(), c.name, {}, {});
        ASSERT_TRUE(cached) << cached.error();
        EXPECT_EQ(cached->category, c.category) << c.name;
        EXPECT_EQ(cached->is_browser, c.browser) << c.name;
        EXPECT_EQ(cached->is_default_blocked, c.blocked) << c.name;
        EXPECT_EQ(cached->is_default_whitelisted, c.allowed) << c.name;
    }
    EXPECT_EQ(stored().size(), std::size(cases));
}

TEST_F(Catalogue, CachingANameAgainKeepsItsIdentity) {
    auto first = presets::cache_app(*state->lock(), "Slack", std::string("com.tinyspeck.slackmacgap"),
                                        std::string("/opt/slack/slack"));
    ASSERT_TRUE(first) << first.error();
    ASSERT_TRUE(presets::set_app_classification(*state->lock(), "Slack", std::string("whitelisted")));

    at(T0 + DAY);
    auto second = invoke("cache_new_app", R"({"appName":"Slack","bundleId":"com.slack.v2"})");
    ASSERT_TRUE(second.answer.ok) << second.answer.text;
    const std::string id = first->id;
    // The reply is the row as stored: the first id, first sighting and classification,
    // with this call's fields.
    const std::string expected = R"({"id":")" + id +
                                 R"(","appName":"Slack","bundleId":"com.slack.v2","exePath":null,)"
                                 R"("category":"communication","isBrowser":false,"isDefaultBlocked":false,)"
                                 R"("isDefaultWhitelisted":true,"userClassification":"whitelisted",)"
                                 R"("firstSeenAt":1750000000000,"lastSeenAt":1750086400000})";
    EXPECT_EQ(second.answer.text, expected);
    EXPECT_EQ(second.out, "") << "caching prints nothing";
    EXPECT_EQ(call("get_all_cached_apps"), ok("[" + expected + "]")) << "one row, exe path cleared";

    ASSERT_TRUE(presets::cache_app(*state->lock(), "slack", {}, {}));
    auto apps = stored();
    ASSERT_EQ(apps.size(), 2u) << "names are compared exactly";
    EXPECT_EQ(apps[0].app_name, "Slack");
    EXPECT_EQ(apps[1].app_name, "slack");
    EXPECT_NE(apps[1].id, id);
}

TEST_F(Catalogue, ListIsInByteOrderOfNamesAndReadsStoredTextsLeniently) {
    EXPECT_EQ(call("get_all_cached_apps"), ok("[]"));
    for (const char* name : {"zoom", "Zoom", "Äpfel", "Slack"}) ASSERT_TRUE(presets::cache_app(*state->lock(), name, {}, {}));
    exec("UPDATE cached_apps SET category = 'GAME' WHERE app_name = 'Slack';"
         "UPDATE cached_apps SET category = 'games' WHERE app_name = 'Zoom';");
    auto apps = stored();
    std::vector<std::string> names;
    for (const auto& a : apps) names.push_back(a.app_name);
    EXPECT_EQ(names, (std::vector<std::string>{"Slack", "Zoom", "zoom", "Äpfel"}));
    EXPECT_EQ(apps[0].category, AppCategory::Game);
    EXPECT_EQ(apps[1].category, AppCategory::Unknown);

    exec("UPDATE cached_apps SET first_seen_at = -5 WHERE app_name = 'zoom'");
    auto broken = presets::load_cached_apps(*state->lock());
    ASSERT_FALSE(broken) << "one bad row fails the whole list";
    EXPECT_EQ(broken.error(), "Integer -5 out of range at index 9");
}

TEST_F(Catalogue, AScanIsDueAfterADay) {
    EXPECT_EQ(call("check_needs_app_scan"), ok("true")) << "never scanned";
    struct Case {
        std::string stored;
        bool due;
    } cases[] = {
        {std::to_string(T0 - DAY), false},
        {std::to_string(T0 - DAY - 1), true},
        {"+" + std::to_string(T0), false},
        {std::to_string(T0 + 1), true},  // later than now: the difference wraps
        {"letters", true},
        {"-5", true},
        {"", true},
        {"+", true},
        {"18446744073709551616", true},  // beyond 64 bits reads as 0
        {" " + std::to_string(T0), true},
    };
    for (const Case& c : cases) {
        exec("INSERT OR REPLACE INTO app_scan_metadata VALUES ('last_full_scan', '" + c.stored + "', 0)");
        EXPECT_EQ(call("check_needs_app_scan"), ok(c.due ? "true" : "false")) << '"' << c.stored << '"';
    }
}

TEST_F(Catalogue, RecordingAScan) {
    auto recorded = invoke("record_app_scan_complete", R"({"appCount":-1})");
    EXPECT_EQ(recorded.answer, ok("null"));
    EXPECT_EQ(recorded.out, "[Presets] App scan complete, cached -1 apps\n");
    EXPECT_EQ(strings("SELECT key || '=' || value || '@' || updated_at FROM app_scan_metadata ORDER BY key"),
              (std::vector<std::string>{"app_count=-1@" + std::to_string(T0),
                                        "last_full_scan=" + std::to_string(T0) + "@" + std::to_string(T0)}));
    EXPECT_EQ(call("check_needs_app_scan"), ok("false"));

    exec("DROP TABLE app_scan_metadata");
    auto failed = invoke("record_app_scan_complete", R"({"appCount":3})");
    EXPECT_EQ(failed.answer, err("no such table: app_scan_metadata"));
    EXPECT_EQ(failed.out, "") << "nothing printed on failure";
}

TEST_F(Catalogue, TheUserClassification) {
    ASSERT_TRUE(presets::cache_app(*state->lock(), "Discord", {}, {}));
    EXPECT_EQ(call("set_app_user_classification", R"({"appName":"Discord","classification":"Blocked!"})"),
              ok("null"));
    EXPECT_EQ(stored()[0].user_classification, std::optional<std::string>("Blocked!")) << "stored unchanged";
    EXPECT_EQ(call("set_app_user_classification", R"({"appName":"Nobody","classification":"blocked"})"), ok("null"))
        << "an uncatalogued name changes nothing and is no error";
    EXPECT_EQ(call("set_app_user_classification", R"({"appName":"Discord"})"), ok("null"));
    EXPECT_EQ(stored()[0].user_classification, std::nullopt) << "none clears";
    EXPECT_EQ(stored().size(), 1u);

    state->lock().poison();
    for (const char* command : {"cache_new_app", "get_all_cached_apps", "check_needs_app_scan",
                                "set_app_user_classification"}) {
        EXPECT_EQ(call(command, R"({"appName":"X","appCount":1})"),
                  err("poisoned lock: another task failed inside"))
            << command;
    }
}

}  // namespace
}  // namespace tarnwell::testing
