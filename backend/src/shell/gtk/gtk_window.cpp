// Window operations for the GTK shell. GTK 3 works in logical pixels; the getters
// multiply by the window's scale factor to report physical pixels. The window
// system applies sizes asynchronously, so the last requested size is what the
// work-area fitting uses.
#include "shell/gtk/gtk_window.h"

#include <tuple>
#include <utility>

#include "shell/gtk/window_gravity.h"

namespace tarnwell::shell::gtk {

GtkWindowOps::GtkWindowOps(GtkWindow* window, GtkWidget* view, SizeLimits limits, int x, int y, int width,
                           int height, bool always_on_top, Resizing resizing)
    : window_(window),
      view_(view),
      limits_(limits),
      anchor_x_(x),
      anchor_y_(y),
      width_(width),
      height_(height),
      always_on_top_(always_on_top),
      resizing_(std::move(resizing)) {
    press_handler_ = g_signal_connect(view_, "button-press-event", G_CALLBACK(on_button_press), this);
    release_handler_ = g_signal_connect(view_, "button-release-event", G_CALLBACK(on_button_release), this);
    if (gtk_widget_get_realized(GTK_WIDGET(window_))) keep_top_centre(GTK_WIDGET(window_));
    realize_handler_ = g_signal_connect(window_, "realize", G_CALLBACK(on_realize), nullptr);
}

GtkWindowOps::~GtkWindowOps() {
    if (press_handler_) g_signal_handler_disconnect(view_, press_handler_);
    if (release_handler_) g_signal_handler_disconnect(view_, release_handler_);
    if (realize_handler_) g_signal_handler_disconnect(window_, realize_handler_);
}

void GtkWindowOps::on_realize(GtkWidget* window, gpointer) { keep_top_centre(window); }

gboolean GtkWindowOps::on_button_press(GtkWidget*, GdkEventButton* event, gpointer self) {
    auto* ops = static_cast<GtkWindowOps*>(self);
    if (event->type == GDK_BUTTON_PRESS && event->button == GDK_BUTTON_PRIMARY) {
        ops->press_active_ = true;
        ops->press_x_root_ = event->x_root;
        ops->press_y_root_ = event->y_root;
        ops->press_time_ = event->time;
    }
    return FALSE;
}

gboolean GtkWindowOps::on_button_release(GtkWidget*, GdkEventButton* event, gpointer self) {
    if (event->button == GDK_BUTTON_PRIMARY) static_cast<GtkWindowOps*>(self)->press_active_ = false;
    return FALSE;
}

Rect GtkWindowOps::work_area_at(int x, int y) const {
    GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window_));
    GdkMonitor* monitor = gdk_display_get_monitor_at_point(display, x, y);
    if (!monitor) monitor = gdk_display_get_primary_monitor(display);
    if (!monitor) return Rect{x, y, width_, height_};
    GdkRectangle area;
    gdk_monitor_get_workarea(monitor, &area);
    return Rect{area.x, area.y, area.width, area.height};
}

std::pair<int, int> GtkWindowOps::fitted_position() {
    if (dragged_) {
        gtk_window_get_position(window_, &anchor_x_, &anchor_y_);
        dragged_ = false;
    }
    return fit_position(anchor_x_, anchor_y_, width_, height_, work_area_at(anchor_x_, anchor_y_));
}

void GtkWindowOps::place() {
    const auto [x, y] = fitted_position();
    gtk_window_move(window_, x, y);
}

Status GtkWindowOps::resize(double width, double height) {
    if (!is_finite_pair(width, height)) return fail(kInvalidGeometryText);
    const int old_width = width_, old_height = height_;
    std::tie(width_, height_) = clamp_size(width, height, limits_);
    gtk_window_resize(window_, width_, height_);
    GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window_));
    if (!gdk_window || !gtk_widget_get_mapped(GTK_WIDGET(window_))) {
        place();
        return {};
    }
    // A shown window is moved by gtk_window_move at once but resized only at GTK's next
    // layout: a window pushed aside to fit its new size would show its old picture at the
    // new place for a few frames. One request gives the X server both; GTK's own resize
    // then finds the window at its size.
    const auto [x, y] = fitted_position();
    if (resizing_) resizing_(old_width, old_height, width_, height_);
    gdk_window_move_resize(gdk_window, x, y, width_, height_);
    return {};
}

Status GtkWindowOps::move_to(double x, double y) {
    if (!is_finite_pair(x, y)) return fail(kInvalidGeometryText);
    dragged_ = false;
    anchor_x_ = to_pixel(x);
    anchor_y_ = to_pixel(y);
    place();
    return {};
}

Status GtkWindowOps::start_dragging() {
    if (!press_active_) return {};
    press_active_ = false;
    dragged_ = true;
    gtk_window_begin_move_drag(window_, GDK_BUTTON_PRIMARY, static_cast<gint>(press_x_root_),
                               static_cast<gint>(press_y_root_), press_time_);
    return {};
}

Result<PhysicalSize> GtkWindowOps::outer_size() {
    GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window_));
    int width = 0, height = 0, scale = 1;
    if (gdk_window) {
        GdkRectangle frame;
        gdk_window_get_frame_extents(gdk_window, &frame);
        width = frame.width;
        height = frame.height;
        scale = gdk_window_get_scale_factor(gdk_window);
    } else {
        gtk_window_get_size(window_, &width, &height);
    }
    return PhysicalSize{static_cast<std::uint32_t>(width * scale), static_cast<std::uint32_t>(height * scale)};
}

Result<PhysicalPosition> GtkWindowOps::outer_position() {
    GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window_));
    int x = 0, y = 0, scale = 1;
    if (gdk_window) {
        GdkRectangle frame;
        gdk_window_get_frame_extents(gdk_window, &frame);
        x = frame.x;
        y = frame.y;
        scale = gdk_window_get_scale_factor(gdk_window);
    } else {
        gtk_window_get_position(window_, &x, &y);
    }
    return PhysicalPosition{x * scale, y * scale};
}

Result<bool> GtkWindowOps::is_always_on_top() { return always_on_top_; }

Status GtkWindowOps::set_always_on_top(bool on_top) {
    // GTK 3 has no getter: the state is what was last asked for, which is also what
    // the window manager is told (without one it is only a window property).
    always_on_top_ = on_top;
    gtk_window_set_keep_above(window_, on_top);
    return {};
}

}  // namespace tarnwell::shell::gtk
