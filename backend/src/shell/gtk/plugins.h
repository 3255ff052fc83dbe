// The shell's own commands ("plugin:<module>|<operation>"), which never reach the
// program's command handler: the page's always-on-top switch for its window, the
// marks drawn over its page and the opener, each only if the configuration grants
// it, plus test aids that exist only under --automation.
#pragma once

#include <string>

#include "shell/reply_channel.h"

namespace tarnwell::shell::gtk {

class GtkApp;

// Answers `reply`; `args_json` is the arguments' JSON text, read with the JSON layer.
void run_shell_command(GtkApp& app, const std::string& cmd, const std::string& args_json, ReplyChannel& reply);

}  // namespace tarnwell::shell::gtk
