// Civil (proleptic Gregorian) dates as plain values: day counting, ISO 8601 weeks and the
// "%Y-%m-%d" text form. Dates move by whole days through a day count, never by adding
// seconds, so time zones and leap seconds cannot shift them.
#pragma once

#include "core/result.h"

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarnwell::calendar {

struct CivilDate {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    friend auto operator<=>(const CivilDate&, const CivilDate&) = default;
};

// An ISO 8601 week: the week-numbering year (which differs from the calendar year around
// new year) and the week 1..53.
struct IsoWeek {
    int year = 1970;
    int week = 1;
    friend auto operator<=>(const IsoWeek&, const IsoWeek&) = default;
};

bool is_leap_year(int year);
int days_in_month(int year, int month);
bool is_valid(CivilDate date);

// Days since 1970-01-01 (negative before it).
std::int64_t days_from_civil(CivilDate date);
CivilDate civil_from_days(std::int64_t days);
CivilDate add_days(CivilDate date, std::int64_t days);

// 1 = Monday .. 7 = Sunday.
int iso_weekday(CivilDate date);
IsoWeek iso_week(CivilDate date);
// 52 or 53.
int iso_weeks_in_year(int iso_year);
// The ISO week right after the given one (week 52 or 53 rolls into week 1).
IsoWeek next_iso_week(IsoWeek week);

// "%Y-%m-%d" and "%Y%m%d" (year at least four digits, month and day two).
std::string format_date(CivilDate date);
std::string format_date_compact(CivilDate date);

// Reads "%Y-%m-%d": a year of one or more digits with an optional sign, then a month and a
// day of one or two digits. Fails with "premature end of input", "input contains invalid
// characters", "trailing input" or "input is out of range" (no such day).
Result<CivilDate> parse_date(std::string_view text);

}  // namespace tarnwell::calendar
