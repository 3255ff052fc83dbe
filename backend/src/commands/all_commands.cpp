// Each subsystem's rows live beside its bodies; this only gathers them.
#include "commands/all_commands.h"

#include "commands/permissions.h"
#include "commands/window_commands.h"

namespace tarnwell::commands {

CommandTable build_command_table() {
    CommandTable table;
    add_window_commands(table);
    add_permission_commands(table);
    return table;
}

}  // namespace tarnwell::commands
