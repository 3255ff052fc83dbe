// WindowOps on a GtkWindow, with the corrections every window number gets
// (finite, within the size limits, inside the monitor's work area).
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <utility>

#include "shell/geometry.h"
#include "shell/window_ops.h"

namespace tarnwell::shell::gtk {

class GtkWindowOps final : public WindowOps {
public:
    // Told of each size asked for a shown window (from, then to) just before the X
    // server is.
    using Resizing = std::function<void(int from_width, int from_height, int width, int height)>;

    // `view` is the widget whose primary button presses may start a drag.
    GtkWindowOps(GtkWindow* window, GtkWidget* view, SizeLimits limits, int x, int y, int width, int height,
                 bool always_on_top, Resizing resizing = {});
    GtkWindowOps(const GtkWindowOps&) = delete;
    GtkWindowOps& operator=(const GtkWindowOps&) = delete;
    ~GtkWindowOps() override;

    Status resize(double width, double height) override;
    Status move_to(double x, double y) override;
    Status start_dragging() override;
    Result<PhysicalSize> outer_size() override;
    Result<PhysicalPosition> outer_position() override;
    Result<bool> is_always_on_top() override;
    Status set_always_on_top(bool on_top) override;

    // Places the window at the anchor, inside its monitor's work area.
    void place();

private:
    static void on_realize(GtkWidget* window, gpointer);
    static gboolean on_button_press(GtkWidget* widget, GdkEventButton* event, gpointer self);
    static gboolean on_button_release(GtkWidget* widget, GdkEventButton* event, gpointer self);
    Rect work_area_at(int x, int y) const;
    // Where the top-left corner goes for the current size: the anchor (taken from
    // where a drag left the window), inside its monitor's work area.
    std::pair<int, int> fitted_position();

    GtkWindow* window_;
    GtkWidget* view_;
    SizeLimits limits_;
    // Where the window's top-left corner is meant to be. A resize re-applies it, so a
    // window pushed left to fit a wider size returns when it shrinks again.
    int anchor_x_, anchor_y_;
    int width_, height_;  // the last size asked for (the window system applies it later)
    bool always_on_top_;
    Resizing resizing_;
    // The primary button press on the page that a drag may start from.
    bool press_active_ = false;
    double press_x_root_ = 0, press_y_root_ = 0;
    guint32 press_time_ = 0;
    // A drag moved the window: the next command takes its position as the anchor.
    bool dragged_ = false;
    gulong press_handler_ = 0, release_handler_ = 0, realize_handler_ = 0;
};

}  // namespace tarnwell::shell::gtk
