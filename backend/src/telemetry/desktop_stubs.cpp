// The desktop stubs. The platform word in the "not implemented yet" lines follows
// the build (core/platform.h).
#include "telemetry/desktop_stubs.h"

#include "core/log.h"
#include "core/platform.h"

namespace tarnwell::telemetry {
namespace {

Result<bool> not_carried_out(std::string_view request, const std::string& argument, std::string_view action) {
    log::line("[Telemetry] " + std::string(request) + argument);
    log::line("[Telemetry] " + std::string(platform::kDisplayName) + " " + std::string(action) + " not implemented yet");
    return false;
}

}  // namespace

Result<bool> focus_app(const std::string& app_name) { return not_carried_out("Focusing app: ", app_name, "focus"); }

Result<bool> minimize_app(const std::string& app_name) {
    return not_carried_out("Minimizing app: ", app_name, "minimize");
}

Result<bool> close_browser_tab(const std::string& browser_name) {
    return not_carried_out("Closing tab in browser: ", browser_name, "close tab");
}

}  // namespace tarnwell::telemetry
