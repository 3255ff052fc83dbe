// The running flag of one monitor, shared by the commands that start and stop
// it and by its loop thread. Clearing it wakes a loop that sleeps towards its
// next tick, and waits for an emission section in progress, so that once
// `clear` has returned the loop can emit nothing more.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace tarnwell::telemetry {

class RunFlag {
public:
    using Clock = std::chrono::steady_clock;

    RunFlag() = default;
    RunFlag(const RunFlag&) = delete;
    RunFlag& operator=(const RunFlag&) = delete;

    void set();
    // Returns once no `while_set` section runs; every sleeper wakes.
    void clear();
    bool is_set() const;

    // Sleeps until `deadline` unless the flag is or becomes clear; whether it
    // is still set.
    bool sleep_until(Clock::time_point deadline);

    // Runs `f` only while the flag is set, holding the flag's lock so that a
    // `clear` waits for it; whether `f` ran.
    template <typename F>
    bool while_set(F f) {
        std::lock_guard lock(mutex_);
        if (!set_) return false;
        f();
        return true;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable cleared_;
    bool set_ = false;
};

}  // namespace tarnwell::telemetry
