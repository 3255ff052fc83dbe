// Bodies and rows of the badge commands: lock, one store, streak or evaluation call, and
// its value or error text unchanged.
#include "badges/commands.h"

#include <string>
#include <vector>

#include "badges/evaluation.h"
#include "badges/persistence.h"
#include "badges/streaks.h"
#include "commands/wrapper.h"
#include "database.h"

namespace tarnwell::badges {
namespace {

using commands::Arg;
using commands::command;
using commands::State;

// Runs `body` on the locked connection; a poisoned lock gives `lock_error`.
template <typename F>
auto locked(DatabaseState& state, F body, const char* lock_error = DATABASE_LOCK_ERROR)
    -> decltype(body(std::declval<sql::Connection&>())) {
    auto db = state.lock();
    if (!db) return fail(lock_error);
    return body(*db);
}

Status init_badges(DatabaseState& state) {
    return locked(state, [](sql::Connection& db) { return create_badge_tables(db); });
}

Result<std::vector<UserBadge>> get_badges(DatabaseState& state) {
    return locked(state, [](sql::Connection& db) { return load_user_badges(db); });
}

Result<std::vector<UserBadge>> get_recent_unlocked_badges(DatabaseState& state, std::int32_t limit) {
    return locked(state, [&](sql::Connection& db) { return load_recent_badges(db, limit); });
}

Result<std::int32_t> get_badge_count(DatabaseState& state) {
    return locked(state, [](sql::Connection& db) { return count_user_badges(db); });
}

Result<bool> check_badge_unlocked(DatabaseState& state, const std::string& badge_id) {
    return locked(state, [&](sql::Connection& db) { return is_badge_unlocked(db, badge_id); });
}

Result<std::vector<Streak>> get_streaks(DatabaseState& state) {
    return locked(state, [](sql::Connection& db) { return load_streaks(db); });
}

Result<Streak> get_streak(DatabaseState& state, const std::string& streak_type) {
    return locked(state, [&](sql::Connection& db) { return get_or_create_streak(db, streak_type); });
}

Result<bool> check_streak_at_risk(DatabaseState& state) {
    return locked(state, [](sql::Connection& db) -> Result<bool> {
        auto daily = get_or_create_streak(db, "daily");
        if (!daily) return fail(daily.error());
        return is_streak_at_risk(*daily);
    });
}

Result<std::int32_t> get_stat(DatabaseState& state, const std::string& key) {
    return locked(state, [&](sql::Connection& db) { return get_lifetime_stat(db, key); });
}

Result<std::int32_t> record_badge_share(DatabaseState& state) {
    return locked(
        state, [](sql::Connection& db) { return increment_lifetime_stat(db, "total_shares", 1); }, POISONED_LOCK_TEXT);
}

Result<BadgeEvaluationResult> evaluate_badges_for_session(DatabaseState& state, const SessionStatsForBadges& stats) {
    return locked(state, [&](sql::Connection& db) { return run_badge_evaluation(db, stats); });
}

}  // namespace

void add_badge_commands(commands::CommandTable& table) {
    const State<DatabaseState> db{"state"};
    table.add("init_badges", command(init_badges, db));
    table.add("get_badges", command(get_badges, db));
    table.add("get_recent_unlocked_badges", command(get_recent_unlocked_badges, db, Arg<std::int32_t>{"limit"}));
    table.add("get_badge_count", command(get_badge_count, db));
    table.add("check_badge_unlocked", command(check_badge_unlocked, db, Arg<std::string>{"badgeId"}));
    table.add("get_streaks", command(get_streaks, db));
    table.add("get_streak", command(get_streak, db, Arg<std::string>{"streakType"}));
    table.add("check_streak_at_risk", command(check_streak_at_risk, db));
    table.add("get_stat", command(get_stat, db, Arg<std::string>{"key"}));
    table.add("record_badge_share", command(record_badge_share, db));
    table.add("evaluate_badges_for_session",
              command(evaluate_badges_for_session, db, Arg<SessionStatsForBadges>{"stats"}));
}

}  // namespace tarnwell::badges
