// The desktop stubs and the two input-free answers. The platform word in the
// "not implemented yet" lines follows the build: "Windows" there, "Linux" here.
#include "telemetry/stub_commands.h"

#include "commands/wrapper.h"
#include "core/platform.h"
#include "core/uuid.h"
#include "telemetry/console.h"

namespace tarnwell::telemetry {
namespace {

#ifdef _WIN32
constexpr std::string_view kPlatformWord = "Windows";
#else
constexpr std::string_view kPlatformWord = "Linux";
#endif

Result<bool> not_carried_out(std::string_view request, const std::string& argument, std::string_view action) {
    print_line("[Telemetry] " + std::string(request) + argument);
    print_line("[Telemetry] " + std::string(kPlatformWord) + " " + std::string(action) + " not implemented yet");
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

Result<std::string> generate_uuid() { return new_uuid_v4(); }

Result<std::string> get_current_platform() { return std::string(kPlatformName); }

void add_desktop_stub_commands(commands::CommandTable& table) {
    using commands::Arg;
    table.add("focus_app", commands::command(focus_app, Arg<std::string>{"appName"}));
    table.add("minimize_app", commands::command(minimize_app, Arg<std::string>{"appName"}));
    table.add("close_browser_tab", commands::command(close_browser_tab, Arg<std::string>{"browserName"}));
    table.add("generate_uuid", commands::command(generate_uuid));
    table.add("get_current_platform", commands::command(get_current_platform));
}

}  // namespace tarnwell::telemetry
