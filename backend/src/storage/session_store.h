// The session store: a SessionRecord as one row of `sessions` and back, and the reset of
// every user table. The record types are in storage/types.h.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/result.h"
#include "core/sqlite.h"
#include "storage/types.h"

namespace tarnwell::storage {

// A row of one of the session selects (the 19 columns in table order) as a record: the
// first column that cannot be read fails the mapping (its short read records why); a
// list column whose text does not parse gives an empty list for that field alone.
SessionRecord map_session_row(sql::Row& row);

// Store operations, called with the connection of a held lock.
Status upsert_session(sql::Connection& db, const SessionRecord& session);
Result<std::optional<SessionRecord>> find_session(sql::Connection& db, const std::string& session_id);
// Both dates given: the sessions whose date(started_at) lies between them inclusive;
// otherwise every session. Newest start first.
Result<std::vector<SessionRecord>> list_sessions(sql::Connection& db, const std::optional<std::string>& start_date,
                                                 const std::optional<std::string>& end_date);
Status delete_all_user_data(sql::Connection& db);

// Command bodies.

}  // namespace tarnwell::storage
