#include "shell/gtk/window_gravity.h"

#include <gdk/gdkx.h>

namespace tarnwell::shell::gtk {

void keep_top_centre(GtkWidget* window) {
    GdkWindow* gdk_window = gtk_widget_get_window(window);
    if (!gdk_window || !GDK_IS_X11_WINDOW(gdk_window)) return;
    XSetWindowAttributes attributes{};
    attributes.bit_gravity = NorthGravity;
    XChangeWindowAttributes(GDK_WINDOW_XDISPLAY(gdk_window), GDK_WINDOW_XID(gdk_window), CWBitGravity, &attributes);
}

}  // namespace tarnwell::shell::gtk
