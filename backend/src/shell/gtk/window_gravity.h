// What the X server shows of a window between a change of its size and the
// toolkit's next picture (apart: the X headers' macros clash with our names).
#pragma once

#include <gtk/gtk.h>

namespace tarnwell::shell::gtk {

// The page keeps the HUD centred at the top of every window size. When the window
// changes size the X server keeps showing its old picture until the toolkit draws
// again, by default from the top-left corner: the HUD half the change in width
// aside for a frame. Anchored at the top centre, the old picture's HUD stays where
// the page draws it at the new size. Does nothing before the window is realized or
// on another windowing system.
void keep_top_centre(GtkWidget* window);

}  // namespace tarnwell::shell::gtk
