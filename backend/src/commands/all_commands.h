// The table of every command the page can call.
#pragma once

#include "commands/command_table.h"

namespace tarnwell::commands {

// Built once at start-up; each subsystem contributes its rows.
CommandTable build_command_table();

}  // namespace tarnwell::commands
