// The monitor loop against a scripted probe: which events each switch gives,
// what the loop remembers, and the lines it prints on which ticks. The loop
// runs on the test's own thread with a 1 ms period; the probe ends it when its
// script is played out, so every run is deterministic.
#include <gtest/gtest.h>

#include <thread>

#include "core/platform.h"
#include "telemetry/monitor.h"
#include "telemetry/monitor_loop.h"
#include "telemetry/periodic_timer.h"
#include "telemetry_fakes.h"

namespace tarnwell::testing {
namespace {

using telemetry::TelemetryEventType;
using Kind = TelemetryEventType;

struct LoopRun : ::testing::Test {
    RecordingApp app;
    telemetry::TelemetryMonitor monitor = [this] {
        auto emitter = std::make_shared<telemetry::EventEmitter>();
        emitter->set_app_handle(app);
        return telemetry::create_telemetry_monitor(emitter);
    }();

    // Plays `script` through the loop of a monitor started with `whitelist`
    // and gives the events under their own names.
    std::vector<telemetry::TelemetryEvent> play(std::vector<std::string> whitelist, std::deque<Probe> script) {
        monitor.shared->with([&](telemetry::MonitorShared& s) {
            s.config = telemetry::MonitorConfig{std::move(whitelist), {}, 1, true};
            s.session_id = "session-1";
        });
        monitor.running->set();
        auto running = monitor.running;
        telemetry::run_monitor_loop(monitor, [&] {
            return std::make_unique<ScriptedProbe>(std::move(script), [running] { running->clear(); });
        });
        return own_name_events(app.recorder.snapshot());
    }
};

std::vector<std::pair<Kind, std::string>> kinds_and_apps(const std::vector<telemetry::TelemetryEvent>& events) {
    std::vector<std::pair<Kind, std::string>> out;
    for (const auto& e : events) {
        out.emplace_back(e.event_type, e.app_info ? e.app_info->app_name : "-");
    }
    return out;
}

TEST_F(LoopRun, SwitchesGiveTheEventsOfTheirCase) {
    struct Case {
        const char* rule;
        std::vector<std::string> whitelist;
        std::deque<Probe> script;
        std::vector<std::pair<Kind, std::string>> events;
    };
    const Case cases[] = {
        {"the first probe of a session is a switch; a whitelisted app counts as a return",
         {"code"},
         {seen("Code")},
         {{Kind::AppSwitch, "Code"}, {Kind::ReturnToWhitelisted, "Code"}}},
        {"an app off a non-empty whitelist", {"code"}, {seen("Slack")},
         {{Kind::AppSwitch, "Slack"}, {Kind::NonWhitelistedApp, "Slack"}}},
        {"an empty whitelist flags nothing", {}, {seen("Slack")}, {{Kind::AppSwitch, "Slack"}}},
        {"the program's own window by name, even with an empty whitelist", {}, {seen("Slack"), seen("tarnwell")},
         {{Kind::AppSwitch, "Slack"}, {Kind::AppSwitch, "tarnwell"}, {Kind::ReturnToWhitelisted, "tarnwell"}}},
        {"the program's own window by path", {"code"}, {seen("app", "/opt/Tarnwell/bin/app")},
         {{Kind::AppSwitch, "app"}, {Kind::ReturnToWhitelisted, "app"}}},
        {"staying in one app emits nothing more, whatever its title", {"code"},
         {seen("Code", std::nullopt, "a.cpp"), seen("Code", std::nullopt, "b.cpp")},
         {{Kind::AppSwitch, "Code"}, {Kind::ReturnToWhitelisted, "Code"}}},
        {"between two whitelisted apps only the switch", {"code", "term"}, {seen("Code"), seen("Terminal")},
         {{Kind::AppSwitch, "Code"}, {Kind::ReturnToWhitelisted, "Code"}, {Kind::AppSwitch, "Terminal"}}},
        {"from an app off the list back to the list", {"code"}, {seen("Slack"), seen("Code")},
         {{Kind::AppSwitch, "Slack"},
          {Kind::NonWhitelistedApp, "Slack"},
          {Kind::AppSwitch, "Code"},
          {Kind::ReturnToWhitelisted, "Code"}}},
        {"names that differ only in case are a switch", {"code"}, {seen("Code"), seen("CODE")},
         {{Kind::AppSwitch, "Code"}, {Kind::ReturnToWhitelisted, "Code"}, {Kind::AppSwitch, "CODE"}}},
        {"a failed probe between two probes of one app is no switch", {"code"},
         {seen("Code"), broken("No foreground window found"), seen("Code")},
         {{Kind::AppSwitch, "Code"}, {Kind::ReturnToWhitelisted, "Code"}}},
        {"a failed first probe emits nothing", {"code"}, {broken("No foreground window found")}, {}},
        {"an empty entry allows every app", {"", "code"}, {seen("Slack")},
         {{Kind::AppSwitch, "Slack"}, {Kind::ReturnToWhitelisted, "Slack"}}},
        {"an entry longer than the name never matches it", {"codex"}, {seen("Code")},
         {{Kind::AppSwitch, "Code"}, {Kind::NonWhitelistedApp, "Code"}}},
        {"entries match inside the name, whatever the case, by Unicode rules", {"ÉDIT"}, {seen("Mon Éditeur")},
         {{Kind::AppSwitch, "Mon Éditeur"}, {Kind::ReturnToWhitelisted, "Mon Éditeur"}}},
        {"the path never matches a whitelist entry", {"code"}, {seen("app", "/usr/bin/code/app")},
         {{Kind::AppSwitch, "app"}, {Kind::NonWhitelistedApp, "app"}}},
    };
    for (const Case& c : cases) {
        app.recorder.received.clear();
        monitor.shared->with([](telemetry::MonitorShared& s) { s.state = telemetry::MonitorState{}; });
        EXPECT_EQ(kinds_and_apps(play(c.whitelist, c.script)), c.events) << c.rule;
    }
}

TEST_F(LoopRun, EventsCarryTheProbedAppAndGoOutTwice) {
    Probe code = seen("Code", "/usr/share/code/code", "main.cpp - Code");
    const telemetry::AppInfo probed = *code.app;
    play({"slack"}, {code});

    const std::vector<Received> received = app.recorder.snapshot();
    ASSERT_EQ(received.size(), 4u);
    EXPECT_EQ(received[0].name, "telemetry:app-switch");
    EXPECT_EQ(received[2].name, "telemetry:non-whitelisted-app");
    for (std::size_t i = 0; i < received.size(); i += 2) {
        EXPECT_EQ(received[i + 1].name, "telemetry:event");
        EXPECT_EQ(received[i + 1].payload, received[i].payload) << "the common copy is the same event";
    }
    const telemetry::TelemetryEvent first = payload_of(received[0]);
    EXPECT_EQ(first.session_id, "session-1");
    ASSERT_TRUE(first.app_info);
    EXPECT_EQ(json::to_json(*first.app_info), json::to_json(probed)) << "activeSince is the probe's time";
    EXPECT_FALSE(first.browser_tab);
    EXPECT_FALSE(first.metadata);
    EXPECT_NE(first.id, payload_of(received[2]).id);
}

TEST_F(LoopRun, RemembersTheLatestProbeAndTheLatestClassification) {
    play({"code"}, {seen("Code", std::nullopt, "a"), seen("Code", std::nullopt, "b"), broken("gone")});
    const telemetry::MonitorState state = monitor.shared->with([](telemetry::MonitorShared& s) { return s.state; });
    ASSERT_TRUE(state.last_app);
    EXPECT_EQ(state.last_app->window_title, "b");
    EXPECT_TRUE(state.in_whitelisted_app);
}

TEST_F(LoopRun, PrintsProbeLinesOnTheFirstThreeTicksAndTheCounterEveryFifth) {
    ConsoleLines console;
    std::deque<Probe> script{seen("Code"), broken("No foreground window found"), seen("Sla\"ck")};
    for (int i = 0; i < 8; ++i) script.push_back(seen("Code"));
    play({}, script);

    const std::vector<std::string> expected{
        "[Telemetry Loop] Starting monitor loop on platform: " + std::string(platform::kOsName),
        "[Telemetry Loop] Using monitor: scripted",
        "[Telemetry Loop] Poll interval: 1ms",
        "[Telemetry Loop] Tick #1",
        "[Telemetry Loop] Active app: Some(\"Code\")",
        "[Telemetry Loop] Tick #2",
        "[Telemetry Loop] Failed to get frontmost app: No foreground window found",
        "[Telemetry Loop] Active app: None",
        "[Telemetry Loop] Tick #3",
        "[Telemetry Loop] Active app: Some(\"Sla\\\"ck\")",
        "[Telemetry Loop] Tick #5",
        "[Telemetry Loop] Tick #10",
    };
    EXPECT_EQ(console.all(), expected) << "tick 12 ends the script; nothing else is printed";
}

TEST_F(LoopRun, SkippedPassesPrintTheirNoticeAndStillCount) {
    struct Case {
        const char* rule;
        bool has_session;
        bool enabled;
        const char* notice;
    } cases[] = {
        {"no session id", false, true, "[Telemetry Loop] No session ID, skipping"},
        {"a disabled configuration", true, false, "[Telemetry Loop] Config disabled, skipping"},
    };
    for (const Case& c : cases) {
        ConsoleLines console;
        monitor.shared->with([&](telemetry::MonitorShared& s) {
            s.config = telemetry::MonitorConfig{{}, {}, 1, c.enabled};
            s.session_id = c.has_session ? std::optional<std::string>("s") : std::nullopt;
        });
        monitor.running->set();
        bool probed = false;
        std::thread loop([&] {
            telemetry::run_monitor_loop(monitor, [&] {
                return std::make_unique<ScriptedProbe>(std::deque<Probe>{}, [&] { probed = true; });
            });
        });
        ASSERT_TRUE(console.wait_for_count(3 + 11));  // three opening lines, ticks 1 to 5
        monitor.running->clear();
        loop.join();
        const std::vector<std::string> lines = console.all();
        const std::vector<std::string> first(lines.begin() + 3, lines.begin() + 14);
        const std::string notice = c.notice;
        EXPECT_EQ(first, (std::vector<std::string>{"[Telemetry Loop] Tick #1", notice, "[Telemetry Loop] Tick #2", notice,
                                                   "[Telemetry Loop] Tick #3", notice, notice, "[Telemetry Loop] Tick #5",
                                                   notice, notice, notice}))
            << c.rule;
        EXPECT_FALSE(probed) << c.rule;
        EXPECT_TRUE(app.recorder.snapshot().empty()) << c.rule;
    }
}

TEST(Classification, OwnNameWinsAndEntriesAreFragmentsOfTheName) {
    struct Case {
        telemetry::AppInfo app;
        std::vector<std::string> whitelist;
        bool whitelisted;
    } cases[] = {
        {{"TARNWELL", std::nullopt, std::nullopt, 0}, {}, true},
        {{"x", "C:\\Program Files\\TarnWell\\x.exe", std::nullopt, 0}, {}, true},
        {{"Visual Studio Code", std::nullopt, std::nullopt, 0}, {"studio"}, true},
        {{"Code", std::nullopt, "Visual Studio", 0}, {"studio"}, false},
        {{"Code", std::nullopt, std::nullopt, 0}, {"Visual Studio Code"}, false},
        {{"Code", std::nullopt, std::nullopt, 0}, {}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(telemetry::is_whitelisted(c.app, c.whitelist), c.whitelisted) << c.app.app_name;
    }
}

// The margins are half a period wide, so that a loaded machine's scheduling
// delays do not pass for drift.
TEST(PeriodicTimer, KeepsItsGridAndCatchesUpAfterASlowPass) {
    using Clock = telemetry::PeriodicTimer::Clock;
    telemetry::RunFlag running;
    running.set();
    const auto start = Clock::now();
    telemetry::PeriodicTimer timer{200ms};
    timer.wait_next_tick(running);
    EXPECT_LT(Clock::now() - start, 100ms) << "the first tick is immediate";

    std::this_thread::sleep_for(720ms);  // a slow pass: ticks 1, 2 and 3 fall due meanwhile
    const auto late = Clock::now();
    for (int missed = 0; missed < 3; ++missed) timer.wait_next_tick(running);
    EXPECT_LT(Clock::now() - late, 100ms) << "missed ticks come back to back";

    timer.wait_next_tick(running);  // tick 4: on the grid (800 ms), not a period after the catch-up (920 ms)
    const auto elapsed = Clock::now() - start;
    EXPECT_GE(elapsed, 800ms);
    EXPECT_LT(elapsed, 900ms);
}

TEST(PeriodicTimer, ClearingTheRunningFlagEndsAWaitAtOnce) {
    telemetry::RunFlag running;
    running.set();
    telemetry::PeriodicTimer timer{1h};
    ASSERT_TRUE(timer.wait_next_tick(running)) << "the first tick is immediate";
    const auto due = timer.next_due();

    std::thread stopper([&] {
        std::this_thread::sleep_for(20ms);
        running.clear();
    });
    EXPECT_FALSE(timer.wait_next_tick(running)) << "woken long before the hour is up";
    stopper.join();
    EXPECT_EQ(timer.next_due(), due) << "the tick is not taken";
    EXPECT_FALSE(timer.wait_next_tick(running)) << "a flag already clear ends the wait before it begins";
}

}  // namespace
}  // namespace tarnwell::testing
