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
    // Stacks an empty layer over `view`; the window holds widget() where it held
    // the view. `window` is the top-level window: while it is iconified the marks
    // are not updated.
    MarksOverlay(WebKitWebView* view, GtkWidget* window);
    MarksOverlay(const MarksOverlay&) = delete;
    MarksOverlay& operator=(const MarksOverlay&) = delete;
    ~MarksOverlay();

    GtkWidget* widget() const { return overlay_; }

    // Replaces every mark with `marks`, measured by the page at `viewport`; they
    // are drawn only while the view has that size. Their motions keep the
    // overlay's clock, so the same marks sent again go on where they were.
    void set(std::vector<Mark> marks, Viewport viewport);

private:
    static gboolean on_draw(GtkWidget* area, cairo_t* cr, gpointer self);
    static gboolean on_tick(gpointer self);
    static void on_area_destroy(GtkWidget* area, gpointer self);
    static void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
    static void on_web_process_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason,
                                          gpointer self);
    static void on_view_size_allocate(GtkWidget* view, GdkRectangle* allocation, gpointer self);
    static void on_area_mapped(GtkWidget* area, gpointer self);
    static gboolean on_window_state(GtkWidget* window, GdkEventWindowState* event, gpointer self);

    double clock() const;
    // Whether the marks were measured at the view's present size.
    bool fitting() const;
    void invalidate(const std::vector<Mark>& marks);
    // Starts, stops or re-paces the timer for what can be seen now.
    void pace();
    void stop_timer();
    void forget_page();

    GtkWidget* overlay_;
    GtkWidget* area_;
    WebKitWebView* view_;
    GtkWidget* window_;
    std::vector<Mark> marks_;
    Viewport viewport_;
    // Whether the marks fitted the view at its last allocation: a change either
    // way repaints them.
    bool fitted_ = false;
    bool iconified_ = false;
    gint64 start_us_;
    guint timer_ = 0;
    int timer_rate_ = 0;  // updates a second of the running timer
    gulong draw_handler_ = 0, destroy_handler_ = 0, map_handler_ = 0, unmap_handler_ = 0;
    gulong load_handler_ = 0, terminated_handler_ = 0, allocate_handler_ = 0, state_handler_ = 0;
};

}  // namespace tarnwell::shell::gtk
