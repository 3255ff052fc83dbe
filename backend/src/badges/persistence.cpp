// Reads and writes of the badge tables. Get-or-create reads the row first and inserts
// only when there is none; the caller's database lock keeps that pair from interleaving.
#include "badges/persistence.h"

#include <string>

#include "core/clock.h"
#include "core/uuid.h"

namespace tarnwell::badges {
namespace {

constexpr char kBadgeColumns[] = "SELECT id, badge_id, unlocked_at, session_id, metadata FROM user_badges";
// rowid breaks ties between unlocks of the same millisecond (one evaluation stores several).
constexpr char kNewestFirst[] = " ORDER BY unlocked_at DESC, rowid DESC";
constexpr char kStreakColumns[] =
    "SELECT id, streak_type, current_count, longest_count, last_activity_date, started_at, updated_at FROM streaks";

UserBadge read_badge(sql::Row& row) {
    return UserBadge{row.text(0), row.text(1), row.u64(2), row.opt_text(3), row.opt_text(4)};
}

Streak read_streak(sql::Row& row) {
    return Streak{row.text(0), row.text(1), row.i32(2), row.i32(3), row.opt_text(4), row.opt_u64(5), row.u64(6)};
}

}  // namespace

std::uint64_t now_millis() {
    const std::int64_t ms = clock::now_utc_ms();
    return ms < 0 ? 0 : static_cast<std::uint64_t>(ms);
}

Status create_badge_tables(sql::Connection& db) {
    if (Status s = db.execute_batch(BADGE_SCHEMA_SCRIPT); !s) return fail("Failed to create badge tables: " + s.error());
    return {};
}

Status save_user_badge(sql::Connection& db, const UserBadge& badge) {
    const std::string id = badge.id.empty() ? new_uuid_v4() : badge.id;
    auto r = db.execute(
        "INSERT OR IGNORE INTO user_badges (id, badge_id, unlocked_at, session_id, metadata) VALUES (?1, ?2, ?3, ?4, ?5)",
        {id, badge.badge_id, badge.unlocked_at, badge.session_id, badge.metadata});
    if (!r) return fail("Failed to save badge: " + r.error());
    return {};
}

Result<bool> is_badge_unlocked(sql::Connection& db, std::string_view badge_id) {
    auto count = db.query_one("SELECT COUNT(*) FROM user_badges WHERE badge_id = ?1", {badge_id},
                              [](sql::Row& row) { return row.i64(0); });
    if (!count) return fail(count.error());
    return *count > 0;
}

Result<std::int32_t> count_user_badges(sql::Connection& db) {
    return db.query_one("SELECT COUNT(*) FROM user_badges", {}, [](sql::Row& row) { return row.i32(0); });
}

Result<std::vector<UserBadge>> load_user_badges(sql::Connection& db) {
    return db.query_all(std::string(kBadgeColumns) + kNewestFirst, {}, read_badge);
}

Result<std::vector<UserBadge>> load_recent_badges(sql::Connection& db, std::int32_t limit) {
    return db.query_all(std::string(kBadgeColumns) + kNewestFirst + " LIMIT ?1", {limit}, read_badge);
}

Result<Streak> get_or_create_streak(sql::Connection& db, std::string_view type) {
    auto found = db.query_optional(std::string(kStreakColumns) + " WHERE streak_type = ?1", {type}, read_streak);
    if (!found) return fail(found.error());
    if (found->has_value()) return std::move(**found);

    Streak created{new_uuid_v4(), std::string(type), 0, 0, std::nullopt, std::nullopt, now_millis()};
    auto inserted = db.execute(
        "INSERT INTO streaks (id, streak_type, current_count, longest_count, updated_at) VALUES (?1, ?2, ?3, ?4, ?5)",
        {created.id, created.streak_type, created.current_count, created.longest_count, created.updated_at});
    if (!inserted) return fail(inserted.error());
    return created;
}

Status update_streak(sql::Connection& db, const Streak& streak) {
    auto r = db.execute(
        "UPDATE streaks SET current_count = ?1, longest_count = ?2, last_activity_date = ?3, started_at = ?4, "
        "updated_at = ?5 WHERE streak_type = ?6",
        {streak.current_count, streak.longest_count, streak.last_activity_date, streak.started_at, streak.updated_at,
         streak.streak_type});
    if (!r) return fail("Failed to update streak: " + r.error());
    return {};
}

Result<std::vector<Streak>> load_streaks(sql::Connection& db) { return db.query_all(kStreakColumns, {}, read_streak); }

Result<BadgeProgress> get_or_create_badge_progress(sql::Connection& db, std::string_view badge_id,
                                                   std::int32_t target) {
    auto found = db.query_optional(
        "SELECT badge_id, current_value, target_value, updated_at FROM badge_progress WHERE badge_id = ?1", {badge_id},
        [](sql::Row& row) { return BadgeProgress{row.text(0), row.i32(1), row.i32(2), row.u64(3)}; });
    if (!found) return fail(found.error());
    if (found->has_value()) return std::move(**found);

    BadgeProgress created{std::string(badge_id), 0, target, now_millis()};
    auto inserted =
        db.execute("INSERT INTO badge_progress (badge_id, current_value, target_value, updated_at) VALUES (?1, ?2, ?3, ?4)",
                   {created.badge_id, created.current_value, created.target_value, created.updated_at});
    if (!inserted) return fail(inserted.error());
    return created;
}

Result<std::int32_t> get_lifetime_stat(sql::Connection& db, std::string_view key) {
    auto value = db.query_optional("SELECT value FROM lifetime_stats WHERE key = ?1", {key},
                                   [](sql::Row& row) { return row.i32(0); });
    if (!value) return fail(value.error());
    return value->value_or(0);
}

Result<std::int32_t> increment_lifetime_stat(sql::Connection& db, std::string_view key, std::int32_t delta) {
    auto r = db.execute(
        "INSERT INTO lifetime_stats (key, value, updated_at) VALUES (?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET value = value + ?2, updated_at = ?3",
        {key, delta, now_millis()});
    if (!r) return fail(r.error());
    return get_lifetime_stat(db, key);
}

Status raise_lifetime_stat(sql::Connection& db, std::string_view key, std::int32_t value) {
    auto r = db.execute(
        "INSERT INTO lifetime_stats (key, value, updated_at) VALUES (?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET value = MAX(value, ?2), updated_at = ?3",
        {key, value, now_millis()});
    if (!r) return fail(r.error());
    return {};
}

}  // namespace tarnwell::badges
