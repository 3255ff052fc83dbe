// Script messages from the page, read for the router (shell/router.h) and answered
// with reply envelopes.
//
// Replies may come from any thread: they are carried to the main loop before they
// touch WebKit. Every message is answered exactly once, also when reading it or
// running its command throws: nothing escapes into WebKit's C frames.
#include "shell/gtk/bridge.h"

#include <optional>
#include <string>

#include "shell/envelope.h"
#include "shell/gtk/gtk_app.h"
#include "shell/gtk/guarded.h"
#include "shell/gtk/js_values.h"
#include "shell/gtk/page_script.h"
#include "shell/gtk/plugins.h"
#include "shell/message_text.h"
#include "shell/page_source.h"
#include "shell/router.h"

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

// A script message as the router reads it: the one text of shell/message_text.h,
// read from the script value only once the origin check has passed.
class ScriptMessage : public PageMessage {
public:
    ScriptMessage(GtkApp& app, JSCValue* message) : app_(app), message_(message) {}

    bool from_app_page() override {
        WebKitWebView* view = app_.view();
        const char* page_uri = view ? webkit_web_view_get_uri(view) : nullptr;
        return page_uri && is_page_url(page_uri);
    }

    std::optional<std::string> command() override {
        const MessageText* parts = read();
        return parts ? std::optional<std::string>(parts->command) : std::nullopt;
    }

    Result<Payload> payload() override {
        const MessageText* parts = read();
        return parts ? parts->arguments() : fail(kMalformedInvocationText);
    }

private:
    const MessageText* read() {
        if (!read_) {
            read_ = true;
            text_ = take_string(JSC_VALUE(g_object_ref(message_)));
            if (text_) parts_ = split_message_text(*text_);
        }
        return parts_ ? &*parts_ : nullptr;
    }

    GtkApp& app_;
    JSCValue* message_;
    bool read_ = false;
    std::optional<std::string> text_;  // parts_ views into it
    std::optional<MessageText> parts_;
};

gboolean on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* script_reply,
                    gpointer data) {
    guarded("answering a script message", [&] {
        auto& app = *static_cast<GtkApp*>(data);
        ReplyChannel reply = channel_for(script_reply, jsc_value_get_context(message));
        try {
            if (app.options().automation) app.message_times().push_back(g_get_monotonic_time());
        } catch (...) {
            return reply.reject(current_exception_text("Command  failed"));
        }
        ScriptMessage read(app, message);
        const Routes routes{app, app.handler(), [&app](const std::string& cmd, const std::string& args_json,
                                                       ReplyChannel& answer) {
                                run_shell_command(app, cmd, args_json, answer);
                            }};
        route_message(routes, read, reply);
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
