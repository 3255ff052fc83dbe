// Opening and migrating the application's database file.
//
// The schema only moves forward: version 0 (no row), 1 (the stores' tables) and 2 (the two
// list columns of recovery_data). Nothing runs inside a transaction, so a failed start
// leaves whatever completed before it; every CREATE carries IF NOT EXISTS and migration 2
// tests for its columns first, so the next start simply finishes the work.
#include "database.h"

#include <system_error>

#include "core/log.h"
#include "core/private_files.h"
#include "storage/schema.h"
#include "telemetry/schema.h"

namespace tarnwell {
namespace {

constexpr char SCHEMA_VERSION_TABLE[] = "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER PRIMARY KEY)";



// The recovery columns that came after version 1, in the order migration 2 adds them.
struct AddedColumn {
    const char* test;
    const char* add;
    const char* failure;
};
constexpr AddedColumn MIGRATION_V2_COLUMNS[] = {
    {"SELECT COUNT(*) FROM pragma_table_info('recovery_data') WHERE name='whitelisted_apps'",
     "ALTER TABLE recovery_data ADD COLUMN whitelisted_apps TEXT DEFAULT '[]'",
     "Failed to add whitelisted_apps column: "},
    {"SELECT COUNT(*) FROM pragma_table_info('recovery_data') WHERE name='whitelisted_tabs'",
     "ALTER TABLE recovery_data ADD COLUMN whitelisted_tabs TEXT DEFAULT '[]'",
     "Failed to add whitelisted_tabs column: "},
};

// Any failure to read the version counts as 0: the migrations are safe to rerun.
int stored_version(sql::Connection& db) {
    auto version =
        db.query_one("SELECT COALESCE(MAX(version), 0) FROM schema_version", {}, [](sql::Row& r) { return r.i32(0); });
    return version ? *version : 0;
}

// Only a successful count above 0 means the column is there.
bool column_exists(sql::Connection& db, const char* test) {
    auto count = db.query_one(test, {}, [](sql::Row& r) { return r.i32(0); });
    return count && *count > 0;
}

Status migrate_to_v2(sql::Connection& db) {
    for (const AddedColumn& column : MIGRATION_V2_COLUMNS) {
        if (column_exists(db, column.test)) continue;
        if (auto added = db.execute(column.add); !added) return fail(column.failure + added.error());
    }
    if (auto updated = db.execute("UPDATE schema_version SET version = 2"); !updated) {
        return fail("Failed to update schema version: " + updated.error());
    }
    return {};
}

}  // namespace

Status migrate_database(sql::Connection& db) {
    if (auto on = db.execute_batch("PRAGMA foreign_keys = ON;"); !on) {
        return fail("Failed to enable foreign keys: " + on.error());
    }
    if (auto created = db.execute(SCHEMA_VERSION_TABLE); !created) {
        return fail("Failed to create schema_version table: " + created.error());
    }

    // Read once: both migrations are decided by the version the file had when it was opened.
    const int version = stored_version(db);

    if (version < 1) {
        // The version row is written only once every table of version 1 stands.
        Status migrated = storage::create_storage_tables(db);
        if (migrated) migrated = db.execute_batch("INSERT INTO schema_version (version) VALUES (1)");
        if (!migrated) return fail("Migration v1 failed: " + migrated.error());
        log::line("[Database] Migration v1 completed successfully");
    }

    if (auto telemetry = telemetry::create_telemetry_tables(db); !telemetry) return telemetry;

    if (version < 2) return migrate_to_v2(db);
    return {};
}

Result<sql::Connection> init_database(const DataDirResolver& resolve_data_dir) {
    auto folder = resolve_data_dir();
    if (!folder) return fail("Failed to get app data directory: " + folder.error());

    // Whatever stands at the path is left alone; the open below reports what is wrong with it.
    std::error_code ec;
    if (!std::filesystem::exists(*folder, ec)) {
        if (auto created = create_private_folder(*folder)) {
            return fail("Failed to create app data directory: " + created.message());
        }
    }

    const std::filesystem::path file = *folder / DATABASE_FILE_NAME;
    create_private_file(file);
    auto db = sql::Connection::open(file);
    if (!db) return fail("Failed to open database: " + db.error());

    // On failure db goes out of scope here, which closes the connection.
    if (auto migrated = migrate_database(*db); !migrated) return fail(migrated.error());
    return std::move(db).value();
}

}  // namespace tarnwell
