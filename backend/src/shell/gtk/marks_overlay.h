// The page's animated marks drawn by GTK in a transparent layer over the web
// view. Input passes through the layer to the view, and each update repaints
// only the marks' own small rectangles, so the page draws no frame for them.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <vector>

#include "shell/marks.h"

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

private:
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
    gint64 start_us_;
    guint timer_ = 0;
    gulong draw_handler_ = 0, destroy_handler_ = 0, load_handler_ = 0;
};

}  // namespace tarnwell::shell::gtk
