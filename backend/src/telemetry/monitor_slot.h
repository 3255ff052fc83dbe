// The slot that holds the running telemetry monitor, or nothing. It is created
// empty by the set-up hook and shared by the three monitor commands, which run
// one at a time on the command executor; the lock still guards it because the
// slot outlives any one command. It also carries the settings every monitor is
// started with (the poll interval and the foreground probe), so tests can run
// the real commands with a short period and a fake probe.
#pragma once

#include <optional>
#include <utility>

#include "core/lock.h"
#include "telemetry/monitor.h"

namespace tarnwell::telemetry {

class MonitorSlot : public LockedValue<std::optional<TelemetryMonitor>> {
public:
    MonitorSlot() = default;
    explicit MonitorSlot(MonitorSettings settings) : settings_(std::move(settings)) {}

    const MonitorSettings& settings() const { return settings_; }

private:
    const MonitorSettings settings_{};
};

}  // namespace tarnwell::telemetry
