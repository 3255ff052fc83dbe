// Start-up creates the badge and statistics tables with the same script init_badges
// runs, so a database is ready for badges before the page's first call.
#include "app/badge_schema_hook.h"

#include "badges/persistence.h"

namespace tarnwell::app {

Status create_badge_tables_at_startup(sql::Connection& db) { return badges::create_badge_tables(db); }

}  // namespace tarnwell::app
