// The commands that size, move and drag the one window and keep it on top, and the
// platform permission commands beside them.
#pragma once

#include "commands/command_table.h"

namespace tarnwell::window {

void add_window_commands(commands::CommandTable& table);

// The permission report and the request and settings commands around it.
void add_permission_commands(commands::CommandTable& table);

}  // namespace tarnwell::window
