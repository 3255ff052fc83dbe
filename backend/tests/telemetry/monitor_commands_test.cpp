// The three monitor commands through the command table, as the page calls
// them: what start and stop print and emit, replacing a running monitor, and
// start and stop sent back to back never leaving a loop behind. The monitors
// poll every 20 ms with a probe that always sees the same application, unless
// a test needs a slow probe, a probe held at a gate, or a loop that sleeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "telemetry/monitor_slot.h"
#include "app/all_commands.h"
#include "telemetry/monitor_loop.h"
#include "telemetry_fakes.h"

namespace tarnwell::testing {
namespace {

using telemetry::TelemetryEventType;

struct MonitorCommands : ::testing::Test {
    RecordingApp app;
    commands::CommandTable table = app::build_command_table();
    ConsoleLines console;

    void SetUp() override { app.store.manage(std::make_shared<telemetry::MonitorSlot>(settings())); }
    virtual telemetry::MonitorSettings settings() { return {20, always("Slack")}; }

    // No loop may outlive the test: they hold the application.
    void TearDown() override {
        call(table, app, "stop_telemetry_monitor");
        EXPECT_TRUE(telemetry::wait_for_loops_to_end(2s)) << "a loop is still running after the stop";
    }

    Answer start(const std::string& session, const std::string& apps = R"(["code"])") {
        return call(table, app, "start_telemetry_monitor",
                    R"({"sessionId":")" + session + R"(","whitelistedApps":)" + apps + R"(,"whitelistedDomains":[]})");
    }
    bool running() {
        Answer a = call(table, app, "is_telemetry_running");
        EXPECT_TRUE(a.ok);
        return a.text == "true";
    }
    // Waits for an event of `kind`; the events under their own names so far.
    std::vector<telemetry::TelemetryEvent> events_once(TelemetryEventType kind, const std::string& session) {
        EXPECT_TRUE(app.recorder.wait_until([&](const std::vector<Received>& all) {
            for (const auto& e : own_name_events(all)) {
                if (e.event_type == kind && e.session_id == session) return true;
            }
            return false;
        })) << "no " << json::to_json(kind) << " for " << session;
        return own_name_events(app.recorder.snapshot());
    }
};

TEST_F(MonitorCommands, StartPrintsItsLinesAndEmitsSessionStartBeforeTheFirstPass) {
    EXPECT_EQ(call(table, app, "start_telemetry_monitor",
                   R"({"sessionId":"s-1","whitelistedApps":["Code","a\"b"],"whitelistedDomains":[]})"),
              ok("null"));
    const auto events = events_once(TelemetryEventType::NonWhitelistedApp, "s-1");

    const std::string rule = "[Telemetry] ========================================";
    EXPECT_EQ(console.starting("[Telemetry] "), (std::vector<std::string>{
                                                    rule,
                                                    "[Telemetry] Starting monitor for session: s-1",
                                                    "[Telemetry] Whitelisted apps: [\"Code\", \"a\\\"b\"]",
                                                    "[Telemetry] Whitelisted domains: []",
                                                    "[Telemetry] Config created",
                                                    "[Telemetry] Event emitter created and app handle set",
                                                    "[Telemetry] Monitor instance created",
                                                    "[Telemetry] Session started on monitor",
                                                    "[Telemetry] ✅ Monitor started successfully for: s-1",
                                                    rule,
                                                }));
    const auto loop_lines = console.starting("[Telemetry Loop] ");
    ASSERT_GE(loop_lines.size(), 3u);
    EXPECT_EQ(loop_lines[2], "[Telemetry Loop] Poll interval: 20ms");

    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[0].event_type, TelemetryEventType::SessionStart);
    EXPECT_FALSE(events[0].app_info) << "session events name no application";
    EXPECT_EQ(events[1].event_type, TelemetryEventType::AppSwitch);
    EXPECT_EQ(events[2].event_type, TelemetryEventType::NonWhitelistedApp);
    EXPECT_TRUE(running());
}

TEST_F(MonitorCommands, StopEndsTheSessionAndTheLoop) {
    EXPECT_FALSE(running()) << "before the first start";
    start("s-1");
    events_once(TelemetryEventType::AppSwitch, "s-1");
    console.clear();

    EXPECT_EQ(call(table, app, "stop_telemetry_monitor"), ok("null"));
    EXPECT_EQ(console.starting("[Telemetry] "),
              (std::vector<std::string>{"[Telemetry] Stopping monitor", "[Telemetry] Monitor stopped"}));
    EXPECT_FALSE(running());
    EXPECT_EQ(telemetry::running_loop_count(), 0u) << "the loop has ended when the stop replies";

    const auto events = own_name_events(app.recorder.snapshot());
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().event_type, TelemetryEventType::SessionEnd);
    EXPECT_EQ(events.back().session_id, "s-1");
    EXPECT_FALSE(events.back().app_info);
    EXPECT_TRUE(console.starting("[Telemetry Loop] No session ID, skipping").empty())
        << "the loop has ended before the session id is cleared";
}

TEST_F(MonitorCommands, StopWithAnEmptySlotOnlyPrints) {
    EXPECT_EQ(call(table, app, "stop_telemetry_monitor"), ok("null"));
    EXPECT_EQ(console.all(), (std::vector<std::string>{"[Telemetry] Stopping monitor", "[Telemetry] Monitor stopped"}));
    EXPECT_TRUE(app.recorder.snapshot().empty());
}

TEST_F(MonitorCommands, StartReplacesARunningMonitorWithoutEndingItsSession) {
    start("s-1");
    events_once(TelemetryEventType::AppSwitch, "s-1");
    start("s-2");
    events_once(TelemetryEventType::AppSwitch, "s-2");

    EXPECT_EQ(telemetry::running_loop_count(), 1u) << "the replaced monitor's loop has ended when the start replies";
    EXPECT_TRUE(running());
    for (const auto& e : own_name_events(app.recorder.snapshot())) {
        EXPECT_NE(e.event_type, TelemetryEventType::SessionEnd) << "the replaced session is not ended";
    }

    call(table, app, "stop_telemetry_monitor");
    const auto events = own_name_events(app.recorder.snapshot());
    EXPECT_EQ(events.back().event_type, TelemetryEventType::SessionEnd);
    EXPECT_EQ(events.back().session_id, "s-2");
}

TEST_F(MonitorCommands, StartAndStopInQuickAlternationLeaveNoLoopRunning) {
    std::vector<std::future<Answer>> answers;
    for (int i = 0; i < 25; ++i) {
        answers.push_back(send(table, app, "start_telemetry_monitor",
                               R"({"sessionId":"s-)" + std::to_string(i) +
                                   R"(","whitelistedApps":[],"whitelistedDomains":[]})"));
        answers.push_back(send(table, app, "stop_telemetry_monitor", "{}"));
    }
    answers.push_back(send(table, app, "is_telemetry_running", "{}"));
    for (std::size_t i = 0; i + 1 < answers.size(); ++i) {
        EXPECT_EQ(answer_of(std::move(answers[i])), ok("null"));
    }
    EXPECT_EQ(answer_of(std::move(answers.back())), ok("false")) << "the query ran after the last stop";
    EXPECT_TRUE(telemetry::wait_for_loops_to_end(1s));

    // Every session that started was ended, in the order the commands were sent.
    std::vector<std::string> starts, ends;
    for (const auto& e : own_name_events(app.recorder.snapshot())) {
        if (e.event_type == TelemetryEventType::SessionStart) starts.push_back(e.session_id);
        if (e.event_type == TelemetryEventType::SessionEnd) ends.push_back(e.session_id);
    }
    EXPECT_EQ(starts.size(), 25u);
    EXPECT_EQ(ends, starts);
}

// Every event of a session comes between its session_start and its session_end;
// the first one that does not is reported.
void expect_events_within_their_sessions(const std::vector<telemetry::TelemetryEvent>& events) {
    std::optional<std::string> open;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const telemetry::TelemetryEvent& e = events[i];
        const bool starts = e.event_type == TelemetryEventType::SessionStart;
        if (starts ? open.has_value() : open != e.session_id) {
            ADD_FAILURE() << "event " << i << ", " << json::to_json(e.event_type) << " of " << e.session_id
                          << ", while the open session is " << open.value_or("none");
            return;
        }
        if (starts) open = e.session_id;
        if (e.event_type == TelemetryEventType::SessionEnd) open.reset();
    }
}

// Each loop's first pass probes at once and takes a few milliseconds, so quick
// stops often land inside it; after that pass the loop would sleep for an hour.
struct SlowProbeMonitorCommands : MonitorCommands {
    telemetry::MonitorSettings settings() override { return {3'600'000, always("Slack", 2ms)}; }
};

TEST_F(SlowProbeMonitorCommands, HundredsOfQuickStartsAndStopsLeaveNoLoopAndNoLateEvent) {
    constexpr int kSessions = 300;
    std::vector<std::future<Answer>> answers;
    for (int i = 0; i < kSessions; ++i) {
        answers.push_back(send(table, app, "start_telemetry_monitor",
                               R"({"sessionId":"s-)" + std::to_string(i) +
                                   R"(","whitelistedApps":["code"],"whitelistedDomains":[]})"));
        answers.push_back(send(table, app, "stop_telemetry_monitor", "{}"));
    }
    for (auto& answer : answers) EXPECT_EQ(answer_of(std::move(answer)), ok("null"));

    EXPECT_EQ(telemetry::running_loop_count(), 0u) << "no loop outlives the stop that ended it";
    EXPECT_EQ(live_probes.load(), 0) << "nor its probe, which holds a window-system connection";
    const auto events = own_name_events(app.recorder.snapshot());
    expect_events_within_their_sessions(events);
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const auto& e) { return e.event_type == TelemetryEventType::SessionEnd; }),
              kSessions);
}

// Every probe waits at the gate until the test opens it.
struct GatedProbeMonitorCommands : MonitorCommands {
    std::shared_ptr<ProbeGate> gate = std::make_shared<ProbeGate>();
    telemetry::MonitorSettings settings() override { return {20, behind(gate, "Slack")}; }
    void TearDown() override {
        gate->open();  // a failed test must not leave the stop waiting for a held probe
        MonitorCommands::TearDown();
    }
};

TEST_F(GatedProbeMonitorCommands, AStopDuringAProbeRepliesOnceTheLoopHasEndedAndDropsTheProbe) {
    EXPECT_EQ(start("s-1"), ok("null"));
    const std::shared_ptr<telemetry::RunFlag> running_flag = (*app.store.get<telemetry::MonitorSlot>()->lock())->running;
    ASSERT_TRUE(gate->wait_for_probe()) << "the first pass probes at once";

    std::future<Answer> stopped = send(table, app, "stop_telemetry_monitor", "{}");
    ASSERT_TRUE(eventually([&] { return !running_flag->is_set(); }, 5s)) << "the stop clears the flag";
    EXPECT_EQ(stopped.wait_for(50ms), std::future_status::timeout) << "the stop waits for the held probe";
    gate->open();
    EXPECT_EQ(answer_of(std::move(stopped)), ok("null"));
    EXPECT_EQ(telemetry::running_loop_count(), 0u);
    EXPECT_EQ(live_probes.load(), 0);

    std::vector<TelemetryEventType> kinds;
    for (const auto& e : own_name_events(app.recorder.snapshot())) kinds.push_back(e.event_type);
    EXPECT_EQ(kinds, (std::vector<TelemetryEventType>{TelemetryEventType::SessionStart, TelemetryEventType::SessionEnd}))
        << "the probe the stop interrupted is not reported";
}

TEST_F(MonitorCommands, ABadArgumentIsRefusedFromTheTaskAndTouchesNothing) {
    start("s-1");
    console.clear();
    EXPECT_EQ(call(table, app, "start_telemetry_monitor", R"({"sessionId":"s-2","whitelistedDomains":[]})"),
              err("invalid args `whitelistedApps` for command `start_telemetry_monitor`: command "
                  "start_telemetry_monitor missing required key whitelistedApps"));
    EXPECT_EQ(call(table, app, "start_telemetry_monitor", R"({"sessionId":7})"),
              err("invalid args `sessionId` for command `start_telemetry_monitor`: invalid type: integer `7`, "
                  "expected a string"));
    EXPECT_TRUE(console.starting("[Telemetry] ").empty());
    EXPECT_TRUE(running()) << "the running monitor stays";
    for (const auto& e : own_name_events(app.recorder.snapshot())) {
        EXPECT_EQ(e.session_id, "s-1");
    }
}

TEST(MonitorCommandsWithoutSlot, AnUnmanagedSlotIsReportedByItsKey) {
    RecordingApp app;
    const commands::CommandTable table = app::build_command_table();
    EXPECT_EQ(call(table, app, "is_telemetry_running"),
              err("state not managed for field `state` on command `is_telemetry_running`. You must call `.manage()` "
                  "before using this command"));
}

}  // namespace
}  // namespace tarnwell::testing
