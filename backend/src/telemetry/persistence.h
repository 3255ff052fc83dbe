// The telemetry store: the per-session totals the page counts and hands over
// (one row per session in session_telemetry_stats), and the reader of stored
// events (telemetry_events, which nothing in the program writes). The callers
// hold the database lock; every error is the database layer's text unchanged.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/result.h"
#include "core/sqlite.h"
#include "telemetry/records.h"

namespace tarnwell::telemetry {

// None when the session has no stored totals. Map text that does not read as
// the expected object gives an empty map; a count outside i32 fails the read.
Result<std::optional<SessionTelemetryStats>> load_telemetry_stats(sql::Connection& db, const std::string& session_id);

// The session's stored events, oldest first; the first row that cannot be
// read fails the whole list. An unknown kind text reads as app_switch.
Result<std::vector<TelemetryEvent>> load_telemetry_events(sql::Connection& db, const std::string& session_id);

// Inserts or wholly replaces the session's row; a session without a row in
// `sessions` is refused by the foreign key.
Status store_telemetry_stats(sql::Connection& db, const std::string& session_id, const SessionTelemetryStats& stats);

}  // namespace tarnwell::telemetry
