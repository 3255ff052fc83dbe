// The window's own icon, compiled into the program from the application's artwork.
#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

namespace tarnwell::shell::gtk {

// A new reference to the 32 x 32 RGBA icon: a dark rounded square with a teal ring.
GdkPixbuf* window_icon();

}  // namespace tarnwell::shell::gtk
