// The running GTK application: owns the window, the web view and everything the
// program reaches through AppHandle. One instance lives for the whole process.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <memory>
#include <string>
#include <vector>

#include "shell/app_handle.h"
#include "shell/restart_policy.h"
#include "shell/gtk/gtk_events.h"
#include "shell/gtk/gtk_opener.h"
#include "shell/gtk/gtk_shell.h"
#include "shell/gtk/gtk_window.h"
#include "shell/gtk/marks_overlay.h"

namespace tarnwell::shell::gtk {

class GtkApp final : public AppHandle {
public:
    GtkApp(const ApplicationContext& context, CommandHandler handler, SetupHook setup, ShellOptions options);
    GtkApp(const GtkApp&) = delete;
    GtkApp& operator=(const GtkApp&) = delete;

    Status run();

    StateStore& state() override { return state_; }
    EventSink& events() override { return events_; }
    WindowOps* window(std::string_view label) override;
    Opener& opener() override { return opener_; }

    const ApplicationContext& context() const { return context_; }
    const ShellOptions& options() const { return options_; }
    WebKitWebView* view() const { return view_; }
    // The window "main" and the marks drawn over its page; null once the window has gone.
    GtkWidget* main_window() const { return window_; }
    MarksOverlay* marks() const { return marks_.get(); }
    const CommandHandler& handler() const { return handler_; }
    // Arrival times of bridge messages, kept only under automation (a test aid).
    std::vector<gint64>& message_times() { return message_times_; }

private:
    static gboolean on_first_turn(gpointer self);
    static void on_destroy(GtkWidget* widget, gpointer self);
    static void on_automation_started(WebKitWebContext* context, WebKitAutomationSession* session, gpointer self);
    static WebKitWebView* on_automation_create_view(WebKitAutomationSession* session, gpointer self);
    static void on_view_close(WebKitWebView* view, gpointer self);
    static void on_web_process_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason,
                                          gpointer self);

    void create_web_context();
    void create_window();
    void run_setup();
    void load_page();
    // Reloads the page after its web process ended, or ends the main loop when it
    // ended twice in a short time.
    void recover_page(const char* cause);

    const ApplicationContext& context_;
    CommandHandler handler_;
    SetupHook setup_;
    ShellOptions options_;

    StateStore state_;
    GtkEventSink events_;
    GtkOpener opener_;
    WebKitWebContext* web_context_ = nullptr;
    WebKitUserContentManager* content_manager_ = nullptr;
    GtkWidget* window_ = nullptr;
    WebKitWebView* view_ = nullptr;
    std::unique_ptr<GtkWindowOps> window_ops_;
    std::unique_ptr<MarksOverlay> marks_;
    std::vector<gint64> message_times_;
    WebProcessRestarts restarts_;
    std::string fatal_;  // why the program ends with an error once the loop is over
};

}  // namespace tarnwell::shell::gtk
