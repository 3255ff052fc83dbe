// The shell's own commands. A name the configuration does not grant is refused
// with "Command <name> not allowed"; "reveal in folder" is never granted.
#include "shell/gtk/plugins.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "shell/gtk/gtk_app.h"
#include "shell/gtk/guarded.h"
#include "shell/gtk/js_values.h"

namespace tarnwell::shell::gtk {
namespace {

constexpr std::string_view kAutomationPrefix = "plugin:automation|";

std::string invalid_argument(const std::string& cmd, const char* key, const char* wanted) {
    return "invalid args `" + std::string(key) + "` for command `" + cmd + "`: expected " + wanted;
}

bool granted(const GtkApp& app, const std::string& cmd) {
    if (cmd.starts_with(kAutomationPrefix)) return app.options().automation;
    const auto& list = app.context().granted_shell_commands;
    return std::find(list.begin(), list.end(), cmd) != list.end();
}

void window_command(GtkApp& app, const std::string& cmd, JSCValue* args, ReplyChannel& reply) {
    WindowOps* window = app.window(kMainWindowLabel);
    if (!window) return reply.reject("Window not found");
    if (cmd == "plugin:window|is_always_on_top") {
        Result<bool> on_top = window->is_always_on_top();
        return on_top ? reply.resolve(*on_top ? "true" : "false") : reply.reject(on_top.error());
    }
    std::optional<bool> on_top = take_boolean(property(args, "value"));
    if (!on_top) return reply.reject(invalid_argument(cmd, "value", "a boolean"));
    Status set = window->set_always_on_top(*on_top);
    set ? reply.resolve("null") : reply.reject(set.error());
}

void open_url(GtkApp& app, const std::string& cmd, JSCValue* args, ReplyChannel& reply) {
    std::optional<std::string> url = take_string(property(args, "url"));
    if (!url) return reply.reject(invalid_argument(cmd, "url", "a string"));
    Status opened = app.opener().open_url(*url);
    opened ? reply.resolve("null") : reply.reject(opened.error());
}

// Emits {event, payload} from a new worker thread after `delayMs`, the way the
// telemetry monitor emits, so a test can follow an event from a thread to a
// listener, or close the window while a thread still runs.
void emit_from_thread(GtkApp& app, const std::string& cmd, JSCValue* args, ReplyChannel& reply) {
    std::optional<std::string> name = take_string(property(args, "event"));
    if (!name || name->empty()) return reply.reject(invalid_argument(cmd, "event", "a string"));
    const double delay_ms = take_number(property(args, "delayMs")).value_or(0);
    EventSink* sink = &app.events();
    std::thread([sink, name = std::move(*name), json = take_json(property(args, "payload")),
                 delay = std::chrono::duration<double, std::milli>(delay_ms)]() mutable {
        if (delay.count() > 0) std::this_thread::sleep_for(delay);
        guarded("emitting an event", [&] { sink->emit(name, std::move(json)); });
    }).detach();
    reply.resolve("null");
}

// Arrival times (monotonic microseconds) of the bridge's messages since the last
// call. Sequential invocations arrive one round trip apart, which the page's
// millisecond clock cannot resolve.
void message_times(GtkApp& app, ReplyChannel& reply) {
    std::string out = "[";
    for (gint64 t : app.message_times()) out += std::to_string(t) + ",";
    if (out.size() > 1) out.pop_back();
    out += "]";
    app.message_times().clear();
    reply.resolve(std::move(out));
}

}  // namespace

void run_shell_command(GtkApp& app, const std::string& cmd, const std::string& args_json, JSCContext* context,
                       ReplyChannel& reply) {
    if (!granted(app, cmd)) return reply.reject("Command " + cmd + " not allowed");
    // JSON text never holds a raw NUL, and the parser would stop at one.
    const bool parsable = args_json.find('\0') == std::string::npos;
    std::unique_ptr<JSCValue, decltype(&g_object_unref)> parsed(
        parsable ? jsc_value_new_from_json(context, args_json.c_str()) : nullptr, g_object_unref);
    JSCValue* args = parsed.get();
    if (cmd == "plugin:window|set_always_on_top" || cmd == "plugin:window|is_always_on_top") {
        window_command(app, cmd, args, reply);
    } else if (cmd == "plugin:opener|open_url") {
        open_url(app, cmd, args, reply);
    } else if (cmd == "plugin:automation|emit") {
        emit_from_thread(app, cmd, args, reply);
    } else if (cmd == "plugin:automation|message_times") {
        message_times(app, reply);
    } else {
        reply.reject("Command " + cmd + " not allowed");
    }
}

}  // namespace tarnwell::shell::gtk
