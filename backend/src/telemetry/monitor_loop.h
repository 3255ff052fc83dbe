// The loop of one monitor, on a thread of its own: once per tick it asks the
// probe for the foreground application, detects a switch, classifies the new
// application against the session's whitelist and emits the matching events.
// It never touches the database and never decides penalties. It ends at the top
// of the first pass that finds the monitor's `running` flag cleared.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "telemetry/monitor.h"

namespace tarnwell::telemetry {

// The name of the operating system the program was built for.
#ifdef _WIN32
inline constexpr std::string_view kBuildOsName = "windows";
#else
inline constexpr std::string_view kBuildOsName = "linux";
#endif

// Starts the loop thread on copies of the monitor's parts; the thread is not
// joined by anyone and holds its copies until it ends.
void spawn_monitor_loop(const TelemetryMonitor& monitor, ProbeFactory make_probe);

// The loop itself, run on the calling thread until `running` reads false.
void run_monitor_loop(TelemetryMonitor monitor, const ProbeFactory& make_probe);

// Whether an application counts as allowed: its name or path contains the
// program's own name, or its name contains one of the entries; every text is
// lower-cased first, and an empty entry allows everything.
bool is_whitelisted(const AppInfo& app, const std::vector<std::string>& whitelisted_apps);

// Loop threads that have started and not yet ended, in this process.
std::size_t running_loop_count();

// Waits until no loop thread runs; false when `timeout` passed first.
bool wait_for_loops_to_end(std::chrono::milliseconds timeout);

}  // namespace tarnwell::telemetry
