// System clock readings, the optional fixed instant tests install, and the conversion to
// local time through the C library (localtime_r / localtime_s), which applies TZ.
#include "core/clock.h"

#include <atomic>
#include <cstdio>
#include <ctime>

namespace tarnwell::clock {
namespace {

std::atomic<bool> fixed_active{false};
std::atomic<std::int64_t> fixed_ns{0};

std::int64_t floor_div(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

std::string two_digits(int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

}  // namespace

std::int64_t now_utc_ns() {
    if (fixed_active.load()) return fixed_ns.load();
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(since).count();
}

std::int64_t now_utc_ms() { return floor_div(now_utc_ns(), 1'000'000); }

LocalDateTime to_local(std::int64_t unix_ms) {
    const std::time_t seconds = static_cast<std::time_t>(floor_div(unix_ms, 1000));
    std::tm tm{};
#ifdef _WIN32
    _tzset();
    localtime_s(&tm, &seconds);
#else
    // localtime_r need not look at TZ again; tzset makes a changed TZ count.
    tzset();
    localtime_r(&seconds, &tm);
#endif
    LocalDateTime local;
    local.date = calendar::CivilDate{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
    local.hour = tm.tm_hour;
    local.minute = tm.tm_min;
    local.second = tm.tm_sec;
    local.millisecond = static_cast<int>(unix_ms - floor_div(unix_ms, 1000) * 1000);
    return local;
}

LocalDateTime now_local() { return to_local(now_utc_ms()); }

std::string local_date() { return calendar::format_date(now_local().date); }

std::string local_date_compact() { return calendar::format_date_compact(now_local().date); }

std::string local_hour() { return two_digits(now_local().hour); }

std::string rfc3339_utc(std::int64_t unix_ns) {
    const std::int64_t seconds = floor_div(unix_ns, 1'000'000'000);
    const std::int64_t fraction = unix_ns - seconds * 1'000'000'000;
    const std::int64_t day = floor_div(seconds, 86'400);
    const std::int64_t of_day = seconds - day * 86'400;
    const calendar::CivilDate date = calendar::civil_from_days(day);

    std::string text = calendar::format_date(date) + "T" + two_digits(static_cast<int>(of_day / 3600)) + ":" +
                       two_digits(static_cast<int>(of_day / 60 % 60)) + ":" +
                       two_digits(static_cast<int>(of_day % 60));
    char buf[32];
    if (fraction == 0) {
        buf[0] = '\0';
    } else if (fraction % 1'000'000 == 0) {
        std::snprintf(buf, sizeof buf, ".%03lld", static_cast<long long>(fraction / 1'000'000));
    } else if (fraction % 1'000 == 0) {
        std::snprintf(buf, sizeof buf, ".%06lld", static_cast<long long>(fraction / 1'000));
    } else {
        std::snprintf(buf, sizeof buf, ".%09lld", static_cast<long long>(fraction));
    }
    return text + buf + "+00:00";
}

std::string now_rfc3339() { return rfc3339_utc(now_utc_ns()); }

FixedClock::FixedClock(std::chrono::nanoseconds since_epoch) {
    set(since_epoch);
    fixed_active.store(true);
}

FixedClock::~FixedClock() { fixed_active.store(false); }

void FixedClock::set(std::chrono::nanoseconds since_epoch) { fixed_ns.store(since_epoch.count()); }

}  // namespace tarnwell::clock
