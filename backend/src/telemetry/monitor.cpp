// Creating, starting and stopping one monitor. The order of the steps is what
// the page relies on: session_start goes out before the loop's first pass can
// emit anything, session_end only once the loop has ended, and only for a
// monitor that still has its session id.
#include "telemetry/monitor.h"

#include "telemetry/monitor_loop.h"

namespace tarnwell::telemetry {

TelemetryMonitor create_telemetry_monitor(std::shared_ptr<EventEmitter> emitter) {
    return TelemetryMonitor{
        std::make_shared<LockedValue<MonitorShared>>(),
        std::make_shared<RunFlag>(),
        std::move(emitter),
        nullptr,
    };
}

void TelemetryMonitor::start_monitor_session(const std::string& id, MonitorConfig new_config,
                                             const ProbeFactory& make_probe) {
    shared->with([&](MonitorShared& parts) {
        parts.config = std::move(new_config);
        parts.session_id = id;
        parts.state = MonitorState{};
    });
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
    shared->with([&](MonitorShared& parts) {
        if (parts.session_id) emitter->emit_telemetry_event(TelemetryEventType::SessionEnd, *parts.session_id);
        parts.session_id.reset();
    });
}

}  // namespace tarnwell::telemetry
