// The window icon, wrapped around the compiled-in pixels without copying them.
#include "shell/gtk/icon.h"

#include "shell/gtk/icon_pixels.h"

namespace tarnwell::shell::gtk {

GdkPixbuf* window_icon() {
    return gdk_pixbuf_new_from_data(kWindowIconRgba.data(), GDK_COLORSPACE_RGB, TRUE, 8, kWindowIconSize,
                                    kWindowIconSize, kWindowIconSize * 4, nullptr, nullptr);
}

}  // namespace tarnwell::shell::gtk
