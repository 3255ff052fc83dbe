// Streaks of consecutive local calendar days ("daily" and one per mode) and of
// consecutive ISO weeks ("weekly"). Days change at local midnight, not at the 05:00
// workday boundary of the calibration, and are compared as civil dates, so a session at
// 23:59 and the next at 00:01 are consecutive days whatever the time zone does.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "badges/types.h"
#include "core/calendar.h"
#include "core/result.h"
#include "core/sqlite.h"

namespace tarnwell::badges {

// The moment a streak update counts for: its Unix milliseconds and its local date.
struct StreakMoment {
    std::uint64_t unix_ms = 0;
    calendar::CivilDate local_date;
};

StreakMoment streak_moment_now();

// "{ISO year}-W{week}", both without leading zeros: 2025-12-29 gives "2026-W1".
std::string week_key(calendar::CivilDate date);

// Counts today for the day streak of `type`: unchanged (and not written) when today is
// already counted, +1 the day after the last one, a restart at 1 after a gap, the count
// kept when the last day lies in the future (the clock went back). Fails with the date
// parser's message for a stored day that is not "%Y-%m-%d", or with the store's text.
Result<Streak> update_day_streak(sql::Connection& db, std::string_view type);
Result<Streak> update_day_streak(sql::Connection& db, std::string_view type, const StreakMoment& now);

// Counts this ISO week for "weekly": +1 only when it is the week right after the stored
// one (2026 has a week 53, so 2026-W52 to 2027-W1 is a restart), unchanged within the
// same week, a restart otherwise; a stored value that is not a week key keeps the count.
Result<Streak> update_week_streak(sql::Connection& db);
Result<Streak> update_week_streak(sql::Connection& db, const StreakMoment& now);

// True exactly when the last counted day is yesterday: the streak ends unless a session
// is counted today. Reads no database and never fails.
bool is_streak_at_risk(const Streak& streak);
bool is_streak_at_risk(const Streak& streak, calendar::CivilDate today);

}  // namespace tarnwell::badges
