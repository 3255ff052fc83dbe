// The database file of the application: where it is, how it is opened, its schema version
// and the migrations that bring any earlier file to version 2, plus the shared state that
// owns the one connection for the life of the process.
#pragma once

#include "core/lock.h"
#include "core/result.h"
#include "core/sqlite.h"

#include <filesystem>
#include <functional>

namespace tarnwell {

inline constexpr char DATABASE_FILE_NAME[] = "tarnwell.db";

// Gives the data folder (the shell's resolver, app_data_dir, or a test's folder).
using DataDirResolver = std::function<Result<std::filesystem::path>()>;

// Creates the data folder when nothing is there and DATABASE_FILE_NAME in it when it is
// missing, both for the user alone (core/private_files.h), opens the file and migrates it
// (see migrate_database). Returns the open connection or the error text; on an
// error the connection, if opened, is closed.
Result<sql::Connection> init_database(const DataDirResolver& resolve_data_dir);

// Everything after the open: foreign keys on, the schema_version table, migration 1 when
// the stored version is below 1 (printing "[Database] Migration v1 completed successfully"),
// the telemetry tables, and migration 2 when the stored version is below 2. Usable on an
// in-memory connection to give a test the full schema.
Status migrate_database(sql::Connection& db);

// The one connection, behind the lock every storage command takes for its whole body.
class DatabaseState : public PoisonableMutex<sql::Connection> {
public:
    explicit DatabaseState(sql::Connection connection) : LockedValue(std::move(connection)) {}
};

}  // namespace tarnwell
