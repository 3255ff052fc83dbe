// Each subsystem's rows live beside its bodies; this only gathers them.
#include "commands/all_commands.h"

#include "badges/commands.h"
#include "commands/permissions.h"
#include "commands/window_commands.h"
#include "presets/commands.h"
#include "storage/storage_commands.h"
#include "telemetry/monitor_commands.h"

namespace tarnwell::commands {

CommandTable build_command_table() {
    CommandTable table;
    add_window_commands(table);
    add_permission_commands(table);
    storage::add_storage_commands(table);
    badges::add_badge_commands(table);
    telemetry::add_telemetry_commands(table);
    presets::add_presets_commands(table);
    return table;
}

}  // namespace tarnwell::commands
