// The one source of "now" for the back end: UTC milliseconds, the local date and time in
// the machine's zone (TZ is honoured) and the RFC 3339 text of the current UTC moment.
// Tests fix the process's clock with FixedClock and set TZ (setenv + tzset) to get
// deterministic local results; every reading goes through here for that reason.
#pragma once

#include "core/calendar.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace tarnwell::clock {

// A moment broken down in local time.
struct LocalDateTime {
    calendar::CivilDate date;
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..60
    int millisecond = 0;

    int seconds_since_midnight() const { return hour * 3600 + minute * 60 + second; }
};

// Unix time, in nanoseconds and in milliseconds (rounded toward the past).
std::int64_t now_utc_ns();
std::int64_t now_utc_ms();

// The given Unix millisecond and the current moment in the machine's local zone.
LocalDateTime to_local(std::int64_t unix_ms);
LocalDateTime now_local();

// Local "%Y-%m-%d", "%Y%m%d" and "%H" of the current moment.
std::string local_date();
std::string local_date_compact();
std::string local_hour();

// The current UTC moment as RFC 3339: "2026-12-17T10:11:12+00:00", with a fraction only when
// it is not zero (3 digits for whole milliseconds, else 6 for whole microseconds, else 9)
// and the offset always written "+00:00", never "Z".
std::string now_rfc3339();
std::string rfc3339_utc(std::int64_t unix_ns);

// Fixes the process's clock at one instant while it lives (for tests). Not nestable.
class FixedClock {
public:
    explicit FixedClock(std::chrono::nanoseconds since_epoch);
    ~FixedClock();
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;
    // Moves the fixed instant.
    void set(std::chrono::nanoseconds since_epoch);
};

}  // namespace tarnwell::clock
