// The slot that holds the running telemetry monitor, or nothing. It is created
// empty by the set-up hook and shared by the three monitor commands, which run
// one at a time on the command executor; the lock still guards it because the
// slot outlives any one command. It also carries the settings every monitor is
// started with (the poll interval and the foreground probe), so tests can run
// the real commands with a short period and a fake probe.
#pragma once

#include <mutex>
#include <optional>
#include <utility>

#include "telemetry/monitor.h"

namespace tarnwell::telemetry {

class MonitorSlot {
public:
    MonitorSlot() = default;
    explicit MonitorSlot(MonitorSettings settings) : settings_(std::move(settings)) {}
    MonitorSlot(const MonitorSlot&) = delete;
    MonitorSlot& operator=(const MonitorSlot&) = delete;

    // The slot's contents while the guard lives.
    class Guard {
    public:
        std::optional<TelemetryMonitor>& operator*() const { return slot_->monitor_; }
        std::optional<TelemetryMonitor>* operator->() const { return &slot_->monitor_; }

    private:
        friend class MonitorSlot;
        explicit Guard(MonitorSlot* slot) : slot_(slot), hold_(slot->mutex_) {}
        MonitorSlot* slot_;
        std::unique_lock<std::mutex> hold_;
    };

    Guard lock() { return Guard(this); }

    const MonitorSettings& settings() const { return settings_; }

private:
    std::mutex mutex_;
    std::optional<TelemetryMonitor> monitor_;
    const MonitorSettings settings_{};
};

}  // namespace tarnwell::telemetry
