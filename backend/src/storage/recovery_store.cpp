// The recovery store. The table holds at most the row with id 1; nothing refers to it,
// so each save replaces it whole. A damaged stored list or mode never fails a read: a
// snapshot that can still be resumed is worth more than an exact one.
#include "storage/recovery_store.h"

#include "storage/store_support.h"

namespace tarnwell::storage {
namespace {

constexpr char kReplace[] =
    "INSERT OR REPLACE INTO recovery_data (id, session_id, started_at, planned_duration_minutes, mode, intention, "
    "elapsed_seconds, bandwidth_at_pause, whitelisted_apps, whitelisted_tabs) "
    "VALUES (1, ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)";
constexpr char kSelect[] =
    "SELECT session_id, started_at, planned_duration_minutes, mode, intention, elapsed_seconds, bandwidth_at_pause, "
    "whitelisted_apps, whitelisted_tabs FROM recovery_data WHERE id = 1";
constexpr char kDelete[] = "DELETE FROM recovery_data WHERE id = 1";

// NULL (a row from before the columns existed, or written by hand) and text that is not
// an array of strings both read as an empty list.
std::vector<std::string> read_names(const std::optional<std::string>& text) {
    if (!text) return {};
    auto names = json::from_text<std::vector<std::string>>(*text);
    return names ? std::move(names).value() : std::vector<std::string>{};
}

RecoveryData map_recovery_row(sql::Row& row) {
    RecoveryData d;
    d.session_id = row.text(0);
    d.started_at = row.text(1);
    d.planned_duration_minutes = row.i32(2);
    const std::string mode = row.text(3);
    d.intention = row.opt_text(4);
    d.elapsed_seconds = row.i64(5);
    d.bandwidth_at_pause = row.opt_f64(6);
    const std::optional<std::string> apps = row.opt_text(7);
    const std::optional<std::string> tabs = row.opt_text(8);
    if (row.failed()) return d;
    d.whitelisted_apps = read_names(apps);
    d.whitelisted_tabs = read_names(tabs);
    d.mode = parse_stored_session_mode(mode);
    return d;
}

}  // namespace

Status replace_recovery_data(sql::Connection& db, const RecoveryData& d) {
    auto done = db.execute(kReplace, {d.session_id, d.started_at, d.planned_duration_minutes, enum_param(d.mode),
                                      d.intention, d.elapsed_seconds, d.bandwidth_at_pause,
                                      json::to_json(d.whitelisted_apps), json::to_json(d.whitelisted_tabs)});
    if (!done) return failed("Failed to save recovery data: ", done.error());
    return {};
}

Result<std::optional<RecoveryData>> find_recovery_data(sql::Connection& db) {
    auto found = db.query_optional(kSelect, {}, map_recovery_row);
    if (!found) return failed("Failed to get recovery data: ", found.error());
    return std::move(found).value();
}

Status delete_recovery_data(sql::Connection& db) {
    auto done = db.execute(kDelete);
    if (!done) return failed("Failed to clear recovery data: ", done.error());
    return {};
}

}  // namespace tarnwell::storage
