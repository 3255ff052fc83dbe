// A periodic timer on a fixed grid: tick k falls due at start + k·period, the
// first (k = 0) at once. A loop that was busy past a due time gets the missed
// ticks back to back when it waits again, until it has caught up; the grid
// never drifts with the time the loop spends working. A wait ends early when
// the loop's running flag is cleared.
#pragma once

#include <chrono>
#include <cstdint>

#include "telemetry/run_flag.h"

namespace tarnwell::telemetry {

class PeriodicTimer {
public:
    using Clock = std::chrono::steady_clock;

    // `period` must be positive; the grid starts now.
    explicit PeriodicTimer(std::chrono::milliseconds period);

    // Sleeps until the next tick is due (returns at once when it already is)
    // and takes it; false, with the tick left untaken, when `running` is or
    // becomes clear first.
    bool wait_next_tick(RunFlag& running);

    // When the next tick falls due.
    Clock::time_point next_due() const;

private:
    Clock::time_point start_;
    std::chrono::milliseconds period_;
    std::uint64_t next_ = 0;
};

}  // namespace tarnwell::telemetry
