// Building and sending telemetry events.
#include "telemetry/events.h"

#include <array>
#include <exception>
#include <utility>

#include "core/clock.h"
#include "core/uuid.h"

namespace tarnwell::telemetry {

std::string_view telemetry_event_name(TelemetryEventType kind) {
    static constexpr std::array<std::string_view, 9> kNames{
        "telemetry:app-switch",
        "telemetry:non-whitelisted-app",
        "telemetry:tab-switch",
        "telemetry:non-whitelisted-domain",
        "telemetry:return-to-whitelisted",
        "telemetry:session-start",
        "telemetry:session-end",
        "telemetry:intervention-triggered",
        "telemetry:intervention-triggered",
    };
    return kNames.at(static_cast<std::size_t>(kind));
}

void EventEmitter::set_app_handle(shell::AppHandle& app) {
    std::lock_guard lock(mutex_);
    app_ = &app;
}

void EventEmitter::emit_telemetry_event(TelemetryEventType kind, const std::string& session_id,
                                        std::optional<AppInfo> app_info, std::optional<BrowserTab> browser_tab,
                                        std::optional<std::string> metadata) {
    TelemetryEvent event{new_uuid_v4(),         session_id,           kind, clock::now_utc_ms(),
                         std::move(app_info), std::move(browser_tab), std::move(metadata)};
    const std::string_view name = telemetry_event_name(kind);

    std::lock_guard lock(mutex_);
    if (app_ == nullptr) return;
    std::string payload = json::to_json(event);
    shell::EventSink& sink = app_->events();
    // A send that fails is dropped; the common copy still goes out.
    try {
        sink.emit(name, payload);
    } catch (const std::exception&) {
    }
    try {
        sink.emit(kCommonEventName, std::move(payload));
    } catch (const std::exception&) {
    }
}

}  // namespace tarnwell::telemetry
