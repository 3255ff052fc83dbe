// A value behind its own lock, shared by reference between the command that
// starts a monitor and the loop thread that polls for it.
#pragma once

#include <mutex>
#include <type_traits>
#include <utility>

namespace tarnwell::telemetry {

template <typename T>
class Shared {
public:
    Shared() = default;
    explicit Shared(T value) : value_(std::move(value)) {}
    Shared(const Shared&) = delete;
    Shared& operator=(const Shared&) = delete;

    // Runs f on the value with the lock held and gives f's result.
    template <typename F>
    std::invoke_result_t<F&, T&> with(F f) {
        std::lock_guard lock(mutex_);
        return f(value_);
    }

    T copy() {
        std::lock_guard lock(mutex_);
        return value_;
    }

    void set(T value) {
        std::lock_guard lock(mutex_);
        value_ = std::move(value);
    }

private:
    std::mutex mutex_;
    T value_{};
};

}  // namespace tarnwell::telemetry
