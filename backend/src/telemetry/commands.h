// The three monitor commands: start a monitor for a session (replacing any
// running one), stop it, and ask whether one runs. They run on the command
// executor, one at a time in arrival order, and never fail once their
// parameters are obtained.
#pragma once

#include <string>
#include <vector>

#include "telemetry/monitor_slot.h"
#include "commands/command_table.h"
#include "core/result.h"
#include "shell/app_handle.h"

namespace tarnwell::telemetry {

// The slot's lock is held from the spawn of the new loop until the new monitor
// is stored, so a stop queued behind this start always finds it. Start and stop
// reply only once the loop they end has ended, so no loop and no probe of a
// replaced or stopped monitor remains and none of its events follows the reply.
Status start_telemetry_monitor(shell::AppHandle& app, MonitorSlot& slot, const std::string& session_id,
                               const std::vector<std::string>& whitelisted_apps,
                               const std::vector<std::string>& whitelisted_domains);
Status stop_telemetry_monitor(MonitorSlot& slot);
Result<bool> is_telemetry_running(MonitorSlot& slot);

// The monitor commands, the telemetry-store commands and the desktop stubs.
void add_telemetry_commands(commands::CommandTable& table);

}  // namespace tarnwell::telemetry
