// The eleven badge commands of the bridge. Each takes the database lock for its whole
// body; a poisoned lock reads "Failed to acquire database lock", except in
// record_badge_share, which reports the lock's own poisoned text.
#pragma once

#include "commands/command_table.h"

namespace tarnwell::badges {

inline constexpr char DATABASE_LOCK_ERROR[] = "Failed to acquire database lock";

void add_badge_commands(commands::CommandTable& table);

}  // namespace tarnwell::badges
