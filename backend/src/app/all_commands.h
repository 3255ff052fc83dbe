// The table of every command the page can call.
#pragma once

#include "commands/command_table.h"

namespace tarnwell::app {

// Built once at start-up; each subsystem contributes its rows.
commands::CommandTable build_command_table();

}  // namespace tarnwell::app
