// The shell's own commands. A name the configuration does not grant is refused
// with "Command <name> not allowed"; "reveal in folder" is never granted.
#include "shell/gtk/plugins.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "core/json/json.h"
#include "shell/gtk/gtk_app.h"
#include "shell/gtk/guarded.h"
#include "shell/invocation.h"
#include "shell/marks.h"

namespace tarnwell::shell::gtk {
namespace {

constexpr std::string_view kAutomationPrefix = "plugin:automation|";

std::string invalid_argument(const std::string& cmd, std::string_view key, std::string_view wanted) {
    return invalid_args_text(cmd, key, "expected " + std::string(wanted));
}

// The member `key` of the arguments, or nullptr when there is none (or no object).
const json::Value* member(const json::Value& args, std::string_view key) { return args.find(key); }

std::optional<std::string> text_member(const json::Value& args, std::string_view key) {
    const json::Value* value = member(args, key);
    if (!value || !value->is_string()) return std::nullopt;
    return value->as_string();
}

bool granted(const GtkApp& app, const std::string& cmd) {
    if (cmd.starts_with(kAutomationPrefix)) return app.options().automation;
    const auto& list = app.context().granted_shell_commands;
    return std::find(list.begin(), list.end(), cmd) != list.end();
}

void window_command(GtkApp& app, const std::string& cmd, const json::Value& args, ReplyChannel& reply) {
    WindowOps* window = app.window(kMainWindowLabel);
    if (!window) return reply.reject("Window not found");
    if (cmd == "plugin:window|is_always_on_top") {
        Result<bool> on_top = window->is_always_on_top();
        return on_top ? reply.resolve(*on_top ? "true" : "false") : reply.reject(on_top.error());
    }
    const json::Value* on_top = member(args, "value");
    if (!on_top || !on_top->is_bool()) return reply.reject(invalid_argument(cmd, "value", "a boolean"));
    Status set = window->set_always_on_top(on_top->as_bool());
    set ? reply.resolve("null") : reply.reject(set.error());
}

// Replaces the marks drawn over the page with those the page measured at the
// size it gives; a set that does not read leaves the ones drawn as they are.
void set_marks(GtkApp& app, const std::string& cmd, const json::Value& args, ReplyChannel& reply) {
    MarksOverlay* overlay = app.marks();
    if (!overlay) return reply.reject("Window not found");
    Result<std::vector<Mark>> marks = read_marks(member(args, "marks"));
    if (!marks) return reply.reject(invalid_args_text(cmd, "marks", marks.error()));
    Result<Viewport> viewport = read_viewport(member(args, "viewport"));
    if (!viewport) return reply.reject(invalid_args_text(cmd, "viewport", viewport.error()));
    overlay->set(std::move(*marks), *viewport);
    reply.resolve("null");
}

void open_url(GtkApp& app, const std::string& cmd, const json::Value& args, ReplyChannel& reply) {
    std::optional<std::string> url = text_member(args, "url");
    if (!url) return reply.reject(invalid_argument(cmd, "url", "a string"));
    Status opened = app.opener().open_url(*url);
    opened ? reply.resolve("null") : reply.reject(opened.error());
}

// Emits {event, payload} from a new worker thread after `delayMs`, the way the
// telemetry monitor emits (the payload's text as the page wrote it, keys in order), so a test can follow an event from a thread to a
// listener, or close the window while a thread still runs.
void emit_from_thread(GtkApp& app, const std::string& cmd, const json::Value& args, const std::string& args_json,
                      ReplyChannel& reply) {
    std::optional<std::string> name = text_member(args, "event");
    if (!name || name->empty()) return reply.reject(invalid_argument(cmd, "event", "a string"));
    const json::Value* delay_value = member(args, "delayMs");
    const double delay_ms = delay_value && delay_value->is_number() ? delay_value->as_double() : 0;
    EventSink* sink = &app.events();
    std::thread([sink, name = std::move(*name), json = json::member_text(args_json, "payload").value_or("null"),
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

// The main window's pixels as the X server holds them (the page and the marks
// over it, with alpha), as base64 PNG text: what a user would see.
void window_snapshot(GtkApp& app, ReplyChannel& reply) {
    GdkWindow* window = app.main_window() ? gtk_widget_get_window(app.main_window()) : nullptr;
    if (!window) return reply.reject("The window is not shown");
    GdkPixbuf* pixels =
        gdk_pixbuf_get_from_window(window, 0, 0, gdk_window_get_width(window), gdk_window_get_height(window));
    if (!pixels) return reply.reject("The window's pixels could not be read");
    gchar* png = nullptr;
    gsize png_size = 0;
    GError* error = nullptr;
    const gboolean saved = gdk_pixbuf_save_to_buffer(pixels, &png, &png_size, "png", &error, nullptr);
    g_object_unref(pixels);
    if (!saved) {
        std::string text = std::string("The window's pixels could not be written as PNG: ") +
                           (error ? error->message : "unknown error");
        g_clear_error(&error);
        return reply.reject(std::move(text));
    }
    gchar* base64 = g_base64_encode(reinterpret_cast<const guchar*>(png), png_size);
    g_free(png);
    std::string text;
    json::append_string(text, base64);
    g_free(base64);
    reply.resolve(std::move(text));
}

}  // namespace

void run_shell_command(GtkApp& app, const std::string& cmd, const std::string& args_json, ReplyChannel& reply) {
    if (!granted(app, cmd)) return reply.reject("Command " + cmd + " not allowed");
    // Text that does not parse reads as arguments without members.
    auto parsed = json::parse(args_json);
    const json::Value args = parsed ? std::move(parsed).value() : json::Value();
    if (cmd == "plugin:window|set_always_on_top" || cmd == "plugin:window|is_always_on_top") {
        window_command(app, cmd, args, reply);
    } else if (cmd == "plugin:window|set_marks") {
        set_marks(app, cmd, args, reply);
    } else if (cmd == "plugin:opener|open_url") {
        open_url(app, cmd, args, reply);
    } else if (cmd == "plugin:automation|emit") {
        emit_from_thread(app, cmd, args, args_json, reply);
    } else if (cmd == "plugin:automation|message_times") {
        message_times(app, reply);
    } else if (cmd == "plugin:automation|window_snapshot") {
        window_snapshot(app, reply);
    } else {
        reply.reject("Command " + cmd + " not allowed");
    }
}

}  // namespace tarnwell::shell::gtk
