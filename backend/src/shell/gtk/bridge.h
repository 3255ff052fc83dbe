// The command bridge: script messages from the page become invocations of the
// program's handler or of the shell's own "plugin:" commands, and every reply goes
// back as one envelope string.
#pragma once

#include <webkit2/webkit2.h>

namespace tarnwell::shell::gtk {

class GtkApp;

// Registers the message handler on `manager`; messages are answered through `app`.
void install_bridge(WebKitUserContentManager* manager, GtkApp& app);

}  // namespace tarnwell::shell::gtk
