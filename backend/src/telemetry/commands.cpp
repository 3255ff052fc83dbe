// The monitor commands and the rows of every telemetry command.
#include "telemetry/commands.h"

#include <memory>

#include "commands/wrapper.h"
#include "core/log.h"
#include "core/text.h"
#include "database.h"
#include "telemetry/monitor.h"
#include "telemetry/persistence.h"
#include "telemetry/desktop_stubs.h"

namespace tarnwell::telemetry {
namespace {

constexpr std::string_view kRule = "[Telemetry] ========================================";

void say(std::string_view text) {
    std::string line = "[Telemetry] ";
    line += text;
    log::line(line);
}

}  // namespace

Status start_telemetry_monitor(shell::AppHandle& app, MonitorSlot& slot, const std::string& session_id,
                               const std::vector<std::string>& whitelisted_apps,
                               const std::vector<std::string>& whitelisted_domains) {
    log::line(kRule);
    say("Starting monitor for session: " + session_id);
    say("Whitelisted apps: " + text::debug_list(whitelisted_apps));
    say("Whitelisted domains: " + text::debug_list(whitelisted_domains));

    const MonitorSettings& settings = slot.settings();
    MonitorConfig config{whitelisted_apps, whitelisted_domains, settings.poll_interval_ms, true};
    say("Config created");

    auto emitter = std::make_shared<EventEmitter>();
    emitter->set_app_handle(app);
    say("Event emitter created and app handle set");

    TelemetryMonitor monitor = create_telemetry_monitor(std::move(emitter));
    say("Monitor instance created");

    auto held = slot.lock();
    monitor.start_monitor_session(session_id, std::move(config), settings.make_probe);
    say("Session started on monitor");
    if (*held) {
        // The replaced monitor's loop has ended when this start replies; its
        // session gets no end event.
        (*held)->end_loop();
    }
    *held = std::move(monitor);
    say("✅ Monitor started successfully for: " + session_id);
    log::line(kRule);
    return {};
}

Status stop_telemetry_monitor(MonitorSlot& slot) {
    say("Stopping monitor");
    auto held = slot.lock();
    if (*held) {
        (*held)->stop_monitor_session();
        held->reset();
    }
    say("Monitor stopped");
    return {};
}

Result<bool> is_telemetry_running(MonitorSlot& slot) {
    auto held = slot.lock();
    return held->has_value() && (*held)->running->is_set();
}

void add_telemetry_commands(commands::CommandTable& table) {
    using commands::App;
    using commands::Arg;
    using commands::State;
    using Texts = std::vector<std::string>;

    table.add("start_telemetry_monitor",
              commands::async_command(start_telemetry_monitor, App{"appHandle"}, State<MonitorSlot>{"state"},
                                      Arg<std::string>{"sessionId"}, Arg<Texts>{"whitelistedApps"},
                                      Arg<Texts>{"whitelistedDomains"}));
    table.add("stop_telemetry_monitor", commands::async_command(stop_telemetry_monitor, State<MonitorSlot>{"state"}));
    table.add("is_telemetry_running", commands::async_command(is_telemetry_running, State<MonitorSlot>{"state"}));

    table.add("focus_app", commands::command(focus_app, Arg<std::string>{"appName"}));
    table.add("minimize_app", commands::command(minimize_app, Arg<std::string>{"appName"}));
    table.add("close_browser_tab", commands::command(close_browser_tab, Arg<std::string>{"browserName"}));

    // These three name their database state "appState".
    const commands::Locked<DatabaseState> db{"appState"};
    table.add("get_telemetry_stats", commands::command(load_telemetry_stats, db, Arg<std::string>{"sessionId"}));
    table.add("get_telemetry_events", commands::command(load_telemetry_events, db, Arg<std::string>{"sessionId"}));
    table.add("save_telemetry_stats", commands::command(store_telemetry_stats, db, Arg<std::string>{"sessionId"},
                                                        Arg<SessionTelemetryStats>{"stats"}));
}

}  // namespace tarnwell::telemetry
