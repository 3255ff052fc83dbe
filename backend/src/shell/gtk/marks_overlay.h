// The page's animated marks drawn by GTK in a transparent layer over the web
// view. Input passes through the layer to the view, and each update repaints
// only the marks' own small rectangles, so the page draws no frame for them.
// The layer also keeps the pictures of the page that fade marks show.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "shell/marks.h"
#include "shell/reply_channel.h"

namespace tarnwell::shell::gtk {

class MarksOverlay {
public:
    // Stacks an empty layer over `view`; the window holds widget() where it held the view.
    explicit MarksOverlay(WebKitWebView* view);
    MarksOverlay(const MarksOverlay&) = delete;
    MarksOverlay& operator=(const MarksOverlay&) = delete;
    ~MarksOverlay();

    GtkWidget* widget() const { return overlay_; }

    // Replaces every mark; their motions keep the overlay's clock, so the same
    // marks sent again go on where they were.
    void set(std::vector<Mark> marks);

    // Pictures the visible page now and keeps `area` of it as the picture `name`,
    // in place of any earlier one of that name; answers `reply` once it is kept.
    void capture(std::string name, Rect area, ReplyChannel reply);

private:
    struct SurfaceUnref {
        void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
    };
    using Surface = std::unique_ptr<cairo_surface_t, SurfaceUnref>;
    struct Picture {
        int width, height;
        Surface pixels;
    };
    struct Capture;

    static void on_snapshot(GObject* view, GAsyncResult* result, gpointer capture);
    Status keep(const std::string& name, const Rect& area, Surface pixels);
    void draw_fade(cairo_t* cr, const Mark& mark, double opacity) const;
    void forget_page();

    static gboolean on_draw(GtkWidget* area, cairo_t* cr, gpointer self);
    static gboolean on_tick(gpointer self);
    static void on_area_destroy(GtkWidget* area, gpointer self);
    static void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer self);

    double clock() const;
    void invalidate(const std::vector<Mark>& marks);
    void stop_timer();

    GtkWidget* overlay_;
    GtkWidget* area_;
    WebKitWebView* view_;
    std::vector<Mark> marks_;
    std::map<std::string, Picture> pictures_;
    // Cancelled when the overlay goes, so that a snapshot still on its way knows.
    GCancellable* cancellable_;
    // Counts the pages committed: a snapshot of a page that has gone is not kept.
    unsigned page_ = 0;
    gint64 start_us_;
    guint timer_ = 0;
    int timer_rate_ = 0;  // updates a second of the running timer
    gulong draw_handler_ = 0, destroy_handler_ = 0, load_handler_ = 0;
};

}  // namespace tarnwell::shell::gtk
