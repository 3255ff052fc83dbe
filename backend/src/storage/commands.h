// The rows of every storage command, gathered for the command table.
#pragma once

#include "commands/command_table.h"

namespace tarnwell::storage {

// Calibrations, sessions, reflections, recovery data, the parking lot and the user profile.
void add_storage_commands(commands::CommandTable& table);

}  // namespace tarnwell::storage
