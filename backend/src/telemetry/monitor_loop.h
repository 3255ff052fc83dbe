// The loop of one monitor, on a thread of its own: once per tick it asks the
// probe for the foreground application, detects a switch, classifies the new
// application against the session's whitelist and emits the matching events.
// It never touches the database and never decides penalties. It ends as soon
// as it finds the monitor's `running` flag cleared: at the top of a pass, in
// its wait for the next tick, and after a probe, where a cleared flag drops
// the probe's result unannounced.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "telemetry/monitor.h"

namespace tarnwell::telemetry {

// The thread of one monitor's loop. Ending it means clearing the monitor's
// `running` flag, then joining; the destructor does both, so a monitor dropped
// without a stop leaves no thread behind either.
class LoopThread {
public:
    // Starts `body` on a new thread; throws when no thread can be started.
    LoopThread(std::shared_ptr<RunFlag> running, std::function<void()> body);
    ~LoopThread();
    LoopThread(const LoopThread&) = delete;
    LoopThread& operator=(const LoopThread&) = delete;

    // Waits until the thread has ended; later calls return at once. Never
    // called on the loop thread, whose copy of the monitor holds no LoopThread.
    void join();

private:
    std::shared_ptr<RunFlag> running_;
    std::mutex mutex_;
    std::thread thread_;
};

// Starts the loop thread on copies of the monitor's parts, which it holds
// until it ends, and gives the thread to join.
std::shared_ptr<LoopThread> spawn_monitor_loop(const TelemetryMonitor& monitor, ProbeFactory make_probe);

// The loop itself, run on the calling thread until `running` is cleared.
void run_monitor_loop(TelemetryMonitor monitor, const ProbeFactory& make_probe);

// Whether an application counts as allowed: its name or path contains the
// program's own name, or its name contains one of the entries; every text is
// lower-cased first, and an empty entry allows everything.
bool is_whitelisted(const AppInfo& app, const std::vector<std::string>& whitelisted_apps);

// Loop threads that have started and not yet ended, in this process; the
// probe of a loop is gone before its thread stops counting.
std::size_t running_loop_count();

// Waits until no loop thread runs; false when `timeout` passed first.
bool wait_for_loops_to_end(std::chrono::milliseconds timeout);

}  // namespace tarnwell::telemetry
