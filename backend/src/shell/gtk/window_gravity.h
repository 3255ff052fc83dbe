// What the X server shows of a window between a change of its size and the
// toolkit's next picture (apart: the X headers' macros clash with our names).
#pragma once

#include <gtk/gtk.h>

namespace tarnwell::shell::gtk {

// The page keeps the HUD centred at the top of every window size. When the window
// changes size the X server keeps showing its old picture until the toolkit draws
// again, by default from the top-left corner: the HUD half the change in width
// aside. Anchored at the top centre, a narrower window's old picture shows the HUD
// where the page draws it at the new size. A wider window is drawn by the toolkit
// from the web view's old picture at the top-left until the page's first frame at
// the new size, so its old picture is anchored there from the start: at the top
// centre its HUD would show in place for a frame, then aside, then in place again.
// Set before each change of size (`wider`: the window is about to get wider) and
// once realized (a narrower one). Does nothing before the window is realized or on
// another windowing system.
void anchor_old_picture(GtkWidget* window, bool wider);

}  // namespace tarnwell::shell::gtk
