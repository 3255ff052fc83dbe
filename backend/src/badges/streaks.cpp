// The day and week streak rules over the streak rows. Day differences come from civil
// day numbers (never from seconds), week succession from the calendar's own ISO weeks.
#include "badges/streaks.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <vector>

#include "badges/persistence.h"
#include "core/clock.h"

namespace tarnwell::badges {
namespace {

// The parts of `text` between occurrences of `separator`.
std::vector<std::string_view> split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    while (true) {
        std::size_t at = text.find(separator, from);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(from));
            return parts;
        }
        parts.push_back(text.substr(from, at - from));
        from = at + separator.size();
    }
}

// An unsigned decimal number; anything else reads as 0.
std::uint32_t unsigned_or_zero(std::string_view text) {
    std::uint32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return 0;
    return value;
}

// Whether `current` is the ISO week right after the stored year and week. A stored week
// that does not exist in its year (week 0, week 53 of a 52-week year) follows nothing.
bool follows(calendar::IsoWeek current, std::uint32_t last_year, std::uint32_t last_week) {
    if (last_year >= static_cast<std::uint32_t>(std::numeric_limits<int>::max()) || last_week < 1) return false;
    const int year = static_cast<int>(last_year);
    if (last_week > static_cast<std::uint32_t>(calendar::iso_weeks_in_year(year))) return false;
    return calendar::next_iso_week(calendar::IsoWeek{year, static_cast<int>(last_week)}) == current;
}

void restart(Streak& streak, const StreakMoment& now) {
    streak.current_count = 1;
    streak.started_at = now.unix_ms;
}

Result<Streak> finish(sql::Connection& db, Streak streak, std::string last_activity, const StreakMoment& now) {
    streak.longest_count = std::max(streak.longest_count, streak.current_count);
    streak.last_activity_date = std::move(last_activity);
    streak.updated_at = now.unix_ms;
    if (Status s = update_streak(db, streak); !s) return fail(s.error());
    return streak;
}

}  // namespace

StreakMoment streak_moment_now() {
    const std::uint64_t ms = now_millis();
    return StreakMoment{ms, clock::to_local(static_cast<std::int64_t>(ms)).date};
}

std::string week_key(calendar::CivilDate date) {
    const calendar::IsoWeek week = calendar::iso_week(date);
    return std::to_string(week.year) + "-W" + std::to_string(week.week);
}

Result<Streak> update_day_streak(sql::Connection& db, std::string_view type) {
    return update_day_streak(db, type, streak_moment_now());
}

Result<Streak> update_day_streak(sql::Connection& db, std::string_view type, const StreakMoment& now) {
    auto loaded = get_or_create_streak(db, type);
    if (!loaded) return fail(loaded.error());
    Streak streak = std::move(loaded).value();
    const std::string today = calendar::format_date(now.local_date);

    if (!streak.last_activity_date) {
        restart(streak, now);
    } else if (*streak.last_activity_date == today) {
        return streak;
    } else {
        auto last = calendar::parse_date(*streak.last_activity_date);
        if (!last) return fail(last.error());
        const std::int64_t days = calendar::days_from_civil(now.local_date) - calendar::days_from_civil(*last);
        if (days == 1) {
            streak.current_count += 1;
        } else if (days >= 2) {
            restart(streak, now);
        }
        // days < 1: the stored day is in the future (the clock went back); the count stays.
    }
    return finish(db, std::move(streak), today, now);
}

Result<Streak> update_week_streak(sql::Connection& db) { return update_week_streak(db, streak_moment_now()); }

Result<Streak> update_week_streak(sql::Connection& db, const StreakMoment& now) {
    auto loaded = get_or_create_streak(db, "weekly");
    if (!loaded) return fail(loaded.error());
    Streak streak = std::move(loaded).value();
    const calendar::IsoWeek this_week = calendar::iso_week(now.local_date);
    const std::string key = week_key(now.local_date);

    if (!streak.last_activity_date) {
        restart(streak, now);
    } else if (*streak.last_activity_date == key) {
        return streak;
    } else {
        const auto parts = split(*streak.last_activity_date, "-W");
        if (parts.size() == 2) {
            if (follows(this_week, unsigned_or_zero(parts[0]), unsigned_or_zero(parts[1]))) {
                streak.current_count += 1;
            } else {
                restart(streak, now);
            }
        }
        // Not a week key at all: keep the count, and store the proper key from now on.
    }
    return finish(db, std::move(streak), key, now);
}

bool is_streak_at_risk(const Streak& streak) { return is_streak_at_risk(streak, clock::now_local().date); }

bool is_streak_at_risk(const Streak& streak, calendar::CivilDate today) {
    if (!streak.last_activity_date) return false;
    auto last = calendar::parse_date(*streak.last_activity_date);
    if (!last) return false;
    return calendar::days_from_civil(today) - calendar::days_from_civil(*last) == 1;
}

}  // namespace tarnwell::badges
