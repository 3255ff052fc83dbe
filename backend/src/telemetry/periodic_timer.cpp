// The fixed-grid timer of the monitor loop.
#include "telemetry/periodic_timer.h"

namespace tarnwell::telemetry {

PeriodicTimer::PeriodicTimer(std::chrono::milliseconds period) : start_(Clock::now()), period_(period) {}

PeriodicTimer::Clock::time_point PeriodicTimer::next_due() const {
    return start_ + period_ * static_cast<std::int64_t>(next_);
}

bool PeriodicTimer::wait_next_tick(RunFlag& running) {
    if (!running.sleep_until(next_due())) return false;
    ++next_;
    return true;
}

}  // namespace tarnwell::telemetry
