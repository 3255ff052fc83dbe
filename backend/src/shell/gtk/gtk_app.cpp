// The GTK application: display, web context, the window "main" with its web view,
// the navigation policy, automation, and the order of start-up: the window is
// created and its page starts loading on the main loop's first turn, then the
// set-up hook runs; the bridge cannot deliver an invocation before the hook has
// returned because both run on the main thread. When the page's web process
// ends, the page is reloaded, or the program ends if that keeps happening: a
// window without its page would be invisible and could not be closed.
#include "shell/gtk/gtk_app.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "core/log.h"
#include "shell/gtk/bridge.h"
#include "shell/gtk/guarded.h"
#include "shell/gtk/icon.h"
#include "shell/gtk/rendering.h"
#include "shell/gtk/scheme.h"
#include "shell/page_source.h"

namespace tarnwell::shell::gtk {
namespace {

bool is_web_url(std::string_view url) { return url.starts_with("http://") || url.starts_with("https://"); }

// The page never leaves the app's origin: other addresses are refused, and web
// links the user follows open in the default browser instead.
gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                          gpointer data) {
    auto& app = *static_cast<GtkApp*>(data);
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
    bool allowed = false;  // also when deciding fails
    guarded("deciding on a navigation", [&] {
        auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
        WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(navigation);
        WebKitURIRequest* request = webkit_navigation_action_get_request(action);
        const std::string uri = request ? webkit_uri_request_get_uri(request) : "";
        const bool new_window = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION;
        allowed = !new_window && is_page_url(uri);
        if (!allowed && is_web_url(uri) && (new_window || webkit_navigation_action_is_user_gesture(action))) {
            if (Status opened = app.opener().open_url(uri); !opened) {
                log::error_line("Could not open " + uri + ": " + opened.error());
            }
        }
    });
    if (allowed) {
        webkit_policy_decision_use(decision);
    } else {
        webkit_policy_decision_ignore(decision);
    }
    return TRUE;
}

const char* termination_cause(WebKitWebProcessTerminationReason reason) {
    switch (reason) {
        case WEBKIT_WEB_PROCESS_CRASHED:
            return "crashed";
        case WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT:
            return "exceeded its memory limit";
        default:
            return "was terminated";
    }
}

// Start-up cannot go on: the message, then the exit code of a failed start.
[[noreturn]] void end_start_up(const char* message) {
    log::error_line(message);
    std::fflush(nullptr);
    _exit(101);
}

GtkWidget* refuse_new_view(WebKitWebView*, WebKitNavigationAction*, gpointer) { return nullptr; }

}  // namespace

GtkApp::GtkApp(const ApplicationContext& context, CommandHandler handler, SetupHook setup, ShellOptions options)
    : context_(context), handler_(std::move(handler)), setup_(std::move(setup)), options_(options) {}

WindowOps* GtkApp::window(std::string_view label) {
    return label == context_.window.label ? window_ops_.get() : nullptr;
}

Status GtkApp::run() {
    // GTK 4 and Wayland offer no window moving, keep-above or skip-taskbar: stay on X11.
    gdk_set_allowed_backends("x11");
    // Read by GDK, WebKit and Mesa as they start, and inherited by the web processes.
    choose_rendering();
    g_set_prgname("tarnwell");
    g_set_application_name(context_.product_name.c_str());
    if (!gtk_init_check(nullptr, nullptr)) {
        return fail("cannot open an X11 display (is DISPLAY set to a running X server?)");
    }
    create_web_context();
    g_idle_add_full(G_PRIORITY_HIGH, &GtkApp::on_first_turn, this, nullptr);
    gtk_main();
    if (!fatal_.empty()) return fail(fatal_);
    return {};
}

void GtkApp::create_web_context() {
    // The page keeps nothing between runs: no cookies, caches or storage on disk.
    web_context_ = webkit_web_context_new_ephemeral();
    install_app_scheme(web_context_, context_.files);
    content_manager_ = webkit_user_content_manager_new();
    install_bridge(content_manager_, *this);
    if (options_.automation) {
        webkit_web_context_set_automation_allowed(web_context_, TRUE);
        g_signal_connect(web_context_, "automation-started", G_CALLBACK(on_automation_started), this);
    }
}

gboolean GtkApp::on_first_turn(gpointer self) {
    auto* app = static_cast<GtkApp*>(self);
    try {
        app->create_window();
        app->run_setup();
    } catch (...) {
        end_start_up(current_exception_text("the window could not be created"));
    }
    return G_SOURCE_REMOVE;
}

void GtkApp::create_window() {
    const WindowConfig& config = context_.window;
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkWindow* window = GTK_WINDOW(window_);
    gtk_window_set_title(window, config.title.c_str());
    gtk_window_set_decorated(window, config.decorated);
    gtk_window_set_resizable(window, config.resizable);
    gtk_window_set_skip_taskbar_hint(window, config.skip_taskbar);
    gtk_window_set_keep_above(window, config.always_on_top);
    gtk_window_set_focus_on_map(window, config.focus_on_map);
    GdkPixbuf* icon = window_icon();
    gtk_window_set_icon(window, icon);
    g_object_unref(icon);

    GdkGeometry hints{};
    hints.min_width = config.limits.min_width;
    hints.min_height = config.limits.min_height;
    hints.max_width = config.limits.max_width;
    hints.max_height = config.limits.max_height;
    gtk_window_set_geometry_hints(window, nullptr, &hints,
                                  static_cast<GdkWindowHints>(GDK_HINT_MIN_SIZE | GDK_HINT_MAX_SIZE));
    gtk_window_set_default_size(window, config.width, config.height);

    if (config.transparent) {
        // Only what the page paints is visible; without a compositor the rest shows black.
        if (GdkVisual* rgba = gdk_screen_get_rgba_visual(gtk_widget_get_screen(window_))) {
            gtk_widget_set_visual(window_, rgba);
        }
        gtk_widget_set_app_paintable(window_, TRUE);
    }

    const std::string policy(page_content_security_policy());
    view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_context_, "user-content-manager",
                                         content_manager_, "is-controlled-by-automation", options_.automation,
                                         "default-content-security-policy", policy.c_str(), nullptr));
    if (config.transparent) {
        const GdkRGBA clear{0, 0, 0, 0};
        webkit_web_view_set_background_color(view_, &clear);
    }
    g_signal_connect(view_, "decide-policy", G_CALLBACK(on_decide_policy), this);
    g_signal_connect(view_, "create", G_CALLBACK(refuse_new_view), this);
    g_signal_connect(view_, "web-process-terminated", G_CALLBACK(on_web_process_terminated), this);
    if (options_.automation) g_signal_connect(view_, "close", G_CALLBACK(on_view_close), this);
    marks_ = std::make_unique<MarksOverlay>(view_, window_);
    gtk_container_add(GTK_CONTAINER(window_), marks_->widget());
    g_signal_connect(window_, "destroy", G_CALLBACK(on_destroy), this);

    window_ops_ = std::make_unique<GtkWindowOps>(
        window, GTK_WIDGET(view_), config.limits, config.x, config.y, config.width, config.height,
        config.always_on_top, [marks = marks_.get()](int from_width, int from_height, int width, int height) {
            marks->window_resizing(from_width, from_height, width, height);
        });
    window_ops_->place();
    events_.attach(view_);

    load_page();
    if (config.visible) gtk_widget_show_all(window_);
}

void GtkApp::load_page() {
    const std::string page = start_page_url(context_.window.page);
    webkit_web_view_load_uri(view_, page.c_str());
}

void GtkApp::run_setup() {
    if (!setup_) return;
    if (Status ready = setup_(*this); !ready) end_start_up(ready.error().c_str());
}

void GtkApp::on_web_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer self) {
    auto* app = static_cast<GtkApp*>(self);
    guarded("recovering the page", [app, reason] { app->recover_page(termination_cause(reason)); });
}

void GtkApp::recover_page(const char* cause) {
    if (!view_) return;  // the window is already going
    if (restarts_.reload_after(std::chrono::steady_clock::now())) {
        log::error_line(std::string("The page's web process ") + cause + "; reloading the page");
        load_page();
        return;
    }
    const auto window = std::chrono::duration_cast<std::chrono::seconds>(WebProcessRestarts::kCrashLoopWindow);
    fatal_ = std::string("the page's web process ") + cause + " again within " + std::to_string(window.count()) +
             " s of the previous time; giving up";
    // Not a destroy of the window from inside its view's signal: the process ends
    // right after the loop.
    gtk_main_quit();
}

void GtkApp::on_destroy(GtkWidget*, gpointer self) {
    auto* app = static_cast<GtkApp*>(self);
    app->events_.attach(nullptr);
    app->window_ops_.reset();
    app->marks_.reset();
    app->view_ = nullptr;
    app->window_ = nullptr;
    gtk_main_quit();
}

void GtkApp::on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer self) {
    auto* app = static_cast<GtkApp*>(self);
    WebKitApplicationInfo* info = webkit_application_info_new();
    webkit_application_info_set_name(info, app->context_.product_name.c_str());
    unsigned major = 0, minor = 0, micro = 0;
    std::sscanf(app->context_.version.c_str(), "%u.%u.%u", &major, &minor, &micro);
    webkit_application_info_set_version(info, static_cast<guint64>(major), static_cast<guint64>(minor),
                                        static_cast<guint64>(micro));
    webkit_automation_session_set_application_info(session, info);
    webkit_application_info_unref(info);
    g_signal_connect(session, "create-web-view", G_CALLBACK(on_automation_create_view), self);
}

WebKitWebView* GtkApp::on_automation_create_view(WebKitAutomationSession*, gpointer self) {
    // The driver gets the one window the app has; it never opens another.
    return static_cast<GtkApp*>(self)->view_;
}

void GtkApp::on_view_close(WebKitWebView*, gpointer self) {
    auto* app = static_cast<GtkApp*>(self);
    if (app->window_) gtk_widget_destroy(app->window_);
}

Status run_shell(const ApplicationContext& context, CommandHandler handler, SetupHook setup,
                 const ShellOptions& options) {
    // Lives until the process exits: worker threads may still hold its sinks.
    static GtkApp* app = nullptr;
    app = new GtkApp(context, std::move(handler), std::move(setup), options);
    return app->run();
}

}  // namespace tarnwell::shell::gtk
