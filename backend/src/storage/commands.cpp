// Each store adds its own rows from the file of its bodies; this only calls them.
#include "storage/commands.h"

#include "storage/calibration_store.h"
#include "storage/parking_lot_store.h"
#include "storage/recovery_store.h"
#include "storage/reflection_store.h"
#include "storage/session_store.h"
#include "storage/user_store.h"

namespace tarnwell::storage {

void add_storage_commands(commands::CommandTable& table) {
    add_calibration_commands(table);
    add_session_commands(table);
    add_reflection_commands(table);
    add_recovery_commands(table);
    add_parking_lot_commands(table);
    add_user_commands(table);
}

}  // namespace tarnwell::storage
