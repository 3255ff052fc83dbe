// Civil-date arithmetic on a day count (the era-based conversion of the proleptic
// Gregorian calendar), ISO weeks derived from it, and the strict date text form.
#include "core/calendar.h"

#include <cstdio>

namespace tarnwell::calendar {
namespace {

std::int64_t floor_div(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

std::string four_digit_year(int year) {
    char buf[16];
    std::snprintf(buf, sizeof buf, year < 0 ? "-%04d" : "%04d", year < 0 ? -year : year);
    return buf;
}

std::string two_digits(int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

}  // namespace

bool is_leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in_month(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && is_leap_year(year) ? 29 : days[month - 1];
}

bool is_valid(CivilDate date) { return date.day >= 1 && date.day <= days_in_month(date.year, date.month); }

std::int64_t days_from_civil(CivilDate date) {
    const std::int64_t y = static_cast<std::int64_t>(date.year) - (date.month <= 2 ? 1 : 0);
    const std::int64_t m = date.month;
    const std::int64_t era = floor_div(y, 400);
    const std::int64_t year_of_era = y - era * 400;
    const std::int64_t day_of_year = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + date.day - 1;
    const std::int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    return era * 146097 + day_of_era - 719468;
}

CivilDate civil_from_days(std::int64_t days) {
    const std::int64_t z = days + 719468;
    const std::int64_t era = floor_div(z, 146097);
    const std::int64_t day_of_era = z - era * 146097;
    const std::int64_t year_of_era =
        (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    const std::int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    const std::int64_t mp = (5 * day_of_year + 2) / 153;
    const std::int64_t day = day_of_year - (153 * mp + 2) / 5 + 1;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t year = year_of_era + era * 400 + (month <= 2 ? 1 : 0);
    return CivilDate{static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
}

CivilDate add_days(CivilDate date, std::int64_t days) { return civil_from_days(days_from_civil(date) + days); }

int iso_weekday(CivilDate date) {
    // Day 0, 1970-01-01, was a Thursday (4).
    const std::int64_t from_monday = (days_from_civil(date) % 7 + 7 + 3) % 7;
    return static_cast<int>(from_monday) + 1;
}

IsoWeek iso_week(CivilDate date) {
    // A week belongs to the year that holds its Thursday.
    const std::int64_t day = days_from_civil(date);
    const std::int64_t thursday = day + 4 - iso_weekday(date);
    const int year = civil_from_days(thursday).year;
    const std::int64_t first_day = days_from_civil(CivilDate{year, 1, 1});
    return IsoWeek{year, static_cast<int>((thursday - first_day) / 7 + 1)};
}

int iso_weeks_in_year(int iso_year) { return iso_week(CivilDate{iso_year, 12, 28}).week; }

IsoWeek next_iso_week(IsoWeek week) {
    if (week.week >= iso_weeks_in_year(week.year)) return IsoWeek{week.year + 1, 1};
    return IsoWeek{week.year, week.week + 1};
}

std::string format_date(CivilDate date) {
    return four_digit_year(date.year) + "-" + two_digits(date.month) + "-" + two_digits(date.day);
}

std::string format_date_compact(CivilDate date) {
    return four_digit_year(date.year) + two_digits(date.month) + two_digits(date.day);
}

Result<CivilDate> parse_date(std::string_view text) {
    std::size_t pos = 0;
    auto number = [&](std::size_t max_digits, bool allow_sign) -> Result<int> {
        bool negative = false;
        if (allow_sign && pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
            negative = text[pos] == '-';
            ++pos;
        }
        if (pos >= text.size()) return fail("premature end of input");
        const std::size_t start = pos;
        long long value = 0;
        while (pos < text.size() && pos - start < max_digits && text[pos] >= '0' && text[pos] <= '9') {
            value = value * 10 + (text[pos] - '0');
            if (value > 999999) return fail("input is out of range");
            ++pos;
        }
        if (pos == start) return fail("input contains invalid characters");
        return static_cast<int>(negative ? -value : value);
    };
    auto dash = [&]() -> Status {
        if (pos >= text.size()) return fail("premature end of input");
        if (text[pos] != '-') return fail("input contains invalid characters");
        ++pos;
        return {};
    };

    auto year = number(9, true);
    if (!year) return fail(year.error());
    if (auto d = dash(); !d) return fail(d.error());
    auto month = number(2, false);
    if (!month) return fail(month.error());
    if (auto d = dash(); !d) return fail(d.error());
    auto day = number(2, false);
    if (!day) return fail(day.error());
    if (pos != text.size()) return fail("trailing input");

    const CivilDate date{*year, *month, *day};
    if (!is_valid(date)) return fail("input is out of range");
    return date;
}

}  // namespace tarnwell::calendar
