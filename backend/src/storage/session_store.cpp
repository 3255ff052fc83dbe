// The session store. A session is saved twice (at its start and at its end), and rows of
// other tables refer to it (its reflection, its telemetry totals and events, parking-lot
// items). A replace would delete the row first and cascade, so a save is an upsert that
// updates the existing row in place.
#include "storage/session_store.h"

#include "core/json/json.h"
#include "storage/store_support.h"

namespace tarnwell::storage {
namespace {

#define TARNWELL_SESSION_COLUMNS                                                                              \
    "id, started_at, ended_at, planned_duration_minutes, actual_duration_minutes, mode, intention, "         \
    "victory_level, flow_efficiency, longest_streak_minutes, distraction_attempts, interventions_used, "     \
    "end_reason, end_sub_reason, timeline_blocks, distraction_events, intervention_events, whitelisted_apps, " \
    "whitelisted_tabs"

constexpr char kUpsert[] =
    "INSERT INTO sessions (" TARNWELL_SESSION_COLUMNS
    ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19) "
    "ON CONFLICT(id) DO UPDATE SET started_at = excluded.started_at, ended_at = excluded.ended_at, "
    "planned_duration_minutes = excluded.planned_duration_minutes, "
    "actual_duration_minutes = excluded.actual_duration_minutes, mode = excluded.mode, "
    "intention = excluded.intention, victory_level = excluded.victory_level, "
    "flow_efficiency = excluded.flow_efficiency, longest_streak_minutes = excluded.longest_streak_minutes, "
    "distraction_attempts = excluded.distraction_attempts, interventions_used = excluded.interventions_used, "
    "end_reason = excluded.end_reason, end_sub_reason = excluded.end_sub_reason, "
    "timeline_blocks = excluded.timeline_blocks, distraction_events = excluded.distraction_events, "
    "intervention_events = excluded.intervention_events, whitelisted_apps = excluded.whitelisted_apps, "
    "whitelisted_tabs = excluded.whitelisted_tabs";

constexpr char kSelectById[] = "SELECT " TARNWELL_SESSION_COLUMNS " FROM sessions WHERE id = ?1";
constexpr char kSelectAll[] = "SELECT " TARNWELL_SESSION_COLUMNS " FROM sessions ORDER BY started_at DESC";
constexpr char kSelectBetween[] = "SELECT " TARNWELL_SESSION_COLUMNS
                                  " FROM sessions WHERE date(started_at) >= ?1 AND date(started_at) <= ?2 "
                                  "ORDER BY started_at DESC";

#undef TARNWELL_SESSION_COLUMNS

// Each step deletes one table; the order keeps every step valid on its own (reflections
// and items refer to sessions), and a failure leaves the earlier steps done.
struct ResetStep {
    const char* statement;
    const char* failure;
};
constexpr ResetStep kResetSteps[] = {
    {"DELETE FROM reflections", "Failed to delete all reflections: "},
    {"DELETE FROM parking_lot_items", "Failed to delete all parking lot items: "},
    {"DELETE FROM sessions", "Failed to delete all sessions: "},
    {"DELETE FROM calibrations", "Failed to clear all calibrations: "},
    {"DELETE FROM recovery_data WHERE id = 1", "Failed to clear recovery data: "},
    {"DELETE FROM user_data WHERE id = 1", "Failed to clear user data: "},
};

// A stored list that does not parse reads as empty: the rest of the session is still
// worth showing, and the stored text is left as it is.
template <typename T>
void read_list(std::string_view text, std::vector<T>& out) {
    auto list = json::from_text<std::vector<T>>(text);
    if (list) out = std::move(list).value();
}

// Enum and list texts are only looked at, never kept, so they are read without a copy.
std::optional<std::string_view> opt_text_view(sql::Row& row, int index) {
    if (row.type(index) == sql::ColumnType::Null) return std::nullopt;
    return row.text_view(index);
}

}  // namespace

SessionRecord map_session_row(sql::Row& row) {
    SessionRecord s;
    s.session_id = row.text(0);
    s.started_at = row.text(1);
    s.ended_at = row.opt_text(2);
    s.planned_duration_minutes = row.i32(3);
    s.actual_duration_minutes = row.opt_i32(4);
    const std::string_view mode = row.text_view(5);
    s.intention = row.opt_text(6);
    const std::optional<std::string_view> victory = opt_text_view(row, 7);
    s.flow_efficiency = row.opt_f64(8);
    s.longest_streak_minutes = row.i32(9);
    s.distraction_attempts = row.i32(10);
    s.interventions_used = row.i32(11);
    const std::optional<std::string_view> end_reason = opt_text_view(row, 12);
    s.end_sub_reason = row.opt_text(13);
    const std::string_view timeline = row.text_view(14);
    const std::string_view distractions = row.text_view(15);
    const std::string_view interventions = row.text_view(16);
    const std::string_view apps = row.text_view(17);
    const std::string_view tabs = row.text_view(18);
    if (row.failed()) return s;  // the query reports the recorded failure

    s.mode = parse_stored_session_mode(mode);
    if (victory) s.victory_level = parse_stored_victory_level(*victory);
    if (end_reason) s.end_reason = parse_stored_end_reason(*end_reason);
    read_list(timeline, s.timeline_blocks);
    read_list(distractions, s.distraction_events);
    read_list(interventions, s.intervention_events);
    read_list(apps, s.whitelisted_apps);
    read_list(tabs, s.whitelisted_tabs);
    return s;
}

Status upsert_session(sql::Connection& db, const SessionRecord& s) {
    auto done = db.execute(
        kUpsert, {s.session_id, s.started_at, s.ended_at, s.planned_duration_minutes, s.actual_duration_minutes,
                  enum_param(s.mode), s.intention, enum_param(s.victory_level), s.flow_efficiency,
                  s.longest_streak_minutes, s.distraction_attempts, s.interventions_used, enum_param(s.end_reason),
                  s.end_sub_reason, json::to_json(s.timeline_blocks), json::to_json(s.distraction_events),
                  json::to_json(s.intervention_events), json::to_json(s.whitelisted_apps),
                  json::to_json(s.whitelisted_tabs)});
    if (!done) return failed("Failed to save session: ", done.error());
    return {};
}

Result<std::optional<SessionRecord>> find_session(sql::Connection& db, const std::string& session_id) {
    auto found = db.query_optional(kSelectById, {session_id}, map_session_row);
    if (!found) return failed("Failed to get session: ", found.error());
    return std::move(found).value();
}

Result<std::vector<SessionRecord>> list_sessions(sql::Connection& db, const std::optional<std::string>& start_date,
                                                 const std::optional<std::string>& end_date) {
    // One date alone does not filter: both bounds or none.
    const bool between = start_date && end_date;
    auto stmt = db.prepare(between ? kSelectBetween : kSelectAll);
    if (!stmt) return failed("Failed to prepare statement: ", stmt.error());
    sql::Params params;
    if (between) params = {*start_date, *end_date};
    if (auto bound = stmt->bind(params); !bound) return failed("Failed to query sessions: ", bound.error());

    std::vector<SessionRecord> sessions;
    for (;;) {
        auto has_row = stmt->step();
        if (!has_row) return failed("Failed to read session row: ", has_row.error());
        if (!*has_row) return sessions;
        sql::Row row = stmt->row();
        SessionRecord record = map_session_row(row);
        if (row.failed()) return failed("Failed to read session row: ", row.error());
        sessions.push_back(std::move(record));
    }
}

Status delete_all_user_data(sql::Connection& db) {
    for (const ResetStep& step : kResetSteps) {
        if (auto done = db.execute(step.statement); !done) return failed(step.failure, done.error());
    }
    return {};
}

}  // namespace tarnwell::storage
