// Every command of presets, quick start, the application catalogue and the scan, added
// to the program's table in one call.
#pragma once

#include "commands/command_table.h"

namespace tarnwell::presets {

void add_presets_commands(commands::CommandTable& table);

}  // namespace tarnwell::presets
