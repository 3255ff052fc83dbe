// The JSON forms of the preset and catalogue records and the two lenient text readers:
// what the page receives, and what it may send as a preset's input.
#include <gtest/gtest.h>

#include "core/json/json.h"
#include "presets/types.h"

namespace tarnwell::testing {
namespace {

using namespace presets;

TEST(PresetRecords, ModeAndCategoryTexts) {
    struct ModeCase {
        const char* text;
        std::optional<SessionMode> expected;
    } modes[] = {
        {"zen", SessionMode::Zen},       {"ZEN", SessionMode::Zen},     {"Zen", SessionMode::Zen},
        {"LeGeNd", SessionMode::Legend}, {"flow", SessionMode::Flow},   {"", std::nullopt},
        {"Zen ", std::nullopt},          {" Flow", std::nullopt},       {"legends", std::nullopt},
    };
    for (const auto& c : modes) EXPECT_EQ(parse_session_mode(c.text), c.expected) << '"' << c.text << '"';

    struct CategoryCase {
        const char* text;
        AppCategory expected;
    } categories[] = {
        {"Browser", AppCategory::Browser}, {"BROWSER", AppCategory::Browser}, {"Game", AppCategory::Game},
        {"games", AppCategory::Unknown},   {"", AppCategory::Unknown},        {"Unknown", AppCategory::Unknown},
        {"utility", AppCategory::Utility}, {" social", AppCategory::Unknown},
    };
    for (const auto& c : categories) EXPECT_EQ(parse_app_category(c.text), c.expected) << '"' << c.text << '"';
}

TEST(PresetRecords, WrittenWithEveryKeyInOrder) {
    Preset p{"p1", "Deep", "🌊", SessionMode::Flow, 60, {"A"}, {}, true, false, false, false, 1, 2, std::nullopt, 0};
    EXPECT_EQ(json::to_json(p),
              R"({"id":"p1","name":"Deep","icon":"🌊","mode":"Flow","durationMinutes":60,"whitelistedApps":["A"],)"
              R"("whitelistedDomains":[],"useDefaultBlocklist":true,"includeMentalPrep":false,"isDefault":false,)"
              R"("isLastSession":false,"createdAt":1,"updatedAt":2,"lastUsedAt":null,"usageCount":0})");
    p.last_used_at = 18446744073709551615u;
    EXPECT_NE(json::to_json(p).find(R"("lastUsedAt":18446744073709551615,)"), std::string::npos);

    EXPECT_EQ(json::to_json(AllPresets{}), R"({"lastSession":null,"userPresets":[],"defaultPresets":[]})");
    EXPECT_EQ(json::to_json(QuickStartConfig{SessionMode::Legend, -5, {"a"}, {"b"}, {}, {"c"}}),
              R"({"mode":"Legend","durationMinutes":-5,"whitelistedApps":["a"],"whitelistedDomains":["b"],)"
              R"("blockedApps":[],"blockedDomains":["c"]})");
    EXPECT_EQ(json::to_json(CachedApp{"i", "X", {}, {}, AppCategory::Game, false, true, false, {}, 3, 4}),
              R"({"id":"i","appName":"X","bundleId":null,"exePath":null,"category":"game","isBrowser":false,)"
              R"("isDefaultBlocked":true,"isDefaultWhitelisted":false,"userClassification":null,)"
              R"("firstSeenAt":3,"lastSeenAt":4})");
    EXPECT_EQ(json::to_json(InstalledApp{"Foo", "foo", "/a", std::nullopt, false}),
              R"({"name":"Foo","identifier":"foo","path":"/a","category":null,"isBrowser":false})");
}

TEST(PresetRecords, InputsAsThePageMaySendThem) {
    const std::string full = R"({"name":"N","icon":"i","mode":"flow","durationMinutes":25,"whitelistedApps":[],)"
                             R"("whitelistedDomains":["d"],"useDefaultBlocklist":true,"includeMentalPrep":false})";
    auto create = json::from_value<CreatePresetInput>(json::parse(full).value());
    ASSERT_TRUE(create) << create.error();
    EXPECT_EQ(create->mode, "flow") << "read as text; the command parses it";

    struct Case {
        std::string text;
        const char* error;  // nullptr: read
    } create_cases[] = {
        {R"({"name":"N","icon":"i","mode":"Zen","durationMinutes":25,"whitelistedApps":[],)"
         R"("whitelistedDomains":[],"useDefaultBlocklist":true})",
         "missing field `includeMentalPrep`"},
        {R"({"name":"N","icon":"i","mode":"Zen","durationMinutes":25.5})",
         "invalid type: floating point `25.5`, expected i32"},
        {R"(["N","i","Zen",25,[],[],true])", "invalid length 7, expected struct CreatePresetInput with 8 elements"},
        {R"("text")", "invalid type: string \"text\", expected struct CreatePresetInput"},
    };
    for (const auto& c : create_cases) {
        auto read = json::from_value<CreatePresetInput>(json::parse(c.text).value());
        ASSERT_FALSE(read) << c.text;
        EXPECT_EQ(read.error(), c.error) << c.text;
    }

    struct UpdateCase {
        std::string text;
        const char* error;
        bool name_given = false;
    } update_cases[] = {
        {R"({"id":"x"})", nullptr},
        {R"({"id":"x","name":null,"durationMinutes":null})", nullptr},
        {R"({"id":"x","name":"New"})", nullptr, true},
        {R"(["x",null,null,null,null,null,null,null,null])", nullptr},
        {R"({"name":"New"})", "missing field `id`"},
        {R"({"id":null})", "invalid type: null, expected a string"},
        {R"(["x"])", "invalid length 1, expected struct UpdatePresetInput with 9 elements"},
        {R"(7)", "invalid type: integer `7`, expected struct UpdatePresetInput"},
    };
    for (const auto& c : update_cases) {
        auto read = json::from_value<UpdatePresetInput>(json::parse(c.text).value());
        if (c.error) {
            ASSERT_FALSE(read) << c.text;
            EXPECT_EQ(read.error(), c.error) << c.text;
            continue;
        }
        ASSERT_TRUE(read) << c.text << ": " << read.error();
        EXPECT_EQ(read->id, "x");
        EXPECT_EQ(read->name.has_value(), c.name_given) << c.text;
        EXPECT_FALSE(read->duration_minutes.has_value()) << c.text;
        EXPECT_FALSE(read->whitelisted_apps.has_value()) << c.text;
    }
}

}  // namespace
}  // namespace tarnwell::testing
