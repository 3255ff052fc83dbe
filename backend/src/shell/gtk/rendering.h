// The rendering choice made once, before GTK and WebKit start (see
// shell/software_rendering.h for what is chosen and why).
#pragma once

namespace tarnwell::shell::gtk {

// Looks at the machine's render nodes and sets the chosen variables in this
// process's environment, which the web processes inherit.
void choose_rendering();

}  // namespace tarnwell::shell::gtk
