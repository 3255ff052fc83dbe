// The polling loop of a monitor and its classification of applications.
//
// Locks: the loop takes session_id, config and state one after another, never
// two at once. While it holds state it takes the running flag's lock around its
// emissions, and the emitter's lock inside each one. It never takes the slot's
// lock, so a command that holds the slot while it joins a loop can never wait
// on a loop that waits on the command; and the event sink never waits for the
// main loop, so an emission in progress always finishes.
#include "telemetry/monitor_loop.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include "core/log.h"
#include "core/platform.h"
#include "core/text.h"
#include "telemetry/periodic_timer.h"

namespace tarnwell::telemetry {
namespace {

constexpr std::string_view kLoopPrefix = "[Telemetry Loop] ";

void loop_line(std::string_view text) {
    std::string line(kLoopPrefix);
    line += text;
    log::line(line);
}

struct LoopCount {
    std::mutex mutex;
    std::condition_variable ended;
    std::size_t running = 0;
};

LoopCount& loop_count() {
    static LoopCount count;
    return count;
}

// Counts a loop thread for its whole life, however it ends.
class CountedLoop {
public:
    CountedLoop() {
        std::lock_guard lock(loop_count().mutex);
        ++loop_count().running;
    }
    ~CountedLoop() {
        std::lock_guard lock(loop_count().mutex);
        --loop_count().running;
        loop_count().ended.notify_all();
    }
    CountedLoop(const CountedLoop&) = delete;
    CountedLoop& operator=(const CountedLoop&) = delete;
};

bool contains(std::string_view haystack, std::string_view needle) {
    return haystack.find(needle) != std::string_view::npos;
}

// One detected switch: app_switch always, then at most one classification event.
void report_switch(MonitorState& state, const AppInfo& current, const std::vector<std::string>& whitelisted_apps,
                   const std::string& session_id, EventEmitter& emitter) {
    const bool allowed = is_whitelisted(current, whitelisted_apps);
    emitter.emit_telemetry_event(TelemetryEventType::AppSwitch, session_id, current);
    if (!allowed) {
        if (!whitelisted_apps.empty()) {
            emitter.emit_telemetry_event(TelemetryEventType::NonWhitelistedApp, session_id, current);
        }
        state.in_whitelisted_app = false;
    } else {
        if (!state.in_whitelisted_app) {
            emitter.emit_telemetry_event(TelemetryEventType::ReturnToWhitelisted, session_id, current);
        }
        state.in_whitelisted_app = true;
    }
}

}  // namespace

bool is_whitelisted(const AppInfo& app, const std::vector<std::string>& whitelisted_apps) {
    const std::string name = text::to_lower(app.app_name);
    const std::string bundle = text::to_lower(app.bundle_id.value_or(""));
    if (contains(name, SELF_APP_KEYWORD) || contains(bundle, SELF_APP_KEYWORD)) return true;
    for (const std::string& entry : whitelisted_apps) {
        if (contains(name, text::to_lower(entry))) return true;
    }
    return false;
}

LoopThread::LoopThread(std::shared_ptr<RunFlag> running, std::function<void()> body)
    : running_(std::move(running)), thread_(std::move(body)) {}

LoopThread::~LoopThread() {
    running_->clear();
    join();
}

void LoopThread::join() {
    std::lock_guard lock(mutex_);
    if (thread_.joinable()) thread_.join();
}

std::shared_ptr<LoopThread> spawn_monitor_loop(const TelemetryMonitor& monitor, ProbeFactory make_probe) {
    TelemetryMonitor parts = monitor;
    parts.loop = nullptr;  // the thread must never hold its own handle: it would join itself
    // Counted before the thread exists, so a count of zero really means no loop
    // can still emit.
    auto counted = std::make_shared<CountedLoop>();
    return std::make_shared<LoopThread>(monitor.running, [parts = std::move(parts), make_probe = std::move(make_probe),
                                                          counted = std::move(counted)]() mutable {
        // Let go inside the body, so the count drops before a join returns.
        const std::shared_ptr<CountedLoop> ticket = std::move(counted);
        try {
            run_monitor_loop(std::move(parts), make_probe);
        } catch (const std::exception& e) {
            // Nothing may escape the thread; the page simply gets no more events.
            log::error_line(std::string("[Telemetry Loop] Loop ended by an error: ") + e.what());
        }
    });
}

void run_monitor_loop(TelemetryMonitor monitor, const ProbeFactory& make_probe) {
    std::unique_ptr<PlatformMonitor> probe = make_probe();
    loop_line("Starting monitor loop on platform: " + std::string(platform::kOsName));
    loop_line("Using monitor: " + probe->platform_name());
    const std::uint64_t interval = monitor.shared->with([](MonitorShared& s) { return s.config.poll_interval_ms; });
    loop_line("Poll interval: " + std::to_string(interval) + "ms");

    PeriodicTimer timer{std::chrono::milliseconds(interval)};
    std::uint32_t tick = 0;
    while (timer.wait_next_tick(*monitor.running)) {
        ++tick;  // wraps at its maximum, as an unsigned counter does
        const bool early = tick < 4;
        if (early || tick % 5 == 0) loop_line("Tick #" + std::to_string(tick));

        std::optional<std::string> session_id = monitor.shared->with([](MonitorShared& s) { return s.session_id; });
        if (!session_id) {
            loop_line("No session ID, skipping");
            continue;
        }
        const auto config = monitor.shared->with(
            [](MonitorShared& s) { return std::make_pair(s.config.whitelisted_apps, s.config.enabled); });
        const std::vector<std::string>& whitelisted_apps = config.first;
        if (!config.second) {
            loop_line("Config disabled, skipping");
            continue;
        }

        Result<AppInfo> current = probe->get_foreground_app();
        if (!current && early) loop_line("Failed to get frontmost app: " + current.error());
        if (early) loop_line("Active app: " + (current ? "Some(" + text::debug_quoted(current->app_name) + ")" : "None"));

        monitor.shared->with([&](MonitorShared& shared) {
            MonitorState& state = shared.state;
            if (!current) return;  // a failed probe changes nothing and emits nothing
            // Once a stop has cleared the flag the session is over for the page:
            // a probe that ran across the stop is not reported.
            monitor.running->while_set([&] {
                if (!state.last_app || state.last_app->app_name != current->app_name) {
                    report_switch(state, *current, whitelisted_apps, *session_id, *monitor.emitter);
                }
                state.last_app = *current;
            });
        });
    }
}

std::size_t running_loop_count() {
    std::lock_guard lock(loop_count().mutex);
    return loop_count().running;
}

bool wait_for_loops_to_end(std::chrono::milliseconds timeout) {
    std::unique_lock lock(loop_count().mutex);
    return loop_count().ended.wait_for(lock, timeout, [] { return loop_count().running == 0; });
}

}  // namespace tarnwell::telemetry
