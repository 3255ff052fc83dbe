// The rendering choice made once, before GTK and WebKit start (see
// shell/software_rendering.h for what is chosen and why).
#pragma once

namespace tarnwell::shell::gtk {

// Looks at the machine's render nodes and sets the chosen variables in this
// process's environment, which the web processes inherit; each one set is
// noted as the program's own (shell/user_environment.h), so that the programs
// it launches do not inherit it.
void choose_rendering();

}  // namespace tarnwell::shell::gtk
