// Reading a stored event kind back from its JSON text.
#include "telemetry/records.h"

namespace tarnwell::telemetry {

Result<TelemetryEventType> parse_telemetry_event_type_json(std::string_view json_text) {
    return json::from_text<TelemetryEventType>(json_text);
}

}  // namespace tarnwell::telemetry
