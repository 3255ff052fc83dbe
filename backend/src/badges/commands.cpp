// The rows of the badge commands: one store, streak or evaluation call on the locked
// connection, and its value or error text unchanged.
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

Result<bool> check_streak_at_risk(sql::Connection& db) {
    auto daily = get_or_create_streak(db, "daily");
    if (!daily) return fail(daily.error());
    return is_streak_at_risk(*daily);
}

Result<std::int32_t> record_badge_share(sql::Connection& db) { return increment_lifetime_stat(db, "total_shares", 1); }

Result<BadgeEvaluationResult> evaluate_badges_for_session(sql::Connection& db, const SessionStatsForBadges& stats) {
    return run_badge_evaluation(db, stats);
}

}  // namespace

void add_badge_commands(commands::CommandTable& table) {
    const commands::Locked<DatabaseState> db{"state", DATABASE_LOCK_ERROR};
    table.add("init_badges", command(create_badge_tables, db));
    table.add("get_badges", command(load_user_badges, db));
    table.add("get_recent_unlocked_badges", command(load_recent_badges, db, Arg<std::int32_t>{"limit"}));
    table.add("get_badge_count", command(count_user_badges, db));
    table.add("check_badge_unlocked", command(is_badge_unlocked, db, Arg<std::string>{"badgeId"}));
    table.add("get_streaks", command(load_streaks, db));
    table.add("get_streak", command(get_or_create_streak, db, Arg<std::string>{"streakType"}));
    table.add("check_streak_at_risk", command(check_streak_at_risk, db));
    table.add("get_stat", command(get_lifetime_stat, db, Arg<std::string>{"key"}));
    // The one badge command whose lock failure reads as the lock's own text.
    table.add("record_badge_share", command(record_badge_share, commands::Locked<DatabaseState>{"state"}));
    table.add("evaluate_badges_for_session", command(evaluate_badges_for_session, db, Arg<SessionStatsForBadges>{"stats"}));
}

}  // namespace tarnwell::badges
