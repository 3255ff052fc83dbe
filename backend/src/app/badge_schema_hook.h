// Start-up's hook for the badge and statistics tables, run by the set-up hook under
// the database lock. The badges subsystem supplies the script (BADGE_SCHEMA_SCRIPT).
#pragma once

#include "core/result.h"
#include "core/sqlite.h"

namespace tarnwell::app {

// Creates the badge and statistics tables when missing. Fails with
// "Failed to create badge tables: " and the database's message.
Status create_badge_tables_at_startup(sql::Connection& db);

}  // namespace tarnwell::app
