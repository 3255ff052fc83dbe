// One running watch over the foreground application: `TelemetryMonitor`, a
// handle of three shared parts (the configuration, loop state and session id
// behind one lock; the running flag; the event emitter) that the command which
// started it and the loop thread that polls for it both hold, plus the loop thread itself, which only the starter's
// copies hold. Copying the handle copies the references, so every copy sees the
// same parts; they live until the slot and the loop have both let go. A monitor
// is started once and stopped once, never restarted.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/lock.h"
#include "telemetry/events.h"
#include "telemetry/platform/platform_monitor.h"
#include "telemetry/records.h"
#include "telemetry/run_flag.h"

namespace tarnwell::telemetry {

inline constexpr std::uint64_t POLL_INTERVAL_MS = 2000;
// The program's own name in lower case: its own window always counts as allowed.
inline constexpr std::string_view SELF_APP_KEYWORD = "tarnwell";

struct MonitorConfig {
    std::vector<std::string> whitelisted_apps;  // fragments of application names
    std::vector<std::string> whitelisted_domains;  // kept and printed; no decision reads them
    std::uint64_t poll_interval_ms = POLL_INTERVAL_MS;  // read once when the loop starts; never 0
    bool enabled = true;
};

// What the loop remembers between passes; reset at every start.
struct MonitorState {
    std::optional<AppInfo> last_app;
    bool in_whitelisted_app = false;
};

// What the program fixes for every monitor it starts: the loop's period and the
// probe each loop creates for itself. Tests give a short period and a fake probe.
struct MonitorSettings {
    std::uint64_t poll_interval_ms = POLL_INTERVAL_MS;
    ProbeFactory make_probe = create_platform_monitor;
};

// What the starting command and the loop share, behind the monitor's one lock.
struct MonitorShared {
    MonitorConfig config;
    MonitorState state;
    std::optional<std::string> session_id;
};

class LoopThread;

struct TelemetryMonitor {
    std::shared_ptr<LockedValue<MonitorShared>> shared;
    std::shared_ptr<RunFlag> running;
    std::shared_ptr<EventEmitter> emitter;
    std::shared_ptr<LoopThread> loop;  // none until started, and never in the loop's own copy

    // Replaces the configuration, stores the session id and resets the state under
    // one hold of the lock, emits session_start (holding none of the monitor's
    // locks), sets `running` and starts the loop thread with `make_probe`.
    void start_monitor_session(const std::string& id, MonitorConfig new_config, const ProbeFactory& make_probe);

    // Clears `running` and waits for the loop thread to end; emits nothing.
    void end_loop();

    // Ends the loop; then, when a session id is set, emits session_end for it
    // while holding the monitor's lock, and clears the id. The loop's events
    // all go out before session_end.
    void stop_monitor_session();
};

// A new monitor: the default configuration, the reset state, not running, no
// session id, the given emitter.
TelemetryMonitor create_telemetry_monitor(std::shared_ptr<EventEmitter> emitter);

}  // namespace tarnwell::telemetry
