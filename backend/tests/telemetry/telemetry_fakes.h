// Stand-ins for the monitor's surroundings: a probe that plays a script, probes
// that are slow or held at a gate, an event sink that records what the page
// would receive, the console lines, and a way to wait for the answer of a
// command that is answered from the executor.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "../commands/fakes.h"
#include "commands/command_table.h"
#include "core/json/json.h"
#include "core/log.h"
#include "telemetry/platform/platform_monitor.h"
#include "telemetry/records.h"

namespace tarnwell::testing {

using namespace std::chrono_literals;

// One answer of the probe: an application or a failure text.
struct Probe {
    std::optional<telemetry::AppInfo> app;
    std::string error;
};

inline Probe seen(std::string name, std::optional<std::string> bundle = std::nullopt,
                  std::optional<std::string> title = std::nullopt) {
    static std::int64_t moment = 1'700'000'000'000;
    return {telemetry::AppInfo{std::move(name), std::move(bundle), std::move(title), ++moment}, {}};
}
inline Probe broken(std::string error) { return {std::nullopt, std::move(error)}; }

// Plays its script one probe at a time; after the last entry it runs
// `on_script_end` once and then keeps failing.
class ScriptedProbe : public telemetry::PlatformMonitor {
public:
    ScriptedProbe(std::deque<Probe> script, std::function<void()> on_script_end)
        : script_(std::move(script)), on_script_end_(std::move(on_script_end)) {}

    Result<telemetry::AppInfo> get_foreground_app() override {
        if (script_.empty()) {
            if (on_script_end_) std::exchange(on_script_end_, nullptr)();
            return fail("script ended");
        }
        Probe next = std::move(script_.front());
        script_.pop_front();
        if (next.app) return *next.app;
        return fail(next.error);
    }
    Result<std::uint64_t> get_idle_seconds() override { return std::uint64_t{0}; }
    std::string platform_name() const override { return "scripted"; }

private:
    std::deque<Probe> script_;
    std::function<void()> on_script_end_;
};

// Probes alive in this process; a real probe holds a connection to the
// window system for as long as it lives.
inline std::atomic<int> live_probes{0};

// A probe that always sees the same application, taking `delay` for each look.
class SteadyProbe : public telemetry::PlatformMonitor {
public:
    explicit SteadyProbe(std::string name, std::chrono::milliseconds delay = 0ms)
        : app_{std::move(name), std::nullopt, std::nullopt, 1}, delay_(delay) {
        ++live_probes;
    }
    ~SteadyProbe() override { --live_probes; }
    Result<telemetry::AppInfo> get_foreground_app() override {
        std::this_thread::sleep_for(delay_);
        return app_;
    }
    Result<std::uint64_t> get_idle_seconds() override { return std::uint64_t{0}; }
    std::string platform_name() const override { return "steady"; }

private:
    telemetry::AppInfo app_;
    std::chrono::milliseconds delay_;
};

inline telemetry::ProbeFactory always(std::string name, std::chrono::milliseconds delay = 0ms) {
    return [name, delay] { return std::make_unique<SteadyProbe>(name, delay); };
}

// Holds every probe that reaches it until the test opens it.
class ProbeGate {
public:
    // Waits until a probe is held here; false after `timeout`.
    bool wait_for_probe(std::chrono::milliseconds timeout = 3s) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, timeout, [&] { return waiting_ > 0; });
    }
    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    void pass() {
        std::unique_lock lock(mutex_);
        ++waiting_;
        changed_.notify_all();
        changed_.wait(lock, [&] { return open_; });
        --waiting_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int waiting_ = 0;
    bool open_ = false;
};

// A probe that sees `name` once `gate` lets it through.
inline telemetry::ProbeFactory behind(std::shared_ptr<ProbeGate> gate, std::string name) {
    class GatedProbe : public SteadyProbe {
    public:
        GatedProbe(std::shared_ptr<ProbeGate> gate, std::string name)
            : SteadyProbe(std::move(name)), gate_(std::move(gate)) {}
        Result<telemetry::AppInfo> get_foreground_app() override {
            gate_->pass();
            return SteadyProbe::get_foreground_app();
        }

    private:
        std::shared_ptr<ProbeGate> gate_;
    };
    return [gate, name] { return std::make_unique<GatedProbe>(gate, name); };
}

// One event as the page receives it.
struct Received {
    std::string name;
    std::string payload;
};

struct RecordingSink : shell::EventSink {
    void emit(std::string_view name, std::string json_text) override {
        std::lock_guard lock(mutex);
        received.push_back({std::string(name), std::move(json_text)});
        changed.notify_all();
    }
    std::vector<Received> snapshot() {
        std::lock_guard lock(mutex);
        return received;
    }
    // Waits until `done(received)` holds; false after `timeout`.
    bool wait_until(const std::function<bool(const std::vector<Received>&)>& done,
                    std::chrono::milliseconds timeout = 3s) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, timeout, [&] { return done(received); });
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Received> received;
};

struct RecordingApp : FakeApp {
    RecordingSink recorder;
    shell::EventSink& events() override { return recorder; }
};

// The payload of a received event, read back.
inline telemetry::TelemetryEvent payload_of(const Received& r) {
    auto event = json::from_text<telemetry::TelemetryEvent>(r.payload);
    EXPECT_TRUE(event.ok()) << r.payload;
    return event.ok() ? *event : telemetry::TelemetryEvent{};
}

// The events under their own names only (each is also sent as "telemetry:event").
inline std::vector<telemetry::TelemetryEvent> own_name_events(const std::vector<Received>& all) {
    std::vector<telemetry::TelemetryEvent> events;
    for (const Received& r : all) {
        if (r.name != "telemetry:event") events.push_back(payload_of(r));
    }
    return events;
}

// Every line the telemetry code prints while it lives.
class ConsoleLines {
public:
    ConsoleLines()
        : redirect_([this](std::string_view line) {
              std::lock_guard lock(mutex_);
              lines_.emplace_back(line);
              changed_.notify_all();
          }) {}

    std::vector<std::string> all() {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    // The lines that begin with `prefix`.
    std::vector<std::string> starting(std::string_view prefix) {
        std::vector<std::string> picked;
        for (const std::string& line : all()) {
            if (line.starts_with(prefix)) picked.push_back(line);
        }
        return picked;
    }
    bool wait_for_count(std::size_t count, std::chrono::milliseconds timeout = 3s) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, timeout, [&] { return lines_.size() >= count; });
    }
    void clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> lines_;
    log::Redirect redirect_;
};

// Dispatches a command and hands back a future of its one answer, which an
// asynchronous command gives later from the executor.
inline std::future<Answer> send(const commands::CommandTable& table, shell::AppHandle& app, std::string command,
                                std::string args) {
    auto promise = std::make_shared<std::promise<Answer>>();
    std::future<Answer> answer = promise->get_future();
    shell::Invocation inv{std::move(command), shell::Payload::json(std::move(args)), &app,
                          shell::ReplyChannel([promise](shell::Reply r) { promise->set_value({r.ok, r.text}); })};
    EXPECT_TRUE(table.dispatch(inv)) << inv.command;
    return answer;
}

// Polls `done` until it holds; false after `timeout`.
inline bool eventually(const std::function<bool()>& done, std::chrono::milliseconds timeout = 2s) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

inline Answer answer_of(std::future<Answer> answer) {
    if (answer.wait_for(5s) != std::future_status::ready) {
        ADD_FAILURE() << "no answer within 5 s";
        return {};
    }
    return answer.get();
}

inline Answer call(const commands::CommandTable& table, shell::AppHandle& app, std::string command,
                   std::string args = "{}") {
    return answer_of(send(table, app, std::move(command), std::move(args)));
}

}  // namespace tarnwell::testing
