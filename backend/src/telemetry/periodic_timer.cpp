// The fixed-grid timer of the monitor loop.
#include "telemetry/periodic_timer.h"

#include <thread>

namespace tarnwell::telemetry {

PeriodicTimer::PeriodicTimer(std::chrono::milliseconds period) : start_(Clock::now()), period_(period) {}

PeriodicTimer::Clock::time_point PeriodicTimer::next_due() const {
    return start_ + period_ * static_cast<std::int64_t>(next_);
}

void PeriodicTimer::wait_next_tick() {
    std::this_thread::sleep_until(next_due());
    ++next_;
}

}  // namespace tarnwell::telemetry
