// The parking-lot store. Reads are lenient about stored enum and tag texts (a damaged
// row still shows), while the two lists filter on the exact stored texts. An update is a
// read, a merge and a write under one lock, so nothing changes the row in between.
#include "storage/parking_lot_store.h"

#include "core/clock.h"
#include "storage/store_support.h"

namespace tarnwell::storage {
namespace {

#define TARNWELL_ITEM_COLUMNS \
    "id, text, timestamp, status, item_status, category, tags, action, session_id, resolved_at"

constexpr char kInsert[] = "INSERT INTO parking_lot_items (" TARNWELL_ITEM_COLUMNS
                           ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)";
constexpr char kSelectById[] = "SELECT " TARNWELL_ITEM_COLUMNS " FROM parking_lot_items WHERE id = ?1";
constexpr char kSelectOpen[] =
    "SELECT " TARNWELL_ITEM_COLUMNS " FROM parking_lot_items WHERE status = 'OPEN' ORDER BY timestamp DESC";
constexpr char kSelectNextSession[] = "SELECT " TARNWELL_ITEM_COLUMNS
                                      " FROM parking_lot_items WHERE status = 'OPEN' AND action = 'next-session' "
                                      "ORDER BY timestamp DESC";
constexpr char kUpdate[] =
    "UPDATE parking_lot_items SET text = ?2, timestamp = ?3, status = ?4, item_status = ?5, category = ?6, "
    "tags = ?7, action = ?8, session_id = ?9, resolved_at = ?10 WHERE id = ?1";
constexpr char kDelete[] = "DELETE FROM parking_lot_items WHERE id = ?1";

#undef TARNWELL_ITEM_COLUMNS

ParkingLotItem map_parking_lot_item_row(sql::Row& row) {
    ParkingLotItem item;
    item.id = row.text(0);
    item.text = row.text(1);
    item.timestamp = row.i64(2);
    const std::string status = row.text(3);
    const std::optional<std::string> item_status = row.opt_text(4);
    const std::optional<std::string> category = row.opt_text(5);
    const std::string tags = row.text(6);  // NULL fails, unlike a text that does not parse
    const std::optional<std::string> action = row.opt_text(7);
    item.session_id = row.opt_text(8);
    item.resolved_at = row.opt_text(9);
    if (row.failed()) return item;

    item.status = parse_stored_parking_lot_status(status);
    if (item_status) item.item_status = parse_stored_item_status(*item_status);
    if (category) item.category = parse_stored_item_category(*category);
    auto parsed_tags = json::from_text<std::vector<std::string>>(tags);
    if (parsed_tags) item.tags = std::move(parsed_tags).value();
    if (action) item.action = parse_stored_item_action(*action);
    return item;
}

sql::Params row_params(const ParkingLotItem& item) {
    return {item.id,
            item.text,
            item.timestamp,
            enum_param(item.status),
            enum_param(item.item_status),
            enum_param(item.category),
            json::to_json(item.tags),
            enum_param(item.action),
            item.session_id,
            item.resolved_at};
}

// Preparing, starting the query and reading a row each have their own failure text;
// only the second differs between the two lists.
Result<std::vector<ParkingLotItem>> list_items(sql::Connection& db, const char* select, const char* query_failure) {
    auto stmt = db.prepare(select);
    if (!stmt) return failed("Failed to prepare statement: ", stmt.error());
    if (auto bound = stmt->bind({}); !bound) return failed(query_failure, bound.error());
    std::vector<ParkingLotItem> items;
    for (;;) {
        auto has_row = stmt->step();
        if (!has_row) return failed("Failed to read parking lot item: ", has_row.error());
        if (!*has_row) return items;
        sql::Row row = stmt->row();
        ParkingLotItem item = map_parking_lot_item_row(row);
        if (row.failed()) return failed("Failed to read parking lot item: ", row.error());
        items.push_back(std::move(item));
    }
}

}  // namespace

ParkingLotStatus parse_stored_parking_lot_status(std::string_view text) {
    if (text == "COMPLETED") return ParkingLotStatus::Completed;
    if (text == "DELETED") return ParkingLotStatus::Deleted;
    return ParkingLotStatus::Open;
}

ItemStatus parse_stored_item_status(std::string_view text) {
    if (text == "in-progress") return ItemStatus::InProgress;
    if (text == "done") return ItemStatus::Done;
    return ItemStatus::New;
}

ItemCategory parse_stored_item_category(std::string_view text) {
    if (text == "idea") return ItemCategory::Idea;
    if (text == "reminder") return ItemCategory::Reminder;
    if (text == "distraction") return ItemCategory::Distraction;
    return ItemCategory::Task;
}

ItemAction parse_stored_item_action(std::string_view text) {
    if (text == "keep") return ItemAction::Keep;
    if (text == "delete") return ItemAction::Delete;
    return ItemAction::NextSession;
}

ParkingLotItem new_parking_lot_item(std::string id, std::string text) {
    ParkingLotItem item;
    item.id = std::move(id);
    item.text = std::move(text);
    item.timestamp = clock::now_utc_ms();
    item.status = ParkingLotStatus::Open;
    item.item_status = ItemStatus::New;
    return item;
}

ParkingLotItem merge_parking_lot_update(ParkingLotItem item, const ParkingLotItemUpdate& u) {
    if (u.text) item.text = *u.text;
    if (u.status) item.status = *u.status;
    if (u.item_status) item.item_status = u.item_status;
    if (u.category) item.category = u.category;
    if (u.tags) item.tags = *u.tags;
    if (u.action) item.action = u.action;
    if (u.session_id) item.session_id = u.session_id;
    if (u.resolved_at) item.resolved_at = u.resolved_at;
    return item;
}

Status insert_parking_lot_item(sql::Connection& db, const ParkingLotItem& item) {
    auto done = db.execute(kInsert, row_params(item));
    if (!done) return failed("Failed to add parking lot item: ", done.error());
    return {};
}

Result<std::optional<ParkingLotItem>> find_parking_lot_item(sql::Connection& db, const std::string& id) {
    auto found = db.query_optional(kSelectById, {id}, map_parking_lot_item_row);
    if (!found) return failed("Failed to get parking lot item: ", found.error());
    return std::move(found).value();
}

Result<std::vector<ParkingLotItem>> list_open_parking_lot_items(sql::Connection& db) {
    return list_items(db, kSelectOpen, "Failed to query parking lot items: ");
}

Result<std::vector<ParkingLotItem>> list_next_session_items(sql::Connection& db) {
    return list_items(db, kSelectNextSession, "Failed to query next session items: ");
}

Status update_parking_lot_item_row(sql::Connection& db, const ParkingLotItem& item) {
    auto changed = db.execute(kUpdate, row_params(item));
    if (!changed) return failed("Failed to update parking lot item: ", changed.error());
    if (*changed == 0) return fail("Parking lot item not found: " + item.id);
    return {};
}

Status delete_parking_lot_item_by_id(sql::Connection& db, const std::string& id) {
    auto done = db.execute(kDelete, {id});
    if (!done) return failed("Failed to delete parking lot item: ", done.error());
    return {};
}

}  // namespace tarnwell::storage
