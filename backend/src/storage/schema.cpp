// The storage tables. A reflection goes with its session; a parked thought outlives it.
#include "storage/schema.h"

namespace tarnwell::storage {
namespace {

constexpr char kStorageTables[] = R"sql(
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
)sql";

}  // namespace

Status create_storage_tables(sql::Connection& db) { return db.execute_batch(kStorageTables); }

}  // namespace tarnwell::storage
