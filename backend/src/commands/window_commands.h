// The commands that size, move and drag the one window and keep it on top.
#pragma once

#include "commands/command_table.h"

namespace tarnwell::commands {

void add_window_commands(CommandTable& table);

}  // namespace tarnwell::commands
