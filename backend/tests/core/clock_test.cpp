// Civil dates, ISO weeks, the date text form, and the clock's local readings under a fixed
// instant and a chosen TZ.
#include "core/calendar.h"
#include "core/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace tarnwell {
namespace {

using calendar::CivilDate;
using calendar::IsoWeek;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;

// Sets TZ for one test and puts the previous value back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz) {
        if (const char* old = std::getenv("TZ")) previous_ = old;
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    ~ScopedTimeZone() {
        if (previous_) {
            ::setenv("TZ", previous_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

private:
    std::optional<std::string> previous_;
};

std::int64_t utc_ms(CivilDate date, int h, int m, int s) {
    return (calendar::days_from_civil(date) * 86400 + h * 3600 + m * 60 + s) * 1000;
}

TEST(Calendar, DayCountRoundTripsAcrossCenturiesAndLeapDays) {
    EXPECT_EQ(calendar::days_from_civil({1970, 1, 1}), 0);
    EXPECT_EQ(calendar::days_from_civil({1969, 12, 31}), -1);
    EXPECT_EQ(calendar::days_from_civil({2000, 3, 1}), 11017);
    for (std::int64_t day = -800'000; day <= 800'000; day += 97) {
        EXPECT_EQ(calendar::days_from_civil(calendar::civil_from_days(day)), day) << day;
    }
}

TEST(Calendar, AddDaysRollsOverMonthsYearsAndLeapDays) {
    const struct {
        CivilDate from;
        int days;
        CivilDate to;
    } cases[] = {
        {{2024, 3, 1}, -1, {2024, 2, 29}},  {{2023, 3, 1}, -1, {2023, 2, 28}},
        {{2100, 3, 1}, -1, {2100, 2, 28}},  {{2000, 3, 1}, -1, {2000, 2, 29}},
        {{2027, 1, 1}, -1, {2026, 12, 31}}, {{2026, 12, 31}, 1, {2027, 1, 1}},
        {{2024, 2, 28}, 366, {2025, 2, 28}}, {{2026, 1, 31}, 30, {2026, 3, 2}},
    };
    for (const auto& c : cases) EXPECT_EQ(calendar::add_days(c.from, c.days), c.to) << calendar::format_date(c.from);
}

TEST(Calendar, IsoWeeksFollowTheThursdayRule) {
    const struct {
        CivilDate date;
        IsoWeek week;
    } cases[] = {
        {{2025, 12, 29}, {2026, 1}},  {{2026, 1, 1}, {2026, 1}},   {{2026, 3, 1}, {2026, 9}},
        {{2026, 3, 24}, {2026, 13}},  {{2026, 12, 31}, {2026, 53}}, {{2027, 1, 1}, {2026, 53}},
        {{2027, 1, 3}, {2026, 53}},   {{2027, 1, 4}, {2027, 1}},   {{2021, 1, 3}, {2020, 53}},
        {{2024, 12, 30}, {2025, 1}},  {{2025, 12, 28}, {2025, 52}},
    };
    for (const auto& c : cases) {
        const IsoWeek got = calendar::iso_week(c.date);
        EXPECT_EQ(got, c.week) << calendar::format_date(c.date) << " gave " << got.year << "-W" << got.week;
    }
    EXPECT_EQ(calendar::iso_weeks_in_year(2026), 53);
    EXPECT_EQ(calendar::iso_weeks_in_year(2025), 52);
    EXPECT_EQ(calendar::iso_weekday({2026, 3, 24}), 2);  // a Tuesday
}

TEST(Calendar, NextIsoWeekKnowsLongYears) {
    EXPECT_EQ(calendar::next_iso_week({2026, 52}), (IsoWeek{2026, 53}));
    EXPECT_EQ(calendar::next_iso_week({2026, 53}), (IsoWeek{2027, 1}));
    EXPECT_EQ(calendar::next_iso_week({2025, 52}), (IsoWeek{2026, 1}));
    EXPECT_EQ(calendar::next_iso_week({2026, 13}), (IsoWeek{2026, 14}));
}

TEST(Calendar, FormatsAndParsesTheDateText) {
    EXPECT_EQ(calendar::format_date({2026, 3, 9}), "2026-03-09");
    EXPECT_EQ(calendar::format_date_compact({2026, 3, 9}), "20260309");
    EXPECT_EQ(calendar::format_date({987, 1, 1}), "0987-01-01");
    EXPECT_EQ(*calendar::parse_date("2024-02-29"), (CivilDate{2024, 2, 29}));
    EXPECT_EQ(*calendar::parse_date("2026-3-9"), (CivilDate{2026, 3, 9}));

    const struct {
        const char* text;
        const char* error;
    } bad[] = {
        {"", "premature end of input"},
        {"2026-03", "premature end of input"},
        {"2026-03-", "premature end of input"},
        {"2026/03/01", "input contains invalid characters"},
        {"abcd-01-01", "input contains invalid characters"},
        {"2026-03-01x", "trailing input"},
        {"2026-03-011", "trailing input"},
        {"2023-02-29", "input is out of range"},
        {"2026-13-01", "input is out of range"},
        {"2026-00-10", "input is out of range"},
    };
    for (const auto& c : bad) {
        auto parsed = calendar::parse_date(c.text);
        ASSERT_FALSE(parsed) << c.text;
        EXPECT_EQ(parsed.error(), c.error) << c.text;
    }
}

TEST(Clock, FixedInstantDrivesUtcAndRfc3339) {
    clock::FixedClock fixed{milliseconds(utc_ms({2026, 12, 17}, 10, 11, 12) + 345)};
    EXPECT_EQ(clock::now_utc_ms(), utc_ms({2026, 12, 17}, 10, 11, 12) + 345);
    EXPECT_EQ(clock::now_rfc3339(), "2026-12-17T10:11:12.345+00:00");
}

TEST(Clock, Rfc3339WritesTheShortestExactFraction) {
    const std::int64_t base = utc_ms({2026, 12, 17}, 10, 11, 12) * 1'000'000;
    EXPECT_EQ(clock::rfc3339_utc(base), "2026-12-17T10:11:12+00:00");
    EXPECT_EQ(clock::rfc3339_utc(base + 345'000'000), "2026-12-17T10:11:12.345+00:00");
    EXPECT_EQ(clock::rfc3339_utc(base + 345'678'000), "2026-12-17T10:11:12.345678+00:00");
    EXPECT_EQ(clock::rfc3339_utc(base + 345'678'901), "2026-12-17T10:11:12.345678901+00:00");
    EXPECT_EQ(clock::rfc3339_utc(-1'000'000), "1969-12-31T23:59:59.999+00:00");
}

TEST(Clock, LocalReadingsFollowTz) {
    ScopedTimeZone tz("EST5EDT,M3.2.0,M11.1.0");  // POSIX rules: no tz database needed
    // 2027-01-01 03:30 UTC is still 2026-12-31 22:30 in New York.
    clock::FixedClock fixed{milliseconds(utc_ms({2027, 1, 1}, 3, 30, 0) + 250)};
    EXPECT_EQ(clock::local_date(), "2026-12-31");
    EXPECT_EQ(clock::local_date_compact(), "20261231");
    EXPECT_EQ(clock::local_hour(), "22");
    const auto local = clock::now_local();
    EXPECT_EQ(local.minute, 30);
    EXPECT_EQ(local.millisecond, 250);
    EXPECT_EQ(local.seconds_since_midnight(), 22 * 3600 + 30 * 60);

    // A zone east of UTC is already in the new day, and a leap day appears locally.
    ScopedTimeZone tokyo("JST-9");
    fixed.set(milliseconds(utc_ms({2028, 2, 28}, 20, 0, 0)));
    EXPECT_EQ(clock::local_date(), "2028-02-29");
    EXPECT_EQ(clock::local_hour(), "05");
}

TEST(Clock, LocalTimeHonoursDaylightSaving) {
    ScopedTimeZone tz("CET-1CEST,M3.5.0,M10.5.0/3");
    EXPECT_EQ(clock::to_local(utc_ms({2026, 1, 15}, 12, 0, 0)).hour, 13);
    EXPECT_EQ(clock::to_local(utc_ms({2026, 7, 15}, 12, 0, 0)).hour, 14);
}

TEST(Clock, RealClockRunsWhenNothingIsFixed) {
    {
        clock::FixedClock fixed{nanoseconds(5)};
        EXPECT_EQ(clock::now_utc_ns(), 5);
    }
    const auto now = std::chrono::duration_cast<milliseconds>(std::chrono::system_clock::now().time_since_epoch());
    EXPECT_NEAR(static_cast<double>(clock::now_utc_ms()), static_cast<double>(now.count()), 5000.0);
}

}  // namespace
}  // namespace tarnwell
