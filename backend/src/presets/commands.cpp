// Gathers the rows that each file of this folder keeps beside its bodies.
#include "presets/commands.h"

#include "presets/app_cache.h"
#include "presets/app_scan.h"
#include "presets/defaults.h"
#include "presets/persistence.h"

namespace tarnwell::presets {

void add_presets_commands(commands::CommandTable& table) {
    add_preset_store_commands(table);
    add_quick_start_commands(table);
    add_app_cache_commands(table);
    add_app_scan_commands(table);
}

}  // namespace tarnwell::presets
