// Script messages from the page, answered with reply envelopes.
//
// A message is {cmd, args} with the arguments' JSON text, or {cmd, bytes} with a
// byte array. Only the app's own page is answered. Names beginning "plugin:" are
// the shell's own commands (plugins.cpp); every other name goes to the program's
// handler, which owns the reply from then on. Replies may come from any thread: they are carried to the main loop before
// they touch WebKit.
#include "shell/gtk/bridge.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "shell/envelope.h"
#include "shell/gtk/gtk_app.h"
#include "shell/gtk/js_values.h"
#include "shell/gtk/page_script.h"
#include "shell/gtk/plugins.h"
#include "shell/page_source.h"

namespace tarnwell::shell::gtk {
namespace {

// Everything needed to answer one message on the main loop.
struct PendingReply {
    WebKitScriptMessageReply* reply;
    JSCContext* context;
    Reply answer;
};

gboolean send_pending_reply(gpointer data) {
    auto* pending = static_cast<PendingReply*>(data);
    const std::string envelope = reply_envelope(pending->answer);
    // The envelope never holds a raw NUL: the error text is escaped, the value is JSON.
    JSCValue* value = jsc_value_new_string(pending->context, envelope.c_str());
    webkit_script_message_reply_return_value(pending->reply, value);
    g_object_unref(value);
    return G_SOURCE_REMOVE;
}

void free_pending_reply(gpointer data) {
    auto* pending = static_cast<PendingReply*>(data);
    webkit_script_message_reply_unref(pending->reply);
    g_object_unref(pending->context);
    delete pending;
}

// A channel answering `reply`; holds its own references until it has answered.
ReplyChannel channel_for(WebKitScriptMessageReply* reply, JSCContext* context) {
    webkit_script_message_reply_ref(reply);
    g_object_ref(context);
    return ReplyChannel([reply, context](Reply answer) {
        auto* pending = new PendingReply{reply, context, std::move(answer)};
        g_main_context_invoke_full(nullptr, G_PRIORITY_DEFAULT, send_pending_reply, pending, free_pending_reply);
    });
}

// The arguments' JSON text, or the bytes of a byte buffer; "{}" when neither came.
Payload read_payload(JSCValue* message) {
    if (std::optional<std::string> args = take_string(property(message, "args"))) {
        return Payload::json(std::move(*args));
    }
    JSCValue* bytes = property(message, "bytes");
    Payload payload = Payload::json("{}");
    if (bytes && jsc_value_is_typed_array(bytes)) {
        gsize length = 0;
        const auto* start = static_cast<const std::uint8_t*>(jsc_value_typed_array_get_data(bytes, &length));
        payload = Payload::bytes(std::vector<std::uint8_t>(start, start + length));
    }
    if (bytes) g_object_unref(bytes);
    return payload;
}

gboolean on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* script_reply,
                    gpointer data) {
    auto& app = *static_cast<GtkApp*>(data);
    if (app.options().automation) app.message_times().push_back(g_get_monotonic_time());
    JSCContext* context = jsc_value_get_context(message);
    ReplyChannel reply = channel_for(script_reply, context);

    WebKitWebView* view = app.view();
    const char* page_uri = view ? webkit_web_view_get_uri(view) : nullptr;
    if (!page_uri || !is_page_url(page_uri)) {
        reply.reject("Invocations are accepted only from the application's own page");
        return TRUE;
    }
    std::optional<std::string> cmd = take_string(property(message, "cmd"));
    if (!cmd) {
        reply.reject("Malformed invocation");
        return TRUE;
    }
    Payload payload = read_payload(message);
    if (cmd->starts_with("plugin:")) {
        run_shell_command(app, *cmd, payload.is_bytes() ? std::string("null") : payload.json_text(), context,
                          std::move(reply));
        return TRUE;
    }

    Invocation invocation{*cmd, std::move(payload), &app, std::move(reply)};
    bool handled = false;
    try {
        handled = app.handler()(invocation);
    } catch (const std::exception& error) {
        handled = true;
        invocation.reply.reject(error.what());
    } catch (...) {
        handled = true;
        invocation.reply.reject("Command " + *cmd + " failed");
    }
    if (!handled && invocation.reply.pending()) invocation.reply.reject(command_not_found_text(*cmd));
    return TRUE;
}

}  // namespace

void install_bridge(WebKitUserContentManager* manager, GtkApp& app) {
    webkit_user_content_manager_register_script_message_handler_with_reply(manager, kMessageHandlerName, nullptr);
    const std::string signal = std::string("script-message-with-reply-received::") + kMessageHandlerName;
    g_signal_connect(manager, signal.c_str(), G_CALLBACK(on_message), &app);

    WebKitUserScript* script = webkit_user_script_new(page_script().data(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(manager, script);
    webkit_user_script_unref(script);
}

}  // namespace tarnwell::shell::gtk
