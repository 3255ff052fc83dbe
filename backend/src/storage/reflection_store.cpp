// The reflection store. Nothing refers to a reflection row, so a second save for the same
// session replaces the first whole; the foreign key to `sessions` refuses a reflection
// whose session was never saved.
#include "storage/reflection_store.h"

#include "core/clock.h"
#include "storage/store_support.h"

namespace tarnwell::storage {
namespace {

constexpr char kUpsert[] =
    "INSERT OR REPLACE INTO reflections (session_id, what_went_well, friction_notes, closing_energy, skipped) "
    "VALUES (?1, ?2, ?3, ?4, ?5)";
constexpr char kSelect[] =
    "SELECT session_id, what_went_well, friction_notes, closing_energy, skipped FROM reflections "
    "WHERE session_id = ?1";

ReflectionObject map_reflection_row(sql::Row& row) {
    ReflectionObject r;
    r.session_id = row.text(0);
    r.what_went_well = row.text(1);
    r.friction_notes = row.opt_text(2);
    r.closing_energy = row.i32(3);
    // Read as a 32-bit integer, any value but 0 being true (a stored 7 included).
    r.skipped = row.i32(4) != 0;
    r.created_at = clock::now_rfc3339();
    return r;
}

}  // namespace

Status upsert_reflection(sql::Connection& db, const ReflectionObject& r) {
    auto done = db.execute(kUpsert, {r.session_id, r.what_went_well, r.friction_notes, r.closing_energy, r.skipped});
    if (!done) return failed("Failed to save reflection: ", done.error());
    return {};
}

Result<std::optional<ReflectionObject>> find_reflection(sql::Connection& db, const std::string& session_id) {
    auto found = db.query_optional(kSelect, {session_id}, map_reflection_row);
    if (!found) return failed("Failed to get reflection: ", found.error());
    return std::move(found).value();
}

}  // namespace tarnwell::storage
