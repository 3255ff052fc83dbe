// The preset store as the page drives it: seeding, the three kinds of preset and their
// rules, the orders of get_all_presets, the failure texts and the console lines.
#include <gtest/gtest.h>

#include "presets/persistence.h"
#include "presets_fixture.h"

namespace tarnwell::testing {
namespace {

using presets::AllPresets;
using presets::Preset;
using presets::SessionMode;

struct PresetStore : PresetsTest {
    void SetUp() override { ASSERT_EQ(invoke("init_presets").answer, ok("null")); }

    Preset preset(const std::string& id) {
        auto p = with_db([&](sql::Connection& db) { return presets::load_preset(db, id); });
        EXPECT_TRUE(p) << p.error();
        return p ? *p : Preset{};
    }
    AllPresets all() {
        auto a = presets::load_all_presets(*state->lock());
        EXPECT_TRUE(a) << a.error();
        return a ? *a : AllPresets{};
    }
    std::string create(const std::string& name, const std::string& mode = "Flow") {
        presets::CreatePresetInput input{name, "\U0001F3AF", mode, 25, {"Editor"}, {"example.com"}, true, false};
        auto p = presets::create_user_preset(*state->lock(), input);
        EXPECT_TRUE(p) << p.error();
        return p ? p->id : std::string();
    }
    std::vector<std::string> ids(const std::vector<Preset>& list) {
        std::vector<std::string> out;
        for (const Preset& p : list) out.push_back(p.id);
        return out;
    }
    std::vector<std::string> dump() {
        return strings(
            "SELECT id || '|' || name || '|' || mode || '|' || usage_count || '|' || created_at || '|' ||"
            " COALESCE(last_used_at, '-') || '|' || whitelisted_apps || '|' || whitelisted_domains FROM presets"
            " UNION ALL SELECT id || '|' || domain || '|' || category || '|' || added_at FROM blocked_domains"
            " ORDER BY 1");
    }
};

TEST_F(PresetStore, SeedingPutsInTheBuiltInsAndBlockedDomainsOnce) {
    EXPECT_EQ(strings("SELECT id FROM presets WHERE is_default = 1 AND is_last_session = 0 AND usage_count = 0"
                      " AND use_default_blocklist = 1 AND include_mental_prep = 0 AND last_used_at IS NULL"
                      " AND created_at = " + std::to_string(T0) + " AND updated_at = created_at ORDER BY rowid"),
              (std::vector<std::string>{"default_quick_focus", "default_deep_work", "default_coding_sprint",
                                        "default_admin_email"}));
    EXPECT_EQ(strings("SELECT whitelisted_apps || whitelisted_domains FROM presets WHERE id = 'default_quick_focus'"),
              std::vector<std::string>{"[][]"});
    EXPECT_EQ(strings("SELECT COUNT(*) FROM blocked_domains WHERE is_default = 1 AND added_at = " +
                      std::to_string(T0)),
              std::vector<std::string>{"26"});

    const auto before = dump();
    at(T0 + DAY);
    auto again = invoke("init_presets");
    EXPECT_EQ(again.answer, ok("null"));
    EXPECT_EQ(again.out, "[Presets] Initialized preset system\n");
    EXPECT_EQ(dump(), before) << "a second run adds and changes nothing";
}

TEST_F(PresetStore, SeedingKeepsUsageAndRestoresOnlyWhatWasRemoved) {
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(presets::use_preset(*state->lock(), "default_coding_sprint"));
    exec("DELETE FROM presets WHERE id = 'default_deep_work';"
         "DELETE FROM blocked_domains WHERE domain = 'reddit.com';");
    const auto kept = strings("SELECT id FROM blocked_domains ORDER BY id");

    at(T0 + DAY);
    ASSERT_EQ(call("init_presets"), ok("null"));
    EXPECT_EQ(preset("default_coding_sprint").usage_count, 3);
    EXPECT_EQ(preset("default_coding_sprint").last_used_at, std::optional<std::uint64_t>(T0));
    const Preset back = preset("default_deep_work");
    EXPECT_EQ(back.usage_count, 0);
    EXPECT_EQ(back.last_used_at, std::nullopt);
    EXPECT_EQ(back.created_at, static_cast<std::uint64_t>(T0 + DAY));
    EXPECT_EQ(strings("SELECT added_at FROM blocked_domains WHERE domain = 'reddit.com'"),
              std::vector<std::string>{std::to_string(T0 + DAY)});
    auto ids_now = strings("SELECT id FROM blocked_domains WHERE domain <> 'reddit.com' ORDER BY id");
    EXPECT_EQ(ids_now.size(), 25u);
    for (const auto& id : ids_now) {
        EXPECT_NE(std::find(kept.begin(), kept.end(), id), kept.end()) << "the other rows keep their ids";
    }
}

TEST_F(PresetStore, TheTableRefusesAModeOutsideTheThree) {
    auto inserted = with_db([](sql::Connection& db) {
        return db.execute("INSERT INTO presets (id, name, mode, created_at, updated_at) VALUES ('x', 'X', 'flow', 0, 0)");
    });
    ASSERT_FALSE(inserted);
    EXPECT_EQ(inserted.error().rfind("CHECK constraint failed", 0), 0u) << inserted.error();
}

TEST_F(PresetStore, GetAllPresetsOrdersEachKind) {
    AllPresets fresh = all();
    EXPECT_EQ(fresh.last_session, std::nullopt);
    EXPECT_TRUE(fresh.user_presets.empty());
    std::vector<std::string> names;
    for (const Preset& p : fresh.default_presets) names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Admin & Email", "Coding Sprint", "Deep Work", "Quick Focus"}));

    at(T0 - 3 * DAY);
    const std::string used_long_ago = create("used long ago");
    const std::string old_unused = create("old, never used");
    at(T0 - 2 * DAY);
    const std::string used_yesterday = create("used yesterday");
    at(T0 - DAY);
    ASSERT_TRUE(presets::use_preset(*state->lock(), used_yesterday));
    at(T0 - DAY / 2);
    ASSERT_TRUE(presets::use_preset(*state->lock(), used_long_ago));
    at(T0 - DAY / 4);
    ASSERT_TRUE(presets::use_preset(*state->lock(), used_yesterday));  // used again, so more recent
    at(T0);
    const std::string new_unused = create("new, never used");
    ASSERT_TRUE(presets::save_as_last_session(*state->lock(), "zen", 20, {}, {}, true, true));

    AllPresets now = all();
    ASSERT_TRUE(now.last_session.has_value());
    EXPECT_EQ(now.last_session->id, "last_session");
    EXPECT_EQ(ids(now.user_presets), (std::vector<std::string>{used_yesterday, used_long_ago, new_unused, old_unused}))
        << "most recently used first, never-used after every used one, newest-created first among those";
    EXPECT_EQ(now.default_presets.size(), 4u) << "neither user nor last-session presets are built-ins";
}

TEST_F(PresetStore, AUserPresetIsCreatedUsedUpdatedAndDeleted) {
    auto created = invoke("create_user_preset",
                          R"({"input":{"name":"Writing","icon":"✍️","mode":"legend","durationMinutes":50,)"
                          R"("whitelistedApps":["Word","Notes \"draft\""],"whitelistedDomains":[],)"
                          R"("useDefaultBlocklist":false,"includeMentalPrep":true}})");
    ASSERT_TRUE(created.answer.ok) << created.answer.text;
    const std::string id = json::parse(created.answer.text).value().find("id")->as_string();
    EXPECT_EQ(created.answer.text,
              R"({"id":")" + id + R"(","name":"Writing","icon":"✍️","mode":"Legend","durationMinutes":50,)"
              R"("whitelistedApps":["Word","Notes \"draft\""],"whitelistedDomains":[],"useDefaultBlocklist":false,)"
              R"("includeMentalPrep":true,"isDefault":false,"isLastSession":false,"createdAt":1750000000000,)"
              R"("updatedAt":1750000000000,"lastUsedAt":null,"usageCount":0})");
    EXPECT_EQ(created.out, "[Presets] Created preset: Writing\n");
    EXPECT_EQ(strings("SELECT mode || whitelisted_apps FROM presets WHERE id = '" + id + "'"),
              std::vector<std::string>{R"(Legend["Word","Notes \"draft\""])"});

    at(T0 + 1000);
    auto used = invoke("use_preset", R"({"id":")" + id + R"("})");
    EXPECT_TRUE(used.answer.ok);
    EXPECT_EQ(used.out, "[Presets] Used preset: Writing\n");
    EXPECT_EQ(preset(id).usage_count, 1);

    at(T0 + 2000);
    auto updated = invoke("update_user_preset", R"({"input":{"id":")" + id + R"(","name":"Essays","icon":null}})");
    EXPECT_TRUE(updated.answer.ok) << updated.answer.text;
    EXPECT_EQ(updated.out, "[Presets] Updated preset: Essays\n");
    Preset after = preset(id);
    EXPECT_EQ(after.name, "Essays");
    EXPECT_EQ(after.icon, "✍️") << "null keeps the stored value";
    EXPECT_EQ(after.mode, SessionMode::Legend);
    EXPECT_EQ(after.duration_minutes, 50);
    EXPECT_EQ(after.whitelisted_apps, (std::vector<std::string>{"Word", "Notes \"draft\""}));
    EXPECT_FALSE(after.use_default_blocklist);
    EXPECT_TRUE(after.include_mental_prep);
    EXPECT_EQ(after.updated_at, static_cast<std::uint64_t>(T0 + 2000));
    EXPECT_EQ(after.created_at, static_cast<std::uint64_t>(T0));
    EXPECT_EQ(after.last_used_at, std::optional<std::uint64_t>(T0 + 1000));
    EXPECT_EQ(after.usage_count, 1);

    auto deleted = invoke("delete_user_preset", R"({"id":")" + id + R"("})");
    EXPECT_EQ(deleted.answer, ok("null"));
    EXPECT_EQ(deleted.out, "[Presets] Deleted preset: " + id + "\n");
    EXPECT_EQ(call("get_preset", R"({"id":")" + id + R"("})"), err("Preset not found: Query returned no rows"));
}

TEST_F(PresetStore, EachRuleFailsWithItsText) {
    ASSERT_TRUE(presets::save_as_last_session(*state->lock(), "Flow", 30, {}, {}, true, true));
    const std::string mine = create("Mine");
    struct Case {
        const char* what;
        const char* command;
        std::string args;
        Answer expected;
    } cases[] = {
        {"unknown id", "get_preset", R"({"id":"nope"})", err("Preset not found: Query returned no rows")},
        {"unknown id", "use_preset", R"({"id":"nope"})", err("Preset not found: Query returned no rows")},
        {"unknown id", "delete_user_preset", R"({"id":"nope"})", err("Preset not found: Query returned no rows")},
        {"unknown id", "update_user_preset", R"({"input":{"id":"nope","name":"X"}})",
         err("Preset not found: Query returned no rows")},
        {"built-in", "delete_user_preset", R"({"id":"default_quick_focus"})", err("Cannot delete default presets")},
        {"last session", "delete_user_preset", R"({"id":"last_session"})", err("Cannot delete Last Session preset")},
        {"built-in", "update_user_preset", R"({"input":{"id":"default_deep_work","name":"X"}})",
         err("Cannot edit default presets")},
        {"trailing blank", "create_user_preset",
         R"({"input":{"name":"A","icon":"a","mode":"Legend ","durationMinutes":1,"whitelistedApps":[],)"
         R"("whitelistedDomains":[],"useDefaultBlocklist":true,"includeMentalPrep":true}})",
         err("Invalid mode: Legend ")},
        {"unknown mode", "save_as_last_session",
         R"({"mode":"deep","durationMinutes":1,"whitelistedApps":[],"whitelistedDomains":[],)"
         R"("useDefaultBlocklist":true,"includeMentalPrep":true})",
         err("Invalid mode: deep")},
        {"decoding", "create_user_preset", R"({"input":{"name":"A"}})",
         err("invalid args `input` for command `create_user_preset`: missing field `icon`")},
    };
    const auto before = dump();
    for (const Case& c : cases) {
        EXPECT_EQ(call(c.command, c.args), c.expected) << c.what << ": " << c.command;
    }
    EXPECT_EQ(dump(), before) << "no failure changes a row";

    // A mode given to an update is written as given; the table's check refuses "flow".
    auto lower = call("update_user_preset", R"({"input":{"id":")" + mine + R"(","mode":"flow","name":"Changed"}})");
    EXPECT_FALSE(lower.ok);
    EXPECT_EQ(lower.text.rfind("Failed to update preset: CHECK constraint failed", 0), 0u) << lower.text;
    EXPECT_EQ(preset(mine).name, "Mine");
    EXPECT_TRUE(call("update_user_preset", R"({"input":{"id":")" + mine + R"(","mode":"Legend"}})").ok);
    EXPECT_EQ(preset(mine).mode, SessionMode::Legend);
    EXPECT_TRUE(call("update_user_preset", R"({"input":{"id":"last_session","name":"Renamed"}})").ok)
        << "the last-session preset may be edited";
}

TEST_F(PresetStore, FiveUserPresetsAtMost) {
    ASSERT_TRUE(presets::save_as_last_session(*state->lock(), "Zen", 30, {}, {}, true, true));
    for (int i = 0; i < 5; ++i) create("P" + std::to_string(i));
    EXPECT_EQ(call("get_user_preset_count"), ok("5")) << "built-ins and the last-session preset do not count";
    for (const char* mode : {"Flow", "not a mode"}) {
        presets::CreatePresetInput input{"Sixth", "x", mode, 25, {}, {}, true, true};
        auto refused = presets::create_user_preset(*state->lock(), input);
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.error(), "Maximum of 5 presets allowed. Please delete one first.") << mode;
    }
    EXPECT_EQ(call("get_user_preset_count"), ok("5"));
}

TEST_F(PresetStore, UsingAndSavingTheLastSession) {
    at(T0 + 1);
    ASSERT_TRUE(presets::use_preset(*state->lock(), "default_quick_focus"));
    at(T0 + 2);
    ASSERT_TRUE(presets::use_preset(*state->lock(), "default_quick_focus"));
    EXPECT_EQ(preset("default_quick_focus").usage_count, 2);
    EXPECT_EQ(preset("default_quick_focus").last_used_at, std::optional<std::uint64_t>(T0 + 2));

    auto saved = invoke("save_as_last_session",
                        R"({"mode":"FLOW","durationMinutes":45,"whitelistedApps":["Editor"],)"
                        R"("whitelistedDomains":["github.com"],"useDefaultBlocklist":false,"includeMentalPrep":true})");
    EXPECT_EQ(saved.answer, ok("null"));
    EXPECT_EQ(saved.out, "[Presets] Saved last session\n");
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(presets::use_preset(*state->lock(), "last_session"));
    ASSERT_TRUE(presets::update_user_preset(*state->lock(), {"last_session", "Edited", {}, {}, {}, {}, {}, {}, {}}));

    at(T0 + DAY);
    ASSERT_TRUE(presets::save_as_last_session(*state->lock(), "zen", 15, {}, {}, true, false));
    const Preset last = preset("last_session");
    EXPECT_EQ(last.name, "Last Session") << "the row is replaced whole; edits are gone";
    EXPECT_EQ(last.icon, "\U0001F504");
    EXPECT_EQ(last.mode, SessionMode::Zen);
    EXPECT_EQ(last.duration_minutes, 15);
    EXPECT_EQ(last.usage_count, 0);
    const auto now = static_cast<std::uint64_t>(T0 + DAY);
    EXPECT_EQ(last.created_at, now);
    EXPECT_EQ(last.updated_at, now);
    EXPECT_EQ(last.last_used_at, std::optional<std::uint64_t>(now));
    EXPECT_TRUE(last.is_last_session);
    EXPECT_FALSE(last.is_default);
    EXPECT_EQ(strings("SELECT COUNT(*) FROM presets WHERE is_last_session = 1"), std::vector<std::string>{"1"});
}

TEST_F(PresetStore, StoredRowsReadLeniently) {
    const std::string id = create("Odd lists");
    exec("UPDATE presets SET whitelisted_apps = 'not json', whitelisted_domains = '[1,2]' WHERE id = '" + id + "'");
    const Preset odd = preset(id);
    EXPECT_TRUE(odd.whitelisted_apps.empty());
    EXPECT_TRUE(odd.whitelisted_domains.empty());

    exec("UPDATE presets SET usage_count = 'many' WHERE id = '" + id + "'");
    auto broken = presets::load_all_presets(*state->lock());
    ASSERT_FALSE(broken);
    EXPECT_EQ(broken.error(), "Invalid column type Text at index: 14, name: usage_count");
    EXPECT_EQ(call("get_preset", R"({"id":")" + id + R"("})"),
              err("Preset not found: Invalid column type Text at index: 14, name: usage_count"));
}

TEST_F(PresetStore, AModeStoredByAnotherHandReadsCaseInsensitivelyElseAsZen) {
    // A table made without the check, as another tool might leave it.
    exec("DROP TABLE presets;"
         "CREATE TABLE presets (id TEXT PRIMARY KEY, name TEXT, icon TEXT, mode TEXT, duration_minutes INTEGER,"
         " whitelisted_apps TEXT, whitelisted_domains TEXT, use_default_blocklist BOOLEAN,"
         " include_mental_prep BOOLEAN, is_default BOOLEAN, is_last_session BOOLEAN, created_at INTEGER,"
         " updated_at INTEGER, last_used_at INTEGER, usage_count INTEGER);"
         "INSERT INTO presets VALUES ('a', 'A', 'x', 'LEGEND', 1, '[]', '[]', 1, 1, 0, 0, 1, 1, NULL, 0);"
         "INSERT INTO presets VALUES ('b', 'B', 'x', 'Deep', 1, '[]', '[]', 1, 1, 0, 0, 1, 1, NULL, 0);");
    EXPECT_EQ(preset("a").mode, SessionMode::Legend);
    EXPECT_EQ(preset("b").mode, SessionMode::Zen);
}

TEST(PresetStoreBeforeInit, CommandsReportTheMissingTable) {
    ::testing::internal::CaptureStdout();
    sql::Connection bare = migrated_memory_database();
    ::testing::internal::GetCapturedStdout();
    auto all = presets::load_all_presets(bare);
    ASSERT_FALSE(all);
    EXPECT_EQ(all.error(), "no such table: presets");
    auto count = presets::count_user_presets(bare);
    ASSERT_FALSE(count);
    EXPECT_EQ(count.error(), "no such table: presets");
}

TEST_F(PresetStore, APoisonedLockFailsEveryCommandBeforeItStarts) {
    state->lock().poison();
    const char* poisoned = "poisoned lock: another task failed inside";
    for (const auto& [command, args] : std::vector<std::pair<std::string, std::string>>{
             {"init_presets", "{}"},
             {"get_all_presets", "{}"},
             {"get_preset", R"({"id":"default_deep_work"})"},
             {"use_preset", R"({"id":"default_deep_work"})"},
             {"delete_user_preset", R"({"id":"x"})"},
             {"update_user_preset", R"({"input":{"id":"x"}})"},
             {"get_user_preset_count", "{}"},
             {"save_as_last_session", R"({"mode":"nope","durationMinutes":1,"whitelistedApps":[],)"
                                      R"("whitelistedDomains":[],"useDefaultBlocklist":true,"includeMentalPrep":true})"},
         }) {
        EXPECT_EQ(call(command, args), err(poisoned)) << command;
    }
}

}  // namespace
}  // namespace tarnwell::testing
