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

namespace tarnwell {
namespace {

constexpr char SCHEMA_VERSION_TABLE[] = "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER PRIMARY KEY)";

constexpr char MIGRATION_V1[] = R"sql(
CREATE TABLE IF NOT EXISTS calibrations (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    date TEXT UNIQUE NOT NULL,
    calibration_score REAL NOT NULL,
    sleep_hours REAL NOT NULL,
    sleep_quality INTEGER NOT NULL,
    emotional_residue INTEGER NOT NULL,
    emotional_state TEXT NOT NULL,
    distractions TEXT NOT NULL DEFAULT '[]',
    timestamp INTEGER NOT NULL
);

CREATE INDEX IF NOT EXISTS idx_calibrations_date ON calibrations(date);

CREATE TABLE IF NOT EXISTS sessions (
    id TEXT PRIMARY KEY,
    started_at TEXT NOT NULL,
    ended_at TEXT,
    planned_duration_minutes INTEGER NOT NULL,
    actual_duration_minutes INTEGER,
    mode TEXT NOT NULL,
    intention TEXT,
    victory_level TEXT,
    flow_efficiency REAL,
    longest_streak_minutes INTEGER DEFAULT 0,
    distraction_attempts INTEGER DEFAULT 0,
    interventions_used INTEGER DEFAULT 0,
    end_reason TEXT,
    end_sub_reason TEXT,
    timeline_blocks TEXT DEFAULT '[]',
    distraction_events TEXT DEFAULT '[]',
    intervention_events TEXT DEFAULT '[]',
    whitelisted_apps TEXT DEFAULT '[]',
    whitelisted_tabs TEXT DEFAULT '[]'
);

CREATE INDEX IF NOT EXISTS idx_sessions_started_at ON sessions(started_at);

-- One reflection per session; it goes with its session.
CREATE TABLE IF NOT EXISTS reflections (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    session_id TEXT UNIQUE REFERENCES sessions(id) ON DELETE CASCADE,
    what_went_well TEXT NOT NULL,
    friction_notes TEXT,
    closing_energy INTEGER NOT NULL,
    skipped INTEGER DEFAULT 0
);

-- A parked thought outlives its session; only the link is cleared.
CREATE TABLE IF NOT EXISTS parking_lot_items (
    id TEXT PRIMARY KEY,
    text TEXT NOT NULL,
    timestamp INTEGER NOT NULL,
    status TEXT NOT NULL DEFAULT 'OPEN',
    item_status TEXT,
    category TEXT,
    tags TEXT DEFAULT '[]',
    action TEXT,
    session_id TEXT REFERENCES sessions(id) ON DELETE SET NULL,
    resolved_at TEXT
);

CREATE INDEX IF NOT EXISTS idx_parking_lot_items_status ON parking_lot_items(status);

-- session_id is not a foreign key on purpose: the snapshot must be storable whatever the
-- sessions table holds.
CREATE TABLE IF NOT EXISTS recovery_data (
    id INTEGER PRIMARY KEY CHECK (id = 1),
    session_id TEXT NOT NULL,
    started_at TEXT NOT NULL,
    planned_duration_minutes INTEGER NOT NULL,
    mode TEXT NOT NULL,
    intention TEXT,
    elapsed_seconds INTEGER NOT NULL,
    bandwidth_at_pause REAL,
    whitelisted_apps TEXT DEFAULT '[]',
    whitelisted_tabs TEXT DEFAULT '[]'
);

CREATE TABLE IF NOT EXISTS user_data (
    id INTEGER PRIMARY KEY CHECK (id = 1),
    email TEXT,
    first_name TEXT,
    operator_name TEXT,
    default_mode TEXT DEFAULT 'Flow'
);

INSERT INTO schema_version (version) VALUES (1);
)sql";

constexpr char TELEMETRY_TABLES[] = R"sql(
CREATE TABLE IF NOT EXISTS telemetry_events (
    id TEXT PRIMARY KEY,
    session_id TEXT NOT NULL,
    event_type TEXT NOT NULL,
    timestamp INTEGER NOT NULL,
    app_name TEXT,
    bundle_id TEXT,
    window_title TEXT,
    browser TEXT,
    tab_url TEXT,
    tab_title TEXT,
    domain TEXT,
    metadata TEXT,
    created_at TEXT DEFAULT CURRENT_TIMESTAMP,
    FOREIGN KEY (session_id) REFERENCES sessions(id) ON DELETE CASCADE
);

CREATE TABLE IF NOT EXISTS session_telemetry_stats (
    session_id TEXT PRIMARY KEY,
    app_switches INTEGER DEFAULT 0,
    non_whitelisted_switches INTEGER DEFAULT 0,
    tab_switches INTEGER DEFAULT 0,
    non_whitelisted_domains INTEGER DEFAULT 0,
    time_in_whitelisted INTEGER DEFAULT 0,
    time_in_non_whitelisted INTEGER DEFAULT 0,
    app_usage TEXT DEFAULT '{}',
    domain_visits TEXT DEFAULT '{}',
    updated_at TEXT DEFAULT CURRENT_TIMESTAMP,
    FOREIGN KEY (session_id) REFERENCES sessions(id) ON DELETE CASCADE
);

CREATE INDEX IF NOT EXISTS idx_telemetry_events_session ON telemetry_events(session_id);
CREATE INDEX IF NOT EXISTS idx_telemetry_events_timestamp ON telemetry_events(timestamp);
CREATE INDEX IF NOT EXISTS idx_telemetry_events_type ON telemetry_events(event_type);
)sql";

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

Status create_telemetry_tables(sql::Connection& db) { return db.execute_batch(TELEMETRY_TABLES); }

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
        if (auto migrated = db.execute_batch(MIGRATION_V1); !migrated) {
            return fail("Migration v1 failed: " + migrated.error());
        }
        log::line("[Database] Migration v1 completed successfully");
    }

    if (auto telemetry = create_telemetry_tables(db); !telemetry) return telemetry;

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
