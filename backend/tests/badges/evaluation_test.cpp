// The post-session evaluation: what a completed session writes, which badges it unlocks
// and in what order, the meta and custom badges, and what stays written when it fails.
#include <algorithm>
#include <set>

#include "badge_fixture.h"
#include "badges/evaluation.h"
#include "badges/streaks.h"

namespace tarnwell::testing {
namespace {

using namespace badges;
using calendar::CivilDate;
using Ids = std::vector<std::string>;

class Evaluate : public BadgeTest {
protected:
    Result<BadgeEvaluationResult> evaluate(const SessionStatsForBadges& stats) {
        ::testing::internal::CaptureStdout();
        auto r = run_badge_evaluation(db(), stats);
        printed = ::testing::internal::GetCapturedStdout();
        return r;
    }

    // The ids the evaluation unlocked, in the order it reports them.
    Ids unlocked(const SessionStatsForBadges& stats) {
        auto r = evaluate(stats);
        EXPECT_TRUE(r) << r.error();
        Ids ids;
        if (r) {
            for (const auto& b : r->unlocked) ids.push_back(b.badge_id);
        }
        return ids;
    }

    std::vector<std::string> counters() { return column("SELECT key || '=' || value FROM lifetime_stats ORDER BY key"); }

    void forget_everything() {
        ASSERT_TRUE(db().execute_batch(
            "DELETE FROM user_badges; DELETE FROM streaks; DELETE FROM badge_progress; DELETE FROM lifetime_stats;"));
    }

    // Stores unlocked badges as earlier sessions would have.
    void unlocked_before(const Ids& ids) {
        for (const auto& id : ids) ASSERT_TRUE(save_user_badge(db(), UserBadge{"", id, 1, std::nullopt, std::nullopt}));
    }

    std::string printed;
};

TEST_F(Evaluate, ASessionThatIsNotCompletedChangesNothing) {
    auto stats = completed("Legend", 120, 100);
    stats.completed = false;
    stats.quit_early = true;
    auto r = evaluate(stats);
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(json::to_json(*r), R"({"unlocked":[],"progressUpdates":[],"streakUpdates":[]})");
    EXPECT_EQ(column("SELECT (SELECT COUNT(*) FROM user_badges) + (SELECT COUNT(*) FROM streaks) + "
                     "(SELECT COUNT(*) FROM badge_progress) + (SELECT COUNT(*) FROM lifetime_stats)"),
              Ids{"0"});
}

TEST_F(Evaluate, AFirstCompletedSessionCountsAndUnlocks) {
    const auto stats = completed("Zen", 25, 85);
    auto r = evaluate(stats);
    ASSERT_TRUE(r) << r.error();

    EXPECT_EQ(counters(), (Ids{"best_bandwidth=85", "perfect_sessions=1", "sessions_20260324=1", "total_distractions=0",
                               "total_focus_minutes=25", "total_sessions=1", "zen_sessions=1"}));

    ASSERT_EQ(r->streak_updates.size(), 3u);
    const char* types[] = {"daily", "zen_daily", "weekly"};
    const char* last[] = {"2026-03-24", "2026-03-24", "2026-W13"};
    for (int i = 0; i < 3; ++i) {
        const Streak& s = r->streak_updates[i];
        EXPECT_EQ(s.streak_type, types[i]);
        EXPECT_EQ(s.current_count, 1);
        EXPECT_EQ(s.longest_count, 1);
        EXPECT_EQ(s.last_activity_date, last[i]);
    }

    const auto now = static_cast<std::uint64_t>(local_ms({2026, 3, 24}));
    ASSERT_EQ(r->unlocked.size(), 3u);
    const char* ids[] = {"first_blood", "flow_state", "the_wall"};
    for (int i = 0; i < 3; ++i) {
        const UserBadge& b = r->unlocked[i];
        EXPECT_EQ(b.badge_id, ids[i]);
        EXPECT_EQ(b.id, "") << "the reply does not carry the stored row's id";
        EXPECT_EQ(b.unlocked_at, now);
        EXPECT_EQ(b.session_id, "session-1");
        EXPECT_EQ(b.metadata, json::to_json(stats));
    }
    EXPECT_EQ(printed,
              "[Badges] Unlocked: \U0001FA78 - First Blood\n[Badges] Unlocked: \u26A1 - Flow State\n"
              "[Badges] Unlocked: \U0001F9F1 - The Wall\n");

    // Six session counts, five mode counts, three focus-time badges, in catalogue order.
    Ids progress;
    for (const auto& p : r->progress_updates) {
        progress.push_back(p.badge_id + " " + std::to_string(p.current_value) + "/" + std::to_string(p.target_value));
    }
    EXPECT_EQ(progress, (Ids{"first_blood 1/1", "getting_started 1/5", "double_digits 1/10", "quarter_century 1/25",
                             "fifty_club 1/50", "centurion 1/100", "zen_initiate 1/5", "flow_rider 0/10",
                             "legend_born 0/1", "legend_proven 0/10", "legend_eternal 0/50", "hour_hero 25/60",
                             "time_thief 25/600", "time_lord 25/6000"}));
    EXPECT_EQ(column("SELECT COUNT(*) FROM badge_progress WHERE current_value = 0 AND updated_at = " +
                     std::to_string(now)),
              Ids{"14"});
}

TEST_F(Evaluate, TheSameFiguresAgainOnTheSameDayOnlyCount) {
    const auto stats = completed("Zen", 25, 85);
    auto first = evaluate(stats);
    ASSERT_TRUE(first);
    at({2026, 3, 24}, 18);
    auto again = evaluate(stats);
    ASSERT_TRUE(again) << again.error();
    EXPECT_TRUE(again->unlocked.empty());
    EXPECT_EQ(json::to_json(again->streak_updates), json::to_json(first->streak_updates)) << "streaks unchanged";
    EXPECT_EQ(again->progress_updates.size(), 13u) << "first_blood is unlocked and no longer tested";
    EXPECT_EQ(again->progress_updates.front().badge_id, "getting_started");
    EXPECT_EQ(again->progress_updates.front().current_value, 2);
    EXPECT_EQ(again->progress_updates.back().current_value, 50);
    EXPECT_EQ(counters(), (Ids{"best_bandwidth=85", "perfect_sessions=2", "sessions_20260324=2", "total_distractions=0",
                               "total_focus_minutes=50", "total_sessions=2", "zen_sessions=2"}));
}

TEST_F(Evaluate, ASequenceOfSessionsUnlocksInCatalogueOrderThenMetaThenCustom) {
    auto session = [](std::string mode, int minutes, int bandwidth, int distractions) {
        auto s = completed(std::move(mode), minutes, bandwidth);
        s.distraction_count = distractions;
        return s;
    };
    auto gates = [](SessionStatsForBadges s, int shown, int returned, int extensions = 0) {
        s.delay_gates_shown = shown;
        s.delay_gates_returned = returned;
        s.extensions_survived = extensions;
        return s;
    };
    const struct Step {
        CivilDate day;
        int hour;
        SessionStatsForBadges stats;
        Ids unlocked;
    } steps[] = {
        {{2026, 3, 23}, 12, session("Zen", 25, 85, 0), {"first_blood", "flow_state", "the_wall"}},
        {{2026, 3, 23}, 13, session("Zen", 25, 1, 5), {"the_fall", "rock_bottom", "one_hp", "doomscroller"}},
        {{2026, 3, 23},
         14,
         gates(session("Legend", 90, 80, 0), 3, 3, 1),
         {"laser_focus", "legend_born", "extension_survivor", "hour_hero", "marathon", "triple_threat",
          "redemption_arc"}},
        {{2026, 3, 24}, 4, gates(session("Flow", 25, 50, 2), 3, 0), {"no_willpower", "night_owl"}},
        // The 20th badge is a custom one, unlocked after the meta check: no badge_collector yet.
        {{2026, 3, 25}, 6, session("Flow", 30, 95, 0), {"getting_started", "three_day_streak", "untouchable", "early_bird"}},
        // Twenty stored before the catalogue test of badge_collector.
        {{2026, 3, 26}, 12, session("Zen", 25, 60, 1), {"badge_collector"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(calendar::format_date(step.day) + " " + std::to_string(step.hour) + ":00");
        at(step.day, step.hour);
        EXPECT_EQ(unlocked(step.stats), step.unlocked);
    }
    EXPECT_EQ(*count_user_badges(db()), 21);
    EXPECT_EQ(column("SELECT metadata IS NOT NULL FROM user_badges WHERE badge_id = 'badge_collector'"), Ids{"1"})
        << "unlocked by its catalogue test, so it carries the session's figures";
    EXPECT_EQ(column("SELECT streak_type || ' ' || current_count || ' ' || longest_count || ' ' || last_activity_date "
                     "FROM streaks ORDER BY streak_type"),
              (Ids{"daily 4 4 2026-03-26", "flow_daily 2 2 2026-03-25", "legend_daily 1 1 2026-03-23",
                   "weekly 1 1 2026-W13", "zen_daily 1 1 2026-03-26"}));
}

TEST_F(Evaluate, EachRequirementKindAgainstItsThreshold) {
    struct Case {
        const char* what;
        const char* before;  // SQL run on empty tables first
        SessionStatsForBadges stats;
        Ids unlocked, locked;
    };
    auto with = [](auto change) {
        auto s = completed("Zen", 25, 50);
        s.distraction_count = 1;  // keeps the_wall out of the way unless a case wants it
        change(s);
        return s;
    };
    auto counter = [](const char* key, int value) {
        return std::string("INSERT INTO lifetime_stats VALUES ('") + key + "', " + std::to_string(value) + ", 0)";
    };
    auto streak = [](const char* last, int count) {
        return std::string("INSERT INTO streaks VALUES ('x', 'daily', ") + std::to_string(count) + ", " +
               std::to_string(count) + ", '" + last + "', 0, 0)";
    };
    const std::string sessions_4 = counter("total_sessions", 4), sessions_3 = counter("total_sessions", 3);
    const std::string zen_4 = counter("zen_sessions", 4), focus_35 = counter("total_focus_minutes", 35),
                      focus_34 = counter("total_focus_minutes", 34), today_2 = counter("sessions_20260324", 2),
                      yesterday_2 = counter("sessions_20260323", 2), shares_1 = counter("total_shares", 1),
                      shares_10 = counter("total_shares", 10), streak_yesterday = streak("2026-03-23", 2),
                      streak_gap = streak("2026-03-22", 2);
    const Case cases[] = {
        {"total sessions reach 5", sessions_4.c_str(), with([](auto&) {}), {"getting_started"}, {}},
        {"total sessions reach 4", sessions_3.c_str(), with([](auto&) {}), {}, {"getting_started"}},
        {"zen sessions reach 5", zen_4.c_str(), with([](auto&) {}), {"zen_initiate"}, {}},
        {"a mode in capitals counts", zen_4.c_str(), with([](auto& s) { s.mode = "ZEN"; }), {"zen_initiate"}, {}},
        {"another mode does not", zen_4.c_str(), with([](auto& s) { s.mode = "Flow"; }), {}, {"zen_initiate"}},
        {"a first Legend session", "", with([](auto& s) { s.mode = "Legend"; }), {"first_blood", "legend_born"}, {}},
        {"day streak reaches 3", streak_yesterday.c_str(), with([](auto&) {}), {"three_day_streak"}, {}},
        {"day streak restarts", streak_gap.c_str(), with([](auto&) {}), {}, {"three_day_streak"}},
        {"bandwidth 80", "", with([](auto& s) { s.final_bandwidth = 80; }), {"flow_state"}, {"untouchable"}},
        {"bandwidth 79", "", with([](auto& s) { s.final_bandwidth = 79; }), {}, {"flow_state"}},
        {"bandwidth 100", "", with([](auto& s) { s.final_bandwidth = 100; }),
         {"flow_state", "untouchable", "perfect_session"}, {}},
        {"bandwidth 20", "", with([](auto& s) { s.final_bandwidth = 20; }), {"the_fall"}, {"rock_bottom", "one_hp"}},
        {"bandwidth 21", "", with([](auto& s) { s.final_bandwidth = 21; }), {}, {"the_fall"}},
        {"bandwidth 1", "", with([](auto& s) { s.final_bandwidth = 1; }), {"the_fall", "rock_bottom", "one_hp"}, {}},
        {"no distractions", "", with([](auto& s) { s.distraction_count = 0; }), {"the_wall"}, {}},
        {"5 distractions", "", with([](auto& s) { s.distraction_count = 5; }), {"doomscroller"}, {"serial_offender"}},
        {"10 distractions", "", with([](auto& s) { s.distraction_count = 10; }), {"doomscroller", "serial_offender"},
         {}},
        {"no gates shown", "", with([](auto&) {}), {}, {"laser_focus", "no_willpower"}},
        {"every gate returned", "", with([](auto& s) { s.delay_gates_shown = s.delay_gates_returned = 3; }),
         {"laser_focus"}, {"no_willpower"}},
        {"no gate returned", "", with([](auto& s) { s.delay_gates_shown = 3; }), {"no_willpower"}, {"laser_focus"}},
        {"some gates returned", "",
         with([](auto& s) {
             s.delay_gates_shown = 3;
             s.delay_gates_returned = 1;
         }),
         {}, {"laser_focus", "no_willpower"}},
        {"third session today", today_2.c_str(), with([](auto&) {}), {"triple_threat"}, {}},
        {"third session over two days", yesterday_2.c_str(), with([](auto&) {}), {}, {"triple_threat"}},
        {"60 minutes of focus in all", focus_35.c_str(), with([](auto&) {}), {"hour_hero"}, {"time_thief"}},
        {"59 minutes of focus in all", focus_34.c_str(), with([](auto&) {}), {}, {"hour_hero"}},
        {"a 90-minute session", "", with([](auto& s) { s.duration_minutes = 90; }), {"marathon"}, {}},
        {"an 89-minute session", "", with([](auto& s) { s.duration_minutes = 89; }), {}, {"marathon"}},
        {"one extension in Zen", "", with([](auto& s) { s.extensions_survived = 1; }), {"extension_survivor"},
         {"triple_extension"}},
        {"three extensions", "", with([](auto& s) { s.extensions_survived = 3; }),
         {"extension_survivor", "triple_extension"}, {}},
        {"one share", shares_1.c_str(), with([](auto&) {}), {"first_share"}, {"influencer"}},
        {"ten shares", shares_10.c_str(), with([](auto&) {}), {"first_share", "influencer"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        forget_everything();
        if (*c.before) {
            ASSERT_TRUE(db().execute_batch(c.before));
        }
        const Ids got = unlocked(c.stats);
        const std::set<std::string> got_set(got.begin(), got.end());
        for (const auto& id : c.unlocked) EXPECT_TRUE(got_set.count(id)) << id << " should unlock";
        for (const auto& id : c.locked) EXPECT_FALSE(got_set.count(id)) << id << " should stay locked";
        for (const char* never : {"comeback_kid", "phoenix", "badge_collector"}) EXPECT_FALSE(got_set.count(never));
    }
}

// No catalogue entry uses the weekly kind; entries of the test's own show it and a
// custom requirement, which the general test never satisfies.
TEST_F(Evaluate, WeeklyStreakKindReadsTheWeekRowAndCustomNeverHolds) {
    BadgeDefinition two_weeks, custom;
    two_weeks.id = "two_weeks";
    two_weeks.requirement = {RequirementKind::WeeklyStreak, 2, {}};
    custom.id = "night_owl";  // named by its own rule, never by the general test
    custom.requirement = {RequirementKind::Custom, 0, "night_owl"};
    const std::vector<BadgeDefinition> entries = {custom, two_weeks};
    auto ids = [&](const SessionStatsForBadges& stats) {
        ::testing::internal::CaptureStdout();
        auto r = run_badge_evaluation(db(), stats, entries);
        ::testing::internal::GetCapturedStdout();
        EXPECT_TRUE(r) << r.error();
        Ids out;
        if (r) {
            for (const auto& b : r->unlocked) out.push_back(b.badge_id);
        }
        return out;
    };
    at({2026, 3, 25});  // 2026-W13
    EXPECT_EQ(ids(completed()), Ids{});
    at({2026, 4, 1});  // W14, a week later: the daily streak is back at 1
    EXPECT_EQ(ids(completed()), Ids{"two_weeks"});
    EXPECT_EQ(column("SELECT COUNT(*) FROM user_badges WHERE badge_id = 'night_owl'"), Ids{"0"});
}

TEST_F(Evaluate, CountersThatOnlySomeSessionsTouch) {
    auto stats = completed("Flow", 40, 70);
    stats.distraction_count = 2;
    stats.delay_gates_shown = 2;
    stats.delay_gates_returned = 2;
    stats.extensions_survived = 2;
    stats.quit_early = true;
    ASSERT_TRUE(evaluate(stats));
    stats.final_bandwidth = 60;
    stats.delay_gates_shown = 0;
    stats.delay_gates_returned = 0;
    ASSERT_TRUE(evaluate(stats));
    EXPECT_EQ(counters(), (Ids{"best_bandwidth=70", "flow_sessions=2", "perfect_return_sessions=1", "quit_early_count=2",
                               "sessions_20260324=2", "total_distractions=4", "total_extensions_survived=4",
                               "total_focus_minutes=80", "total_sessions=2"}));
}

TEST_F(Evaluate, AnUnknownModeFailsAfterTheCountersAndTheDailyStreak) {
    auto r = evaluate(completed("Turbo", 25, 85));
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), "Unknown mode: Turbo");
    EXPECT_EQ(counters(), (Ids{"best_bandwidth=85", "perfect_sessions=1", "sessions_20260324=1", "total_distractions=0",
                               "total_focus_minutes=25", "total_sessions=1", "turbo_sessions=1"}));
    EXPECT_EQ(column("SELECT streak_type || ' ' || current_count FROM streaks"), Ids{"daily 1"});
    EXPECT_EQ(column("SELECT COUNT(*) FROM user_badges"), Ids{"0"});
    EXPECT_EQ(column("SELECT COUNT(*) FROM badge_progress"), Ids{"0"});
}

TEST_F(Evaluate, AFailedSaveKeepsTheBadgesStoredBeforeIt) {
    refuse_insert("user_badges", "NEW.badge_id = 'flow_state'");
    auto r = evaluate(completed("Zen", 25, 85));
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), "Failed to save badge: disk says no");
    EXPECT_EQ(column("SELECT badge_id FROM user_badges"), Ids{"first_blood"});
    EXPECT_EQ(column("SELECT COUNT(*) FROM streaks"), Ids{"3"});
}

TEST_F(Evaluate, BadgeCollectorAtTwentyUnlockedBadges) {
    const Ids earlier = {"first_blood", "flow_state", "the_wall"};
    auto fillers = [](int n) {
        Ids ids;
        for (int i = 0; i < n; ++i) ids.push_back("earlier_" + std::to_string(i));
        return ids;
    };
    struct Case {
        const char* what;
        Ids stored;
        int shares;
        Ids unlocked;
        bool with_figures;  // badge_collector's record carries session id and metadata
    } cases[] = {
        {"the 20th is unlocked after its catalogue test: the meta check catches it",
         [&] {
             Ids ids = fillers(16);
             ids.insert(ids.end(), earlier.begin(), earlier.end());
             return ids;
         }(),
         1, {"first_share", "badge_collector"}, false},
        {"unlocked earlier in the same evaluation counts in the catalogue test", fillers(19), 0,
         {"first_blood", "flow_state", "the_wall", "badge_collector"}, true},
        {"18 and one more is not enough",
         [&] {
             Ids ids = fillers(15);
             ids.insert(ids.end(), earlier.begin(), earlier.end());
             return ids;
         }(),
         1, {"first_share"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        forget_everything();
        unlocked_before(c.stored);
        if (c.shares) {
            ASSERT_TRUE(increment_lifetime_stat(db(), "total_shares", c.shares));
        }
        auto r = evaluate(completed("Zen", 25, 85));
        ASSERT_TRUE(r) << r.error();
        Ids ids;
        for (const auto& b : r->unlocked) ids.push_back(b.badge_id);
        EXPECT_EQ(ids, c.unlocked);
        if (ids.empty() || ids.back() != "badge_collector") continue;
        const UserBadge& meta = r->unlocked.back();
        EXPECT_EQ(meta.session_id.has_value(), c.with_figures);
        EXPECT_EQ(meta.metadata.has_value(), c.with_figures);
        if (!c.with_figures) {
            EXPECT_NE(printed.find("[Badges] Unlocked meta badge: badge_collector\n"), std::string::npos);
        }
    }
}

TEST_F(Evaluate, CustomBadgesByTheLocalHourOncePerDatabase) {
    const struct {
        int hour;
        const char* badge;  // or nullptr
    } cases[] = {{0, "night_owl"}, {4, "night_owl"}, {5, "early_bird"}, {6, "early_bird"},
                 {7, nullptr},     {12, nullptr},    {23, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hour);
        forget_everything();
        unlocked_before({"first_blood", "flow_state", "the_wall"});
        at({2026, 3, 24}, c.hour, 30);
        auto r = evaluate(completed("Zen", 25, 85));
        ASSERT_TRUE(r) << r.error();
        if (!c.badge) {
            EXPECT_TRUE(r->unlocked.empty());
            continue;
        }
        ASSERT_EQ(r->unlocked.size(), 1u);
        EXPECT_EQ(r->unlocked[0].badge_id, c.badge);
        EXPECT_EQ(r->unlocked[0].session_id, "session-1");
        EXPECT_FALSE(r->unlocked[0].metadata);
        EXPECT_EQ(printed, std::string("[Badges] Unlocked custom badge: ") + c.badge + "\n");
        EXPECT_TRUE(evaluate(completed("Zen", 25, 85))->unlocked.empty()) << "only once";
    }
}

TEST_F(Evaluate, RedemptionArcNeedsTheFallFirst) {
    // Out of the way: what four sessions on one day unlock anyway.
    unlocked_before({"first_blood", "flow_state", "the_wall", "hour_hero", "triple_threat"});
    EXPECT_EQ(unlocked(completed("Zen", 25, 80)), Ids{});
    unlocked_before({"the_fall"});
    EXPECT_EQ(unlocked(completed("Zen", 25, 79)), Ids{});
    EXPECT_EQ(unlocked(completed("Zen", 25, 80)), Ids{"redemption_arc"});
    EXPECT_EQ(unlocked(completed("Zen", 25, 100)), (Ids{"untouchable", "perfect_session"}));
}

}  // namespace
}  // namespace tarnwell::testing
