// Day streaks over local calendar days, the weekly streak over ISO weeks (across year
// ends, with 53-week years), and the at-risk test.
#include "badge_fixture.h"
#include "badges/streaks.h"

namespace tarnwell::testing {
namespace {

using namespace badges;
using calendar::CivilDate;

constexpr std::uint64_t kEarlier = 1'000;  // start and update time of every seeded row

class StreakRules : public BadgeTest {
protected:
    // A stored row of `type` as an earlier session left it.
    void seed(const std::string& type, std::optional<std::string> last, std::int32_t current, std::int32_t longest) {
        auto row = get_or_create_streak(db(), type);
        ASSERT_TRUE(row);
        row->current_count = current;
        row->longest_count = longest;
        row->last_activity_date = std::move(last);
        row->started_at = kEarlier;
        row->updated_at = kEarlier;
        ASSERT_TRUE(update_streak(db(), *row));
    }

    Streak stored(const std::string& type) { return *get_or_create_streak(db(), type); }
};

TEST_F(StreakRules, DayStreakCountsLocalCalendarDays) {
    struct Case {
        const char* what;
        std::optional<std::string> last;
        std::int32_t current, longest;
        CivilDate today;
        int hour, minute;
        std::int32_t want_current, want_longest;
        bool restarted;  // start time becomes now
        bool written;
    } cases[] = {
        {"first session ever", std::nullopt, 0, 0, {2026, 3, 24}, 12, 0, 1, 1, true, true},
        {"same day again", "2026-03-24", 4, 6, {2026, 3, 24}, 18, 0, 4, 6, false, false},
        {"the next day", "2026-03-23", 4, 6, {2026, 3, 24}, 12, 0, 5, 6, false, true},
        {"the next day passes the longest", "2026-03-23", 6, 6, {2026, 3, 24}, 12, 0, 7, 7, false, true},
        {"a gap of two days restarts", "2026-03-22", 4, 6, {2026, 3, 24}, 12, 0, 1, 6, true, true},
        {"a date in the future keeps the count", "2026-03-25", 4, 6, {2026, 3, 24}, 12, 0, 4, 6, false, true},
        {"over the year end", "2025-12-31", 2, 2, {2026, 1, 1}, 0, 1, 3, 3, false, true},
        {"over a leap day", "2024-02-28", 2, 2, {2024, 2, 29}, 12, 0, 3, 3, false, true},
        {"an unpadded stored day is parsed, not compared as text", "2026-3-23", 1, 1, {2026, 3, 24}, 12, 0, 2, 2,
         false, true},
        // 19:00 local is already the next day in UTC: only the local date counts.
        {"evening of the same local day", "2026-03-24", 3, 3, {2026, 3, 24}, 23, 59, 3, 3, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        seed("daily", c.last, c.current, c.longest);
        at(c.today, c.hour, c.minute);
        const auto now = static_cast<std::uint64_t>(local_ms(c.today, c.hour, c.minute));
        auto got = update_day_streak(db(), "daily");
        ASSERT_TRUE(got) << got.error();
        EXPECT_EQ(got->current_count, c.want_current);
        EXPECT_EQ(got->longest_count, c.want_longest);
        EXPECT_EQ(got->started_at, c.restarted ? now : kEarlier);
        const Streak row = stored("daily");
        EXPECT_EQ(json::to_json(row), json::to_json(*got)) << "the reply is the stored row";
        EXPECT_EQ(row.updated_at, c.written ? now : kEarlier);
        EXPECT_EQ(row.last_activity_date, c.written ? std::optional(calendar::format_date(c.today)) : c.last);
    }
}

TEST_F(StreakRules, MidnightNotTheWorkdayBoundaryNorElapsedHoursSeparatesDays) {
    at({2026, 3, 23}, 23, 59);
    ASSERT_TRUE(update_day_streak(db(), "daily"));
    at({2026, 3, 24}, 0, 1);
    EXPECT_EQ(update_day_streak(db(), "daily")->current_count, 2) << "two minutes apart, two days";
    at({2026, 3, 24}, 4, 59);
    EXPECT_EQ(update_day_streak(db(), "daily")->current_count, 2) << "before 05:00 is still the same day";

    // A day of 23 hours (daylight saving starts): 22 h 40 min apart, yet the next day.
    set_time_zone("EST5EDT,M3.2.0,M11.1.0");
    clock.set(std::chrono::milliseconds(local_ms({2026, 3, 8}, 0, 30)));  // 00:30 EST
    ASSERT_TRUE(update_day_streak(db(), "flow_daily"));
    clock.set(std::chrono::milliseconds(local_ms({2026, 3, 8}, 23, 10)));  // 00:10 EDT on the 9th
    auto next = update_day_streak(db(), "flow_daily");
    ASSERT_TRUE(next);
    EXPECT_EQ(next->last_activity_date, "2026-03-09");
    EXPECT_EQ(next->current_count, 2);
}

TEST_F(StreakRules, AStoredDayThatDoesNotParseFailsAndStaysAsStored) {
    seed("zen_daily", "24/03/2026", 3, 3);
    auto got = update_day_streak(db(), "zen_daily");
    ASSERT_FALSE(got);
    EXPECT_EQ(got.error(), "input contains invalid characters");
    EXPECT_EQ(stored("zen_daily").last_activity_date, "24/03/2026");
    EXPECT_EQ(stored("zen_daily").updated_at, kEarlier);
}

TEST_F(StreakRules, AFailedWriteIsReportedWithItsPrefix) {
    seed("daily", "2026-03-23", 1, 1);
    ASSERT_TRUE(db().execute_batch("CREATE TRIGGER no_updates BEFORE UPDATE ON streaks BEGIN SELECT RAISE(ABORT, "
                                   "'disk says no'); END"));
    auto got = update_day_streak(db(), "daily");
    ASSERT_FALSE(got);
    EXPECT_EQ(got.error(), "Failed to update streak: disk says no");
}

TEST_F(StreakRules, WeekKeysUseTheIsoYear) {
    const struct {
        CivilDate date;
        const char* key;
    } cases[] = {
        {{2026, 3, 24}, "2026-W13"}, {{2026, 3, 1}, "2026-W9"},   {{2025, 12, 29}, "2026-W1"},
        {{2027, 1, 1}, "2026-W53"},  {{2027, 1, 4}, "2027-W1"},   {{2021, 1, 3}, "2020-W53"},
    };
    for (const auto& c : cases) EXPECT_EQ(week_key(c.date), c.key) << calendar::format_date(c.date);
}

TEST_F(StreakRules, WeekStreakFollowsOnlyTheVeryNextIsoWeek) {
    struct Case {
        const char* last;
        CivilDate today;
        std::int32_t want;  // from a stored count of 4
        bool restarted;
    } cases[] = {
        {"2026-W13", {2026, 3, 31}, 5, false},   // W14
        {"2026-W13", {2026, 4, 7}, 1, true},     // W15: a week missed
        {"2026-W53", {2027, 1, 4}, 5, false},    // 2026 has 53 weeks
        {"2025-W52", {2025, 12, 29}, 5, false},  // 2025 has 52; 29 December 2025 is 2026-W1
        {"2026-W52", {2027, 1, 4}, 1, true},     // W53 lies between
        {"2026-W51", {2027, 1, 4}, 1, true},
        {"2025-W53", {2025, 12, 29}, 1, true},   // not a week of 2025
        {"2026-W14", {2026, 3, 24}, 1, true},    // a week in the future
        {"abc-W13", {2026, 3, 31}, 1, true},     // a year that is not a number reads as 0
        {"2026-W60", {2027, 1, 4}, 1, true},
        {"2026W13", {2026, 3, 31}, 4, false},    // not a week key: the count stays
        {"2026-W13-W14", {2026, 3, 31}, 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.last);
        seed("weekly", std::string(c.last), 4, 9);
        at(c.today);
        auto got = update_week_streak(db());
        ASSERT_TRUE(got) << got.error();
        EXPECT_EQ(got->current_count, c.want);
        EXPECT_EQ(got->longest_count, 9);
        EXPECT_EQ(got->started_at, c.restarted ? std::optional<std::uint64_t>(local_ms(c.today)) : kEarlier);
        EXPECT_EQ(stored("weekly").last_activity_date, week_key(c.today));
    }
}

TEST_F(StreakRules, WeekStreakStartsOnceAndIgnoresTheSameWeek) {
    at({2026, 3, 23});
    auto first = update_week_streak(db());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->current_count, 1);
    EXPECT_EQ(first->longest_count, 1);
    EXPECT_EQ(first->last_activity_date, "2026-W13");
    at({2026, 3, 29}, 23, 0);  // the Sunday of the same week
    auto again = update_week_streak(db());
    EXPECT_EQ(json::to_json(*again), json::to_json(*first));
    EXPECT_EQ(stored("weekly").updated_at, first->updated_at) << "nothing written";
}

TEST_F(StreakRules, AtRiskOnlyWhenTheLastDayWasYesterday) {
    const CivilDate today{2026, 3, 1};
    const struct {
        std::optional<std::string> last;
        bool at_risk;
    } cases[] = {
        {"2026-02-28", true}, {"2026-03-01", false}, {"2026-02-27", false},
        {std::nullopt, false}, {"yesterday", false}, {"2026-03-02", false},
    };
    for (const auto& c : cases) {
        Streak s;
        s.last_activity_date = c.last;
        EXPECT_EQ(is_streak_at_risk(s, today), c.at_risk) << c.last.value_or("none");
    }
    at({2026, 3, 2}, 0, 30);  // the clock's local date is used when none is given
    Streak last_march_first;
    last_march_first.last_activity_date = "2026-03-01";
    EXPECT_TRUE(is_streak_at_risk(last_march_first));
}

}  // namespace
}  // namespace tarnwell::testing
