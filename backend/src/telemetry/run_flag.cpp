// The running flag of a monitor.
#include "telemetry/run_flag.h"

namespace tarnwell::telemetry {

void RunFlag::set() {
    std::lock_guard lock(mutex_);
    set_ = true;
}

void RunFlag::clear() {
    {
        std::lock_guard lock(mutex_);
        set_ = false;
    }
    cleared_.notify_all();
}

bool RunFlag::is_set() const {
    std::lock_guard lock(mutex_);
    return set_;
}

bool RunFlag::sleep_until(Clock::time_point deadline) {
    std::unique_lock lock(mutex_);
    cleared_.wait_until(lock, deadline, [this] { return !set_; });
    return set_;
}

}  // namespace tarnwell::telemetry
