// The marks layer: a GtkDrawingArea stacked over the web view in a GtkOverlay.
//
// Why native: every frame the page draws composites the whole transparent
// window, in software where there is no GPU, so an endless CSS animation of a
// 4 px dot keeps the page drawing all day. Here a timer runs only while there
// are marks to be seen and asks GTK to repaint just their rectangles; the view's
// part of those rectangles is repainted from what it already holds.
//
// The page measures its marks after it has laid itself out at a new size, some
// frames after GTK gave the view that size; the marks it measured before are
// placed for a layout that is gone, so they are not drawn until it sends a set
// measured at the size the view has. That set is also the sign that the page's
// first frame at the new size is on screen: until then, after the window was made
// smaller, the layer covers the view with the window's old picture.
#include "shell/gtk/marks_overlay.h"

#include <algorithm>
#include <utility>

#include "shell/gtk/guarded.h"

namespace tarnwell::shell::gtk {

namespace {
// A page that sends no marks at its new size (it could not draw them) shows itself by then.
constexpr guint kPictureKeptAtMostMs = 1000;
}  // namespace

MarksOverlay::MarksOverlay(WebKitWebView* view, GtkWidget* window)
    : overlay_(gtk_overlay_new()),
      area_(gtk_drawing_area_new()),
      view_(view),
      window_(window),
      start_us_(g_get_monotonic_time()) {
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
    g_object_ref(window_);
    draw_handler_ = g_signal_connect(area_, "draw", G_CALLBACK(on_draw), this);
    destroy_handler_ = g_signal_connect(area_, "destroy", G_CALLBACK(on_area_destroy), this);
    // The area is mapped and unmapped with the window it is in.
    map_handler_ = g_signal_connect_after(area_, "map", G_CALLBACK(on_area_mapped), this);
    unmap_handler_ = g_signal_connect_after(area_, "unmap", G_CALLBACK(on_area_mapped), this);
    load_handler_ = g_signal_connect(view_, "load-changed", G_CALLBACK(on_load_changed), this);
    terminated_handler_ =
        g_signal_connect(view_, "web-process-terminated", G_CALLBACK(on_web_process_terminated), this);
    allocate_handler_ = g_signal_connect(view_, "size-allocate", G_CALLBACK(on_view_size_allocate), this);
    // An iconified window stays mapped as far as its widgets know.
    state_handler_ = g_signal_connect(window_, "window-state-event", G_CALLBACK(on_window_state), this);
}

MarksOverlay::~MarksOverlay() {
    stop_timer();
    drop_picture();
    g_signal_handler_disconnect(area_, draw_handler_);
    g_signal_handler_disconnect(area_, destroy_handler_);
    g_signal_handler_disconnect(area_, map_handler_);
    g_signal_handler_disconnect(area_, unmap_handler_);
    g_signal_handler_disconnect(view_, load_handler_);
    g_signal_handler_disconnect(view_, terminated_handler_);
    g_signal_handler_disconnect(view_, allocate_handler_);
    g_signal_handler_disconnect(window_, state_handler_);
    g_object_unref(area_);
    g_object_unref(view_);
    g_object_unref(window_);
}

double MarksOverlay::clock() const { return static_cast<double>(g_get_monotonic_time() - start_us_) / 1e6; }

bool MarksOverlay::fitting() const {
    return fits(viewport_, gtk_widget_get_allocated_width(GTK_WIDGET(view_)),
                gtk_widget_get_allocated_height(GTK_WIDGET(view_)));
}

void MarksOverlay::set(std::vector<Mark> marks, Viewport viewport) {
    if (picture_fits() && fits(viewport, picture_width_, picture_height_)) drop_picture();
    invalidate(marks_);
    marks_ = std::move(marks);
    viewport_ = viewport;
    fitted_ = fitting();
    invalidate(marks_);
    pace();
}

bool MarksOverlay::picture_fits() const {
    return picture_ && gtk_widget_get_allocated_width(GTK_WIDGET(view_)) == picture_width_ &&
           gtk_widget_get_allocated_height(GTK_WIDGET(view_)) == picture_height_;
}

void MarksOverlay::window_resizing(int from_width, int from_height, int width, int height) {
    drop_picture();
    const bool smaller = width <= from_width && height <= from_height && (width < from_width || height < from_height);
    GdkWindow* gdk_window = gtk_widget_get_window(window_);
    // An iconified window is not on the screen: there is nothing of it to copy.
    if (!smaller || iconified_ || !gdk_window || !gtk_widget_get_mapped(window_)) return;
    const int scale = gdk_window_get_scale_factor(gdk_window);
    picture_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width * scale, height * scale);
    cairo_surface_set_device_scale(picture_, scale, scale);
    cairo_t* cr = cairo_create(picture_);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    // Where the X server keeps it: half the change in width in from the left.
    gdk_cairo_set_source_window(cr, gdk_window, -((from_width - width) / 2), 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    picture_width_ = width;
    picture_height_ = height;
    picture_timer_ = g_timeout_add(kPictureKeptAtMostMs, &MarksOverlay::on_picture_timeout, this);
}

void MarksOverlay::drop_picture() {
    if (picture_timer_ != 0) g_source_remove(picture_timer_);
    picture_timer_ = 0;
    if (!picture_) return;
    const bool shown = picture_fits();
    cairo_surface_destroy(picture_);
    picture_ = nullptr;
    if (shown) gtk_widget_queue_draw(area_);
}

gboolean MarksOverlay::on_picture_timeout(gpointer self) {
    auto* overlay = static_cast<MarksOverlay*>(self);
    overlay->picture_timer_ = 0;
    guarded("showing the page", [overlay] { overlay->drop_picture(); });
    return G_SOURCE_REMOVE;
}

void MarksOverlay::pace() {
    // Without a GPU each update repaints part of the window, about half a
    // millisecond of this thread while the page's commands wait, so the marks
    // are updated as seldom as they allow (shell/marks.h), and not at all while
    // nothing of them can be seen.
    const bool shown = gtk_widget_get_mapped(area_) && !iconified_;
    const int rate = timer_rate(marks_, fitted_, shown);
    if (rate != timer_rate_) stop_timer();
    if (rate != 0 && timer_ == 0) {
        timer_ = g_timeout_add(1000 / rate, &MarksOverlay::on_tick, this);
        timer_rate_ = rate;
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
    timer_rate_ = 0;
}

gboolean MarksOverlay::on_tick(gpointer self) {
    auto* overlay = static_cast<MarksOverlay*>(self);
    guarded("updating the marks", [overlay] { overlay->invalidate(overlay->marks_); });
    return G_SOURCE_CONTINUE;
}

gboolean MarksOverlay::on_draw(GtkWidget*, cairo_t* cr, gpointer self) {
    auto* overlay = static_cast<MarksOverlay*>(self);
    guarded("drawing the marks", [overlay, cr] {
        if (overlay->picture_fits()) {
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_set_source_surface(cr, overlay->picture_, 0, 0);
            cairo_paint(cr);
            return;
        }
        // Asked at every frame: the view may have taken a new size since the
        // marks were set.
        if (!overlay->fitting()) return;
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

void MarksOverlay::forget_page() {
    drop_picture();
    set({}, {});
}

// A page that replaces another (a reload, or after its web process ended) has
// none of the old page's marks: it sends its own once it shows them.
void MarksOverlay::on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
    if (event != WEBKIT_LOAD_COMMITTED) return;
    auto* overlay = static_cast<MarksOverlay*>(self);
    guarded("clearing the marks", [overlay] { overlay->forget_page(); });
}

// A page whose web process has ended shows nothing any more, and the marks over
// it stood for its elements; until a new page commits they would be drawn over
// an empty view.
void MarksOverlay::on_web_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer self) {
    auto* overlay = static_cast<MarksOverlay*>(self);
    guarded("clearing the marks", [overlay] { overlay->forget_page(); });
}

void MarksOverlay::on_view_size_allocate(GtkWidget*, GdkRectangle* allocation, gpointer self) {
    auto* overlay = static_cast<MarksOverlay*>(self);
    guarded("fitting the marks", [overlay, allocation] {
        const bool fitting = fits(overlay->viewport_, allocation->width, allocation->height);
        if (fitting == overlay->fitted_) return;
        overlay->fitted_ = fitting;
        // Gone at once from where they were drawn (or drawn again, back at the
        // size they were measured at).
        overlay->invalidate(overlay->marks_);
        overlay->pace();
    });
}

void MarksOverlay::on_area_mapped(GtkWidget*, gpointer self) {
    auto* overlay = static_cast<MarksOverlay*>(self);
    guarded("pacing the marks", [overlay] { overlay->pace(); });
}

gboolean MarksOverlay::on_window_state(GtkWidget*, GdkEventWindowState* event, gpointer self) {
    auto* overlay = static_cast<MarksOverlay*>(self);
    guarded("pacing the marks", [overlay, event] {
        overlay->iconified_ = (event->new_window_state & GDK_WINDOW_STATE_ICONIFIED) != 0;
        overlay->pace();
    });
    return FALSE;
}

void MarksOverlay::on_area_destroy(GtkWidget*, gpointer self) {
    auto* overlay = static_cast<MarksOverlay*>(self);
    overlay->stop_timer();
    overlay->drop_picture();
    overlay->marks_.clear();
}

}  // namespace tarnwell::shell::gtk
