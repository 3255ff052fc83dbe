// The badge tables and their store: the schema script, counters
// that read 0 until written, unlocks that keep their first row, get-or-create rows and
// the newest-first badge lists.
#include <regex>

#include "badge_fixture.h"

namespace tarnwell::testing {
namespace {

using namespace badges;

using BadgeStore = BadgeTest;

TEST_F(BadgeStore, SchemaScriptRunsAgainWithoutChangingAnything) {
    ASSERT_TRUE(save_user_badge(db(), UserBadge{"", "first_blood", 1, std::nullopt, std::nullopt}));
    const auto schema = column("SELECT sql FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' ORDER BY name");
    EXPECT_EQ(schema.size(), 7u) << "four tables and three indexes";
    EXPECT_TRUE(create_badge_tables(db()));
    EXPECT_EQ(column("SELECT sql FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' ORDER BY name"), schema);
    EXPECT_EQ(column("SELECT badge_id FROM user_badges"), std::vector<std::string>{"first_blood"});
}

TEST_F(BadgeStore, AFailedScriptCarriesItsPrefix) {
    auto fresh = sql::Connection::open(":memory:");
    ASSERT_TRUE(fresh);
    ASSERT_TRUE(fresh->execute_batch("PRAGMA query_only = 1"));
    Status s = create_badge_tables(*fresh);
    ASSERT_FALSE(s);
    EXPECT_EQ(s.error(), "Failed to create badge tables: attempt to write a readonly database");
}

TEST_F(BadgeStore, CountersReadZeroUntilWrittenThenAddAndRaise) {
    EXPECT_EQ(*get_lifetime_stat(db(), "never_written"), 0);
    EXPECT_EQ(*increment_lifetime_stat(db(), "total_focus_minutes", 25), 25);
    EXPECT_EQ(*increment_lifetime_stat(db(), "total_focus_minutes", 5), 30);

    clock.set(std::chrono::milliseconds(1000));
    ASSERT_TRUE(raise_lifetime_stat(db(), "best_bandwidth", -4));
    EXPECT_EQ(*get_lifetime_stat(db(), "best_bandwidth"), -4) << "a new key stores the value given";
    clock.set(std::chrono::milliseconds(2000));
    ASSERT_TRUE(raise_lifetime_stat(db(), "best_bandwidth", 70));
    clock.set(std::chrono::milliseconds(3000));
    ASSERT_TRUE(raise_lifetime_stat(db(), "best_bandwidth", 60));
    EXPECT_EQ(column("SELECT value || ' ' || updated_at FROM lifetime_stats WHERE key = 'best_bandwidth'"),
              std::vector<std::string>{"70 3000"})
        << "a smaller value keeps the stored one but moves the update time";

    ASSERT_TRUE(db().execute_batch("UPDATE lifetime_stats SET value = 3000000000 WHERE key = 'best_bandwidth'"));
    auto too_big = get_lifetime_stat(db(), "best_bandwidth");
    ASSERT_FALSE(too_big);
    EXPECT_EQ(too_big.error(), "Integer 3000000000 out of range at index 0");
}

TEST_F(BadgeStore, AnUnlockIsStoredOnceWithAFreshIdWhenNoneIsGiven) {
    ASSERT_TRUE(save_user_badge(db(), UserBadge{"", "the_wall", 100, std::string("s1"), std::string("{}")}));
    ASSERT_TRUE(save_user_badge(db(), UserBadge{"other-id", "the_wall", 200, std::string("s2"), std::nullopt}))
        << "a badge already stored is no error";
    const auto rows = column("SELECT id || '|' || unlocked_at || '|' || session_id || '|' || metadata FROM user_badges");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(std::regex_match(rows[0], std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"
                                                     "\\|100\\|s1\\|\\{\\}")))
        << rows[0];
    EXPECT_TRUE(*is_badge_unlocked(db(), "the_wall"));
    EXPECT_FALSE(*is_badge_unlocked(db(), "The_Wall"));

    refuse_insert("user_badges");
    Status refused = save_user_badge(db(), UserBadge{"", "one_hp", 1, std::nullopt, std::nullopt});
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "Failed to save badge: disk says no");
}

TEST_F(BadgeStore, BadgeListsAreNewestFirstAndHonourTheLimit) {
    const char* ids[] = {"a", "b", "c", "d"};
    const std::uint64_t times[] = {10, 30, 30, 20};  // b and c unlocked in the same millisecond, c stored later
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(save_user_badge(db(), UserBadge{"", ids[i], times[i], {}, {}}));
    auto badge_ids = [](const std::vector<UserBadge>& list) {
        std::vector<std::string> out;
        for (const auto& b : list) out.push_back(b.badge_id);
        return out;
    };
    EXPECT_EQ(badge_ids(*load_user_badges(db())), (std::vector<std::string>{"c", "b", "d", "a"}));
    EXPECT_EQ(badge_ids(*load_recent_badges(db(), 3)), (std::vector<std::string>{"c", "b", "d"}));
    EXPECT_TRUE(load_recent_badges(db(), 0)->empty());
    EXPECT_EQ(load_recent_badges(db(), -1)->size(), 4u) << "a negative limit is no limit";
    EXPECT_EQ(*count_user_badges(db()), 4);
}

TEST_F(BadgeStore, StreakRowsAreCreatedOnFirstReadAndUpdatedInPlace) {
    clock.set(std::chrono::milliseconds(5000));
    auto created = get_or_create_streak(db(), "monthly");
    ASSERT_TRUE(created);
    EXPECT_EQ(created->current_count, 0);
    EXPECT_EQ(created->longest_count, 0);
    EXPECT_FALSE(created->last_activity_date);
    EXPECT_FALSE(created->started_at);
    EXPECT_EQ(created->updated_at, 5000u);
    EXPECT_EQ(created->id.size(), 36u);
    EXPECT_EQ(get_or_create_streak(db(), "monthly")->id, created->id);

    Streak changed = *created;
    changed.current_count = 4;
    changed.longest_count = 9;
    changed.last_activity_date = "2026-03-24";
    changed.started_at = 77;
    changed.updated_at = 6000;
    ASSERT_TRUE(update_streak(db(), changed));
    auto all = load_streaks(db());
    ASSERT_TRUE(all);
    ASSERT_EQ(all->size(), 1u);
    EXPECT_EQ(json::to_json(all->front()), json::to_json(changed));

    changed.streak_type = "no_such_row";
    EXPECT_TRUE(update_streak(db(), changed)) << "a type without a row changes nothing";
    EXPECT_EQ(load_streaks(db())->size(), 1u);
}

TEST_F(BadgeStore, ProgressRowKeepsTheTargetItWasCreatedWith) {
    clock.set(std::chrono::milliseconds(42));
    auto first = get_or_create_badge_progress(db(), "getting_started", 5);
    ASSERT_TRUE(first);
    EXPECT_EQ(json::to_json(*first), R"({"badgeId":"getting_started","currentValue":0,"targetValue":5,"updatedAt":42})");
    clock.set(std::chrono::milliseconds(99));
    EXPECT_EQ(json::to_json(*get_or_create_badge_progress(db(), "getting_started", 8)), json::to_json(*first));
}

}  // namespace
}  // namespace tarnwell::testing
