// EventSink for the GTK shell: hands each event to the main loop, which calls the
// page's delivery function with the event's name and payload text as arguments.
#pragma once

#include <webkit2/webkit2.h>

#include <atomic>
#include <string>

#include "shell/event_sink.h"

namespace tarnwell::shell::gtk {

class GtkEventSink final : public EventSink {
public:
    // The view events go to; null before the window exists and after it is gone.
    // Set and read on the main thread only.
    void attach(WebKitWebView* view) { view_ = view; }

    void emit(std::string_view name, std::string json_text) override;

private:
    static gboolean deliver(gpointer pending);
    WebKitWebView* view_ = nullptr;
};

}  // namespace tarnwell::shell::gtk
