// The floor for the resting-screen benchmark: a bare GTK 3 + WebKitGTK window
// built like the program's (transparent, keep-above, undecorated, same size, its
// old picture kept at the top centre on a resize)
// showing a text clock that changes once a second, and nothing else. It sets no
// rendering variables of its own, so it starts with the same environment and
// WebKit defaults as any web view on the machine.
//
// A message handler "bare" answers each message at once with what it was sent,
// the smallest bridge there can be, so the page can time a command's round trip.
// With --round-trips N, each line read on stdin has the page send N / 10 messages
// to warm up, then time N sequential messages, and the host prints
// "round-trip-ms <mean>" on stdout: a harness can time the bare window and the
// program in turn while both stay open, so neither pays for the other's start
// or exit.
//
// With --edges the page also draws a line along the window's edges, so that a
// recording can tell the first picture at a new size from the old one.
//
// With --geometry-stdin each line "X Y WIDTH HEIGHT" read on stdin moves and
// resizes the shown window in one request, as the program's shell does when a
// resize pushes its window aside to keep it in the work area: a recording then
// shows what the platform alone shows after such a resize.
//
// Usage: tarnwell_bare_webview WIDTH HEIGHT [--round-trips N | --geometry-stdin] [--edges]
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "shell/gtk/window_gravity.h"

namespace {

constexpr const char* kPage = R"(<!doctype html>
<html><head><meta charset="utf-8"><style>
html, body { margin: 0; background: transparent; color: #e6f0ff; font: 600 20px sans-serif; }
#clock { padding: 16px; }
EDGES</style></head><body><div id="clock"></div><script>
const clock = document.getElementById("clock");
const tick = () => { clock.textContent = new Date().toLocaleTimeString(); };
tick();
setInterval(tick, 1000);
const trips = TRIPS;
window.timeTrips = async () => {
  const send = (body) => window.webkit.messageHandlers.bare.postMessage(body);
  for (let i = 0; i < Math.ceil(trips / 10); i++) await send("ping");
  const started = performance.now();
  for (let i = 0; i < trips; i++) await send("ping");
  send("round-trip-ms " + ((performance.now() - started) / trips).toFixed(4));
};
</script></body></html>)";

gboolean on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply, gpointer) {
    char* text = jsc_value_to_string(message);
    if (std::strncmp(text, "round-trip-ms ", 14) == 0) {
        std::printf("%s\n", text);
        std::fflush(stdout);
    }
    JSCValue* answer = jsc_value_new_string(jsc_value_get_context(message), text);
    webkit_script_message_reply_return_value(reply, answer);
    g_object_unref(answer);
    g_free(text);
    return TRUE;
}

// Each line on stdin asks the page for one timed run of round trips.
gboolean on_stdin(GIOChannel* channel, GIOCondition condition, gpointer view) {
    gchar* line = nullptr;
    const GIOStatus status = (condition & G_IO_IN) ? g_io_channel_read_line(channel, &line, nullptr, nullptr, nullptr)
                                                   : G_IO_STATUS_EOF;
    g_free(line);
    if (status != G_IO_STATUS_NORMAL) return G_SOURCE_REMOVE;
    webkit_web_view_evaluate_javascript(WEBKIT_WEB_VIEW(view), "timeTrips()", -1, nullptr, nullptr, nullptr, nullptr,
                                        nullptr);
    return G_SOURCE_CONTINUE;
}

// Each line on stdin gives the window's new place and size, applied as the
// program's shell applies them: GTK told the size, the X server both at once.
gboolean on_geometry(GIOChannel* channel, GIOCondition condition, gpointer window) {
    gchar* line = nullptr;
    const GIOStatus status = (condition & G_IO_IN) ? g_io_channel_read_line(channel, &line, nullptr, nullptr, nullptr)
                                                   : G_IO_STATUS_EOF;
    int x = 0, y = 0, width = 0, height = 0;
    const bool parsed = line && std::sscanf(line, "%d %d %d %d", &x, &y, &width, &height) == 4;
    g_free(line);
    if (status != G_IO_STATUS_NORMAL) return G_SOURCE_REMOVE;
    if (!parsed || width <= 0 || height <= 0) return G_SOURCE_CONTINUE;
    gtk_window_resize(GTK_WINDOW(window), width, height);
    if (GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window))) {
        gdk_window_move_resize(gdk_window, x, y, width, height);
    }
    return G_SOURCE_CONTINUE;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s WIDTH HEIGHT [--round-trips N | --geometry-stdin] [--edges]\n", argv[0]);
        return 2;
    }
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    int trips = 0;
    bool edges = false;
    bool geometry = false;
    for (int i = 3; i < argc; i++) {
        if (std::strcmp(argv[i], "--round-trips") == 0 && i + 1 < argc) {
            trips = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--edges") == 0) {
            edges = true;
        } else if (std::strcmp(argv[i], "--geometry-stdin") == 0) {
            geometry = true;
        }
    }

    gdk_set_allowed_backends("x11");
    gtk_init(&argc, &argv);

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
    gtk_window_set_keep_above(GTK_WINDOW(window), TRUE);
    gtk_window_set_default_size(GTK_WINDOW(window), width, height);
    if (GdkVisual* rgba = gdk_screen_get_rgba_visual(gtk_widget_get_screen(window))) {
        gtk_widget_set_visual(window, rgba);
    }
    gtk_widget_set_app_paintable(window, TRUE);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

    WebKitUserContentManager* content = webkit_user_content_manager_new();
    g_signal_connect(content, "script-message-with-reply-received::bare", G_CALLBACK(on_message), nullptr);
    webkit_user_content_manager_register_script_message_handler_with_reply(content, "bare", nullptr);
    GtkWidget* view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "user-content-manager", content, nullptr));
    const GdkRGBA clear{0, 0, 0, 0};
    webkit_web_view_set_background_color(WEBKIT_WEB_VIEW(view), &clear);
    gtk_container_add(GTK_CONTAINER(window), view);

    std::string page = kPage;
    page.replace(page.find("TRIPS"), 5, std::to_string(trips));
    page.replace(page.find("EDGES"), 5,
                 edges ? "html { height: 100%; box-sizing: border-box; border: 4px solid #e6f0ff; }\n" : "");
    webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), page.c_str(), nullptr);
    if (trips > 0 || geometry) {
        GIOChannel* input = g_io_channel_unix_new(0);
        g_io_add_watch(input, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP), geometry ? on_geometry : on_stdin,
                       geometry ? static_cast<gpointer>(window) : static_cast<gpointer>(view));
        g_io_channel_unref(input);
    }
    gtk_widget_show_all(window);
    tarnwell::shell::gtk::keep_top_centre(window);
    gtk_main();
    return 0;
}
