// The page's animated marks drawn by GTK in a transparent layer over the web
// view. Input passes through the layer to the view, and each update repaints
// only the marks' own small rectangles, so the page draws no frame for them.
// After the window is made smaller the layer also keeps its old picture over the
// view until the page has been shown at the new size.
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

    // The window is about to change from one size to another. A window made
    // smaller shows its old picture's top centre (window_gravity.h), which is the
    // page as it will be at the new size, until the toolkit draws it again; the
    // web view then has nothing to draw until the page's first frame at the new
    // size, and the window would be empty meanwhile. So that picture is kept, drawn
    // over the view, until the page sends marks measured at the new size (it does
    // once its frame at that size has been presented) or a second has gone by.
    void window_resizing(int from_width, int from_height, int width, int height);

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
    static gboolean on_picture_timeout(gpointer self);

    double clock() const;
    // Whether the marks were measured at the view's present size.
    bool fitting() const;
    void invalidate(const std::vector<Mark>& marks);
    // Starts, stops or re-paces the timer for what can be seen now.
    void pace();
    void stop_timer();
    void forget_page();
    // Whether the kept picture is to be drawn: the view has its size.
    bool picture_fits() const;
    void drop_picture();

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
    // The old picture kept after the window was made smaller, and its size.
    cairo_surface_t* picture_ = nullptr;
    int picture_width_ = 0, picture_height_ = 0;
    guint picture_timer_ = 0;
    gulong draw_handler_ = 0, destroy_handler_ = 0, map_handler_ = 0, unmap_handler_ = 0;
    gulong load_handler_ = 0, terminated_handler_ = 0, allocate_handler_ = 0, state_handler_ = 0;
};

}  // namespace tarnwell::shell::gtk
