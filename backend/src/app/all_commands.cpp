// Each subsystem's rows live beside its bodies; this only gathers them, with the two
// answers that belong to no subsystem: a new UUID and the platform's name.
#include "app/all_commands.h"

#include <string>

#include "badges/commands.h"
#include "commands/wrapper.h"
#include "core/platform.h"
#include "core/uuid.h"
#include "presets/commands.h"
#include "storage/commands.h"
#include "telemetry/commands.h"
#include "window/commands.h"

namespace tarnwell::app {
namespace {

Result<std::string> generate_uuid() { return new_uuid_v4(); }

Result<std::string> get_current_platform() { return std::string(platform::kName); }

}  // namespace

commands::CommandTable build_command_table() {
    commands::CommandTable table;
    window::add_window_commands(table);
    window::add_permission_commands(table);
    storage::add_storage_commands(table);
    badges::add_badge_commands(table);
    telemetry::add_telemetry_commands(table);
    presets::add_presets_commands(table);
    table.add("generate_uuid", commands::command(generate_uuid));
    table.add("get_current_platform", commands::command(get_current_platform));
    return table;
}

}  // namespace tarnwell::app
