// The rows of every storage command. Each store takes the connection the Locked
// parameter hands over, so most rows name the store function itself; the few bodies
// here add what is not SQL (a new id, the workday date, the merge of an update).
#include "storage/commands.h"

#include "commands/wrapper.h"
#include "core/uuid.h"
#include "database.h"
#include "storage/calibration_store.h"
#include "storage/parking_lot_store.h"
#include "storage/recovery_store.h"
#include "storage/reflection_store.h"
#include "storage/session_store.h"
#include "storage/user_store.h"

namespace tarnwell::storage {
namespace {

using commands::Arg;
using commands::command;
using OptionalText = std::optional<std::string>;

const commands::Locked<DatabaseState> kDb{"state"};

Status clear_calibration(sql::Connection& db) { return delete_calibration_by_date(db, get_workday_date()); }

Result<ParkingLotItem> add_parking_lot_item(sql::Connection& db, const std::string& text) {
    ParkingLotItem item = new_parking_lot_item(new_uuid_v4(), text);
    if (auto inserted = insert_parking_lot_item(db, item); !inserted) return fail(inserted.error());
    return item;
}

Status update_parking_lot_item(sql::Connection& db, const std::string& id, const ParkingLotItemUpdate& updates) {
    auto found = find_parking_lot_item(db, id);
    if (!found) return fail(found.error());
    if (!found->has_value()) return fail("Parking lot item not found: " + id);
    return update_parking_lot_item_row(db, merge_parking_lot_update(std::move(**found), updates));
}

}  // namespace

void add_storage_commands(commands::CommandTable& table) {
    table.add("save_calibration", command(upsert_calibration, kDb, Arg<CalibrationData>{"data"}));
    table.add("load_calibration", command(find_calibration_by_date, kDb));
    table.add("clear_calibration", command(clear_calibration, kDb));
    table.add("get_workday_date", command([]() -> Result<std::string> { return get_workday_date(); }));

    table.add("save_session", command(upsert_session, kDb, Arg<SessionRecord>{"session"}));
    table.add("get_session", command(find_session, kDb, Arg<std::string>{"sessionId"}));
    table.add("get_all_sessions",
              command(list_sessions, kDb, Arg<OptionalText>{"startDate"}, Arg<OptionalText>{"endDate"}));
    table.add("reset_all_data", command(delete_all_user_data, kDb));

    table.add("save_reflection", command(upsert_reflection, kDb, Arg<ReflectionObject>{"reflection"}));
    table.add("get_reflection", command(find_reflection, kDb, Arg<std::string>{"sessionId"}));

    table.add("save_recovery_data", command(replace_recovery_data, kDb, Arg<RecoveryData>{"data"}));
    table.add("get_recovery_data", command(find_recovery_data, kDb));
    table.add("clear_recovery_data", command(delete_recovery_data, kDb));

    table.add("add_parking_lot_item", command(add_parking_lot_item, kDb, Arg<std::string>{"text"}));
    table.add("update_parking_lot_item", command(update_parking_lot_item, kDb, Arg<std::string>{"id"},
                                                 Arg<ParkingLotItemUpdate>{"updates"}));
    table.add("get_active_parking_lot_items", command(list_open_parking_lot_items, kDb));
    table.add("get_next_session_items", command(list_next_session_items, kDb));
    table.add("delete_parking_lot_item", command(delete_parking_lot_item_by_id, kDb, Arg<std::string>{"id"}));

    table.add("save_user", command(store_user_data, kDb, Arg<OptionalText>{"email"}, Arg<OptionalText>{"firstName"},
                                   Arg<OptionalText>{"operatorName"}, Arg<OptionalText>{"defaultMode"}));
    table.add("get_user", command(find_user_data, kDb));
}

}  // namespace tarnwell::storage
