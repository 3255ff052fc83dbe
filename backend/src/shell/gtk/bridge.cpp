// Script messages from the page, answered with reply envelopes.
//
// A message is {cmd, args} with the arguments' JSON text, or {cmd, bytes} with a
// byte buffer's base64 text (see payload.h). Only the app's own page is answered.
// Names beginning "plugin:" are the shell's own commands (plugins.cpp); every
// other name goes to the program's handler, which owns the reply from then on.
// Replies may come from any thread: they are carried to the main loop before
// they touch WebKit. Every message is answered exactly once, also when reading
// it or running its command throws: nothing escapes into WebKit's C frames.
#include "shell/gtk/bridge.h"

#include <exception>
#include <optional>
#include <string>

#include "shell/envelope.h"
#include "shell/gtk/gtk_app.h"
#include "shell/gtk/guarded.h"
#include "shell/gtk/js_values.h"
#include "shell/gtk/page_script.h"
#include "shell/gtk/plugins.h"
#include "shell/page_source.h"

namespace tarnwell::shell::gtk {
namespace {

// What the page gets when even the envelope of a reply cannot be written.
constexpr const char* kUnwritableReplyEnvelope = R"({"ok":false,"error":"The reply could not be written"})";

// Everything needed to answer one message on the main loop.
struct PendingReply {
    WebKitScriptMessageReply* reply;
    JSCContext* context;
    Reply answer;
};

gboolean send_pending_reply(gpointer data) {
    auto* pending = static_cast<PendingReply*>(data);
    std::string envelope;
    const char* text = kUnwritableReplyEnvelope;
    guarded("writing a reply", [&] {
        envelope = reply_envelope(pending->answer);
        text = envelope.c_str();
    });
    // The envelope never holds a raw NUL: the error text is escaped, the value is JSON.
    JSCValue* value = jsc_value_new_string(pending->context, text);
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
        // Called from any thread, and from a channel's destructor: must not throw.
        guarded("queueing a reply", [&] {
            auto* pending = new PendingReply{reply, context, std::move(answer)};
            g_main_context_invoke_full(nullptr, G_PRIORITY_DEFAULT, send_pending_reply, pending, free_pending_reply);
        });
    });
}

// The rejection of a command whose code threw; call only inside a catch block.
std::string failure_text(const std::string& cmd) {
    if (const char* what = current_exception_text(nullptr)) return what;
    return "Command " + cmd + " failed";
}

// The arguments' JSON text, or the bytes of a byte buffer; "{}" when neither came.
Result<Payload> read_payload(JSCValue* message) {
    if (std::optional<std::string> args = take_string(property(message, "args"))) {
        return Payload::json(std::move(*args));
    }
    if (std::optional<std::string> bytes = take_string(property(message, "bytes"))) {
        return Payload::from_base64(*bytes);
    }
    return Payload::json("{}");
}

// Answers one message through `reply`, or hands the reply on to the command.
// `cmd` is set as soon as the name is known.
void answer_message(GtkApp& app, JSCValue* message, JSCContext* context, std::string& cmd, ReplyChannel& reply) {
    WebKitWebView* view = app.view();
    const char* page_uri = view ? webkit_web_view_get_uri(view) : nullptr;
    if (!page_uri || !is_page_url(page_uri)) {
        return reply.reject("Invocations are accepted only from the application's own page");
    }
    std::optional<std::string> name = take_string(property(message, "cmd"));
    if (!name) return reply.reject(kMalformedInvocationText);
    cmd = std::move(*name);
    Result<Payload> payload = read_payload(message);
    if (!payload) return reply.reject(payload.error());
    if (cmd.starts_with("plugin:")) {
        return run_shell_command(app, cmd, payload->is_bytes() ? std::string("null") : payload->json_text(), context,
                                 reply);
    }

    Invocation invocation{cmd, std::move(*payload), &app, std::move(reply)};
    bool handled = false;
    try {
        handled = app.handler()(invocation);
    } catch (...) {
        handled = true;
        invocation.reply.reject(failure_text(cmd));
    }
    if (!handled && invocation.reply.pending()) invocation.reply.reject(command_not_found_text(cmd));
}

gboolean on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* script_reply,
                    gpointer data) {
    guarded("answering a script message", [&] {
        auto& app = *static_cast<GtkApp*>(data);
        JSCContext* context = jsc_value_get_context(message);
        ReplyChannel reply = channel_for(script_reply, context);
        std::string cmd;
        try {
            if (app.options().automation) app.message_times().push_back(g_get_monotonic_time());
            answer_message(app, message, context, cmd, reply);
        } catch (...) {
            reply.reject(failure_text(cmd));
        }
    });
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
