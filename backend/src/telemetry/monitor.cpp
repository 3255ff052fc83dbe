// Creating, starting and stopping one monitor. The order of the steps is what
// the page relies on: session_start goes out before the loop's first pass can
// emit anything, session_end only once the loop has ended, and only for a
// monitor that still has its session id.
#include "telemetry/monitor.h"

#include "telemetry/monitor_loop.h"

namespace tarnwell::telemetry {

TelemetryMonitor create_telemetry_monitor(std::shared_ptr<EventEmitter> emitter) {
    return TelemetryMonitor{
        std::make_shared<Shared<MonitorConfig>>(),
        std::make_shared<Shared<MonitorState>>(),
        std::make_shared<RunFlag>(),
        std::make_shared<Shared<std::optional<std::string>>>(),
        std::move(emitter),
        nullptr,
    };
}

void TelemetryMonitor::start_monitor_session(const std::string& id, MonitorConfig new_config,
                                             const ProbeFactory& make_probe) {
    config->set(std::move(new_config));
    session_id->set(id);
    state->set(MonitorState{});
    emitter->emit_telemetry_event(TelemetryEventType::SessionStart, id);
    running->set();
    loop = spawn_monitor_loop(*this, make_probe);
}

void TelemetryMonitor::end_loop() {
    running->clear();
    if (loop) loop->join();
}

void TelemetryMonitor::stop_monitor_session() {
    end_loop();
    session_id->with([&](std::optional<std::string>& id) {
        if (id) emitter->emit_telemetry_event(TelemetryEventType::SessionEnd, *id);
    });
    session_id->set(std::nullopt);
}

}  // namespace tarnwell::telemetry
