// Events cross to the main loop with g_main_context_invoke_full, which never
// blocks the emitting thread (and runs at once when called on the main thread).
// The payload goes to the page as a function argument, so no script text is ever
// built from event data.
#include "shell/gtk/gtk_events.h"

#include "shell/gtk/guarded.h"
#include "shell/gtk/page_script.h"

namespace tarnwell::shell::gtk {
namespace {

struct PendingEvent {
    GtkEventSink* sink;
    std::string name;
    std::string json;
};

void finish_call(GObject* view, GAsyncResult* result, gpointer) {
    GError* error = nullptr;
    JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &error);
    if (value) g_object_unref(value);
    // A page that is reloading or not loaded yet has no listeners: nothing to report.
    if (error) g_error_free(error);
}

}  // namespace

void GtkEventSink::emit(std::string_view name, std::string json_text) {
    auto* pending = new PendingEvent{this, std::string(name), std::move(json_text)};
    g_main_context_invoke_full(nullptr, G_PRIORITY_DEFAULT, &GtkEventSink::deliver, pending,
                               [](gpointer p) { delete static_cast<PendingEvent*>(p); });
}

gboolean GtkEventSink::deliver(gpointer data) {
    guarded("delivering an event", [data] {
        const auto& pending = *static_cast<PendingEvent*>(data);
        WebKitWebView* view = pending.sink->view_;
        if (!view) return;
        GVariantDict args;
        g_variant_dict_init(&args, nullptr);
        g_variant_dict_insert(&args, "name", "s", pending.name.c_str());
        g_variant_dict_insert(&args, "payload", "s", pending.json.c_str());
        webkit_web_view_call_async_javascript_function(view, kDeliverEventBody.data(),
                                                       static_cast<gssize>(kDeliverEventBody.size()),
                                                       g_variant_dict_end(&args), nullptr, nullptr, nullptr,
                                                       finish_call, nullptr);
    });
    return G_SOURCE_REMOVE;
}

}  // namespace tarnwell::shell::gtk
