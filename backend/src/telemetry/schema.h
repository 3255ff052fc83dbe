// The telemetry tables: stored events and the per-session totals, with their indexes.
// The database's migrations create them on every start.
#pragma once

#include "core/result.h"
#include "core/sqlite.h"

namespace tarnwell::telemetry {

// Each table and index only if missing; fails with the database's message alone.
Status create_telemetry_tables(sql::Connection& db);

}  // namespace tarnwell::telemetry
