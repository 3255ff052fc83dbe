// A value behind a lock: the one shape of shared state in the back end (the database
// connection, the telemetry monitor's slot and the state its loop shares).
//
// A poisonable one remembers when a holder failed inside it: a holder that leaves by an
// exception (or calls poison() after a failure that left the value in doubt) poisons the
// lock, and every later lock() reports "poisoned lock: another task failed inside" instead
// of handing out a value that may be half-changed. Poisoning is permanent for the life of
// the lock. The database connection lives behind one of these; the monitor's values do
// not poison, so a loop that fails does not lock its monitor's stop out.
#pragma once

#include "core/result.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <type_traits>
#include <utility>

namespace tarnwell {

inline constexpr char POISONED_LOCK_TEXT[] = "poisoned lock: another task failed inside";

template <typename T, bool Poisonable = false>
class LockedValue {
public:
    template <typename... Args>
    explicit LockedValue(Args&&... args) : value_(std::forward<Args>(args)...) {}
    LockedValue(const LockedValue&) = delete;
    LockedValue& operator=(const LockedValue&) = delete;

    // Holds the lock while it lives, or holds nothing when the lock was poisoned.
    class Guard {
    public:
        Guard(Guard&& other) noexcept
            : owner_(std::exchange(other.owner_, nullptr)),
              hold_(std::move(other.hold_)),
              exceptions_at_entry_(other.exceptions_at_entry_) {}
        Guard& operator=(Guard&&) = delete;
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

        ~Guard() {
            // More exceptions in flight than at entry: the holder is being unwound mid-work.
            if constexpr (Poisonable) {
                if (owner_ && std::uncaught_exceptions() > exceptions_at_entry_) owner_->poisoned_ = true;
            }
        }

        bool ok() const { return owner_ != nullptr; }
        explicit operator bool() const { return ok(); }
        // The text to report when !ok().
        const char* error() const { return POISONED_LOCK_TEXT; }

        T& operator*() const { return owner_->value_; }
        T* operator->() const { return &owner_->value_; }

        // For a holder that fails without an exception but leaves the value in doubt.
        void poison() const
            requires Poisonable
        {
            if (owner_) owner_->poisoned_ = true;
        }

    private:
        friend class LockedValue;
        Guard(LockedValue* owner, std::unique_lock<std::mutex> hold)
            : owner_(owner), hold_(std::move(hold)), exceptions_at_entry_(std::uncaught_exceptions()) {}

        LockedValue* owner_;
        std::unique_lock<std::mutex> hold_;
        int exceptions_at_entry_;
    };

    // Blocks until the lock is free. A poisoned lock is released at once and the guard
    // reports the poisoned text.
    Guard lock() {
        std::unique_lock<std::mutex> hold(mutex_);
        if (poisoned_) return Guard(nullptr, {});
        return Guard(this, std::move(hold));
    }

    // Runs f with the value under the lock and gives its result. For a poisonable lock f
    // returns a Result or Status, and a poisoned lock gives the poisoned text without
    // calling it.
    template <typename F>
    std::invoke_result_t<F&, T&> with(F f) {
        auto guard = lock();
        if constexpr (Poisonable) {
            if (!guard) return fail(guard.error());
        }
        return f(*guard);
    }

    bool is_poisoned() const { return poisoned_; }

private:
    std::mutex mutex_;
    std::atomic<bool> poisoned_{false};
    T value_;
};

template <typename T>
using PoisonableMutex = LockedValue<T, true>;

}  // namespace tarnwell
