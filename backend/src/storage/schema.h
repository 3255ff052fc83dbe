// The tables of the storage subsystem: calibrations, sessions, reflections, the parking
// lot, recovery data and the user profile. They make up version 1 of the schema; the
// database's migrations decide when they are created.
#pragma once

#include "core/result.h"
#include "core/sqlite.h"

namespace tarnwell::storage {

// Each table and index only if missing; fails with the database's message alone.
Status create_storage_tables(sql::Connection& db);

}  // namespace tarnwell::storage
