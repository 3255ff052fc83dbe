// The monitor's only output to the page: telemetry events, each sent once under
// the name of its kind and once more, with the same payload, as
// "telemetry:event". Sending never fails towards the caller and never waits for
// the page: the shell's event sink queues what it is given.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "shell/app_handle.h"
#include "telemetry/records.h"

namespace tarnwell::telemetry {

inline constexpr std::string_view kCommonEventName = "telemetry:event";

// The event name of a kind; the two intervention kinds share one.
std::string_view telemetry_event_name(TelemetryEventType kind);

// The sender of one monitor's events, holding the application handle once it
// is given one. Without a handle, events are dropped.
class EventEmitter {
public:
    void set_app_handle(shell::AppHandle& app);

    // Builds the event (new id, current time) and sends its pair. The lock is
    // held across both sends, so the pairs of two events never interleave.
    void emit_telemetry_event(TelemetryEventType kind, const std::string& session_id,
                              std::optional<AppInfo> app_info = std::nullopt,
                              std::optional<BrowserTab> browser_tab = std::nullopt,
                              std::optional<std::string> metadata = std::nullopt);

private:
    std::mutex mutex_;
    shell::AppHandle* app_ = nullptr;  // the shell's handle lives for the whole process
};

}  // namespace tarnwell::telemetry
