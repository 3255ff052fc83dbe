// The marks layer: a GtkDrawingArea stacked over the web view in a GtkOverlay.
//
// Why native: every frame the page draws composites the whole transparent
// window, in software where there is no GPU, so an endless CSS animation of a
// 4 px dot keeps the page drawing all day. Here a timer runs only while there
// are marks and asks GTK to repaint just their rectangles; the view's part of
// those rectangles is repainted from what it already holds.
//
// A fade mark stands for an element whose look is more than a dot (a glyph, a
// translucent background, a glow): the page has the shell picture it without
// the element (under) and with it (over), and a fade at opacity a paints
// a * over + (1 - a) * under, which is the element at opacity a over what lies
// beneath it.
#include "shell/gtk/marks_overlay.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "shell/gtk/guarded.h"

namespace tarnwell::shell::gtk {

// A snapshot on its way: what to keep of it, and for whom.
struct MarksOverlay::Capture {
    MarksOverlay* overlay;  // valid only while `cancellable` is not cancelled
    GCancellable* cancellable;
    unsigned page;
    std::string name;
    Rect area;
    ReplyChannel reply;

    Capture(MarksOverlay& owner, std::string picture, Rect picture_area, ReplyChannel answer)
        : overlay(&owner),
          cancellable(G_CANCELLABLE(g_object_ref(owner.cancellable_))),
          page(owner.page_),
          name(std::move(picture)),
          area(picture_area),
          reply(std::move(answer)) {}
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    ~Capture() { g_object_unref(cancellable); }
};

MarksOverlay::MarksOverlay(WebKitWebView* view)
    : overlay_(gtk_overlay_new()),
      area_(gtk_drawing_area_new()),
      view_(view),
      cancellable_(g_cancellable_new()),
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
    draw_handler_ = g_signal_connect(area_, "draw", G_CALLBACK(on_draw), this);
    destroy_handler_ = g_signal_connect(area_, "destroy", G_CALLBACK(on_area_destroy), this);
    load_handler_ = g_signal_connect(view_, "load-changed", G_CALLBACK(on_load_changed), this);
}

MarksOverlay::~MarksOverlay() {
    g_cancellable_cancel(cancellable_);
    g_object_unref(cancellable_);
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
    // Without a GPU each update repaints part of the window, about half a
    // millisecond of this thread while the page's commands wait, so the marks
    // are updated as seldom as they allow (shell/marks.h).
    const int rate = marks_.empty() ? 0 : updates_per_second(marks_);
    if (rate != timer_rate_) stop_timer();
    if (rate != 0 && timer_ == 0) {
        timer_ = g_timeout_add(1000 / rate, &MarksOverlay::on_tick, this);
        timer_rate_ = rate;
    }
}

void MarksOverlay::capture(std::string name, Rect area, ReplyChannel reply) {
    auto* capture = new Capture(*this, std::move(name), area, std::move(reply));
    webkit_web_view_get_snapshot(view_, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_TRANSPARENT_BACKGROUND,
                                 cancellable_, &MarksOverlay::on_snapshot, capture);
}

void MarksOverlay::on_snapshot(GObject* view, GAsyncResult* result, gpointer data) {
    // Whatever happens below, the capture goes, and a reply it still holds
    // rejects the call.
    std::unique_ptr<Capture> capture(static_cast<Capture*>(data));
    guarded("keeping a picture of the page", [&] {
        GError* error = nullptr;
        Surface snapshot(webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(view), result, &error));
        if (!snapshot) {
            std::string text = "The page could not be pictured: ";
            text += error ? error->message : "no picture";
            g_clear_error(&error);
            return capture->reply.reject(std::move(text));
        }
        if (g_cancellable_is_cancelled(capture->cancellable)) return capture->reply.reject("The window has gone");
        MarksOverlay& overlay = *capture->overlay;
        if (capture->page != overlay.page_) {
            return capture->reply.reject("The page changed before its picture was kept");
        }

        // The area's pixels alone, at the snapshot's own scale (the screen's).
        const Rect& area = capture->area;
        double x_scale = 1, y_scale = 1;
        cairo_surface_get_device_scale(snapshot.get(), &x_scale, &y_scale);
        const int width = static_cast<int>(std::ceil(area.width * x_scale));
        const int height = static_cast<int>(std::ceil(area.height * y_scale));
        Surface pixels(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
        cairo_surface_set_device_scale(pixels.get(), x_scale, y_scale);
        cairo_t* cr = cairo_create(pixels.get());
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, snapshot.get(), -area.x, -area.y);
        cairo_paint(cr);
        const cairo_status_t status = cairo_status(cr);
        cairo_destroy(cr);
        if (status != CAIRO_STATUS_SUCCESS) {
            return capture->reply.reject(std::string("The picture could not be kept: ") +
                                         cairo_status_to_string(status));
        }
        Status kept = overlay.keep(capture->name, area, std::move(pixels));
        kept ? capture->reply.resolve("null") : capture->reply.reject(kept.error());
    });
}

Status MarksOverlay::keep(const std::string& name, const Rect& area, Surface pixels) {
    if (pictures_.size() >= kMaxPictures && !pictures_.contains(name)) {
        return fail("At most " + std::to_string(kMaxPictures) + " pictures are kept");
    }
    pictures_.insert_or_assign(name, Picture{area.width, area.height, std::move(pixels)});
    // A fade showing the picture takes it up at its next update.
    return {};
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
        const double now = overlay->clock();
        for (const Mark& mark : overlay->marks_) {
            const Look look = look_at(mark, now);
            if (mark.kind == Kind::fade) {
                overlay->draw_fade(cr, mark, look.opacity);
                continue;
            }
            cairo_set_source_rgba(cr, mark.red / 255.0, mark.green / 255.0, mark.blue / 255.0, look.opacity);
            cairo_new_path(cr);
            cairo_arc(cr, mark.x, mark.y, mark.size * look.scale / 2, 0, 2 * G_PI);
            cairo_fill(cr);
        }
    });
    // Handled: the area's own background (a theme's, if any) is never painted.
    return TRUE;
}

void MarksOverlay::draw_fade(cairo_t* cr, const Mark& mark, double opacity) const {
    const Rect& r = mark.rect;
    const auto picture = [this, &r](const std::string& name) -> cairo_surface_t* {
        const auto found = pictures_.find(name);
        if (found == pictures_.end()) return nullptr;
        const Picture& kept = found->second;
        return kept.width == r.width && kept.height == r.height ? kept.pixels.get() : nullptr;
    };
    cairo_surface_t* under = picture(mark.under);
    cairo_surface_t* over = picture(mark.over);
    // Without both pictures the page's own pixels show.
    if (!under || !over) return;
    cairo_save(cr);
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    cairo_clip(cr);
    // SOURCE replaces the page's pixels with the pictures': through the alpha of
    // paint_with_alpha it mixes the two rather than laying one over the other.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, under, r.x, r.y);
    cairo_paint(cr);
    cairo_set_source_surface(cr, over, r.x, r.y);
    cairo_paint_with_alpha(cr, opacity);
    cairo_restore(cr);
}

void MarksOverlay::forget_page() {
    ++page_;
    pictures_.clear();
    set({});
}

// A page that replaces another (a reload, or after its web process ended) has
// none of the old page's marks or pictures: it sends its own once it shows them.
void MarksOverlay::on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
    if (event != WEBKIT_LOAD_COMMITTED) return;
    auto* overlay = static_cast<MarksOverlay*>(self);
    guarded("clearing the marks", [overlay] { overlay->forget_page(); });
}

void MarksOverlay::on_area_destroy(GtkWidget*, gpointer self) {
    auto* overlay = static_cast<MarksOverlay*>(self);
    overlay->stop_timer();
    overlay->marks_.clear();
    overlay->pictures_.clear();
}

}  // namespace tarnwell::shell::gtk
