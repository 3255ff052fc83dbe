// The marks layer: a GtkDrawingArea stacked over the web view in a GtkOverlay.
//
// Why native: every frame the page draws composites the whole transparent
// window, in software where there is no GPU, so an endless CSS animation of a
// 4 px dot keeps the page drawing all day. Here a timer runs only while there
// are marks and asks GTK to repaint just their rectangles; the view's part of
// those rectangles is repainted from what it already holds.
#include "shell/gtk/marks_overlay.h"

#include <algorithm>
#include <utility>

#include "shell/gtk/guarded.h"

namespace tarnwell::shell::gtk {
namespace {

// Updates a second. Measured without a GPU, marks drawn this way cost about
// 3.5 % of a core at 15 a second, 4.3 % at 30 and 6.4 % at 60; at 15 one step of
// a 2 s twinkle is at most 0.08 of opacity and a quarter of a pixel, which a
// 4 px mark does not show.
constexpr guint kUpdatesPerSecond = 15;

}  // namespace

MarksOverlay::MarksOverlay(WebKitWebView* view)
    : overlay_(gtk_overlay_new()), area_(gtk_drawing_area_new()), view_(view), start_us_(g_get_monotonic_time()) {
    // No window of its own: presses, motion and scrolling over a mark then reach
    // the view beneath, whose press handlers (window drags) see them as before.
    gtk_widget_set_has_window(area_, FALSE);
    gtk_widget_set_can_focus(area_, FALSE);
    gtk_container_add(GTK_CONTAINER(overlay_), GTK_WIDGET(view_));
    gtk_overlay_add_overlay(GTK_OVERLAY(overlay_), area_);
    gtk_overlay_set_overlay_pass_through(GTK_OVERLAY(overlay_), area_, TRUE);
    // Held so that the handlers can be let go in the destructor, whichever of the
    // widgets goes first.
    g_object_ref(area_);
    g_object_ref(view_);
    draw_handler_ = g_signal_connect(area_, "draw", G_CALLBACK(on_draw), this);
    destroy_handler_ = g_signal_connect(area_, "destroy", G_CALLBACK(on_area_destroy), this);
    load_handler_ = g_signal_connect(view_, "load-changed", G_CALLBACK(on_load_changed), this);
}

MarksOverlay::~MarksOverlay() {
    stop_timer();
    g_signal_handler_disconnect(area_, draw_handler_);
    g_signal_handler_disconnect(area_, destroy_handler_);
    g_signal_handler_disconnect(view_, load_handler_);
    g_object_unref(area_);
    g_object_unref(view_);
}

double MarksOverlay::clock() const { return static_cast<double>(g_get_monotonic_time() - start_us_) / 1e6; }

void MarksOverlay::set(std::vector<Mark> marks) {
    invalidate(marks_);
    marks_ = std::move(marks);
    invalidate(marks_);
    if (marks_.empty()) {
        stop_timer();
    } else if (timer_ == 0) {
        timer_ = g_timeout_add(1000 / kUpdatesPerSecond, &MarksOverlay::on_tick, this);
    }
}

void MarksOverlay::invalidate(const std::vector<Mark>& marks) {
    // The layer fills the window, so its size is the window's.
    const int width = gtk_widget_get_allocated_width(area_);
    const int height = gtk_widget_get_allocated_height(area_);
    for (const Mark& mark : marks) {
        const Rect r = covered_rect(mark);
        const int left = std::max(r.x, 0), top = std::max(r.y, 0);
        const int right = std::min(r.x + r.width, width), bottom = std::min(r.y + r.height, height);
        if (left >= right || top >= bottom) continue;
        gtk_widget_queue_draw_area(area_, left, top, right - left, bottom - top);
        // Where GTK paints the window with GL, the web view's part of a partial
        // repaint lands upside down: a rectangle near the top gets the page only
        // where its mirror image about the window's middle row is repainted too,
        // and is left transparent under the mark otherwise. Repainting both keeps
        // the region its own mirror image, so the page is there either way.
        gtk_widget_queue_draw_area(area_, left, height - bottom, right - left, bottom - top);
    }
}

void MarksOverlay::stop_timer() {
    if (timer_ != 0) g_source_remove(timer_);
    timer_ = 0;
}

gboolean MarksOverlay::on_tick(gpointer self) {
    auto* overlay = static_cast<MarksOverlay*>(self);
    guarded("updating the marks", [overlay] { overlay->invalidate(overlay->marks_); });
    return G_SOURCE_CONTINUE;
}

gboolean MarksOverlay::on_draw(GtkWidget*, cairo_t* cr, gpointer self) {
    auto* overlay = static_cast<MarksOverlay*>(self);
    guarded("drawing the marks", [overlay, cr] {
        const double now = overlay->clock();
        for (const Mark& mark : overlay->marks_) {
            const Look look = look_at(mark, now);
            cairo_set_source_rgba(cr, mark.red / 255.0, mark.green / 255.0, mark.blue / 255.0, look.opacity);
            cairo_new_path(cr);
            cairo_arc(cr, mark.x, mark.y, mark.size * look.scale / 2, 0, 2 * G_PI);
            cairo_fill(cr);
        }
    });
    // Handled: the area's own background (a theme's, if any) is never painted.
    return TRUE;
}

// A page that replaces another (a reload, or after its web process ended) has
// none of the old page's marks: it sends its own once it shows them.
void MarksOverlay::on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
    if (event != WEBKIT_LOAD_COMMITTED) return;
    auto* overlay = static_cast<MarksOverlay*>(self);
    guarded("clearing the marks", [overlay] { overlay->set({}); });
}

void MarksOverlay::on_area_destroy(GtkWidget*, gpointer self) {
    auto* overlay = static_cast<MarksOverlay*>(self);
    overlay->stop_timer();
    overlay->marks_.clear();
}

}  // namespace tarnwell::shell::gtk
