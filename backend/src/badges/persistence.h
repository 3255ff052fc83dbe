// The four badge tables (unlocked badges, streaks, progress rows, lifetime counters):
// their schema script and every read and write of them. Callers hold the database lock
// for the whole of an operation; nothing here opens a transaction, so each statement
// commits on its own and a caller's earlier writes survive its later failure.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "badges/types.h"
#include "core/result.h"
#include "core/sqlite.h"

namespace tarnwell::badges {

// Idempotent: every statement carries IF NOT EXISTS. Run at every start and by init_badges.
inline constexpr char BADGE_SCHEMA_SCRIPT[] = R"sql(
-- User's unlocked badges
CREATE TABLE IF NOT EXISTS user_badges (
    id TEXT PRIMARY KEY,
    badge_id TEXT NOT NULL UNIQUE,
    unlocked_at INTEGER NOT NULL,
    session_id TEXT,
    metadata TEXT
);

CREATE INDEX IF NOT EXISTS idx_user_badges_badge_id ON user_badges(badge_id);
CREATE INDEX IF NOT EXISTS idx_user_badges_unlocked_at ON user_badges(unlocked_at);

-- Streak tracking
CREATE TABLE IF NOT EXISTS streaks (
    id TEXT PRIMARY KEY,
    streak_type TEXT NOT NULL UNIQUE,
    current_count INTEGER DEFAULT 0,
    longest_count INTEGER DEFAULT 0,
    last_activity_date TEXT,
    started_at INTEGER,
    updated_at INTEGER NOT NULL
);

CREATE INDEX IF NOT EXISTS idx_streaks_type ON streaks(streak_type);

-- Badge progress for progressive badges
CREATE TABLE IF NOT EXISTS badge_progress (
    badge_id TEXT PRIMARY KEY,
    current_value INTEGER DEFAULT 0,
    target_value INTEGER NOT NULL,
    updated_at INTEGER NOT NULL
);

-- Lifetime stats for badge evaluation
CREATE TABLE IF NOT EXISTS lifetime_stats (
    key TEXT PRIMARY KEY,
    value INTEGER DEFAULT 0,
    updated_at INTEGER NOT NULL
);
)sql";

// Unix milliseconds of the current moment, as every badge row stores time.
std::uint64_t now_millis();

// Fails with "Failed to create badge tables: " and the database's message.
Status create_badge_tables(sql::Connection& db);

// Stores an unlock under the record's id, or a new UUID when it is empty. A badge that is
// already stored keeps its first row and the call succeeds. Fails with
// "Failed to save badge: " and the database's message.
Status save_user_badge(sql::Connection& db, const UserBadge& badge);

Result<bool> is_badge_unlocked(sql::Connection& db, std::string_view badge_id);
Result<std::int32_t> count_user_badges(sql::Connection& db);
// Newest first; badges unlocked in the same millisecond, the later-stored first.
Result<std::vector<UserBadge>> load_user_badges(sql::Connection& db);
// The newest `limit`; a negative limit means no limit.
Result<std::vector<UserBadge>> load_recent_badges(sql::Connection& db, std::int32_t limit);

// The streak row of `type`, created with counts 0 when there is none.
Result<Streak> get_or_create_streak(sql::Connection& db, std::string_view type);
// Writes the counts, last activity, start and update time of the row of the streak's
// type (nothing when there is no such row). Fails with "Failed to update streak: " and
// the database's message.
Status update_streak(sql::Connection& db, const Streak& streak);
// Every streak row in the table's own order.
Result<std::vector<Streak>> load_streaks(sql::Connection& db);

// The progress row of a badge, created with current 0 and `target` when there is none;
// an existing row keeps its stored target.
Result<BadgeProgress> get_or_create_badge_progress(sql::Connection& db, std::string_view badge_id,
                                                   std::int32_t target);

// A counter's value; 0 when it was never written.
Result<std::int32_t> get_lifetime_stat(sql::Connection& db, std::string_view key);
// Adds `delta` (a new counter starts at it) and returns the new value.
Result<std::int32_t> increment_lifetime_stat(sql::Connection& db, std::string_view key, std::int32_t delta);
// Keeps the larger of the stored value and `value`; the update time moves either way.
Status raise_lifetime_stat(sql::Connection& db, std::string_view key, std::int32_t value);

}  // namespace tarnwell::badges
