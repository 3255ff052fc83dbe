// The preset store: the four tables of this folder (presets, the application catalogue,
// blocked domains, scan metadata) and their seeding, and the rows of `presets`.
// Built-in presets are read and used but never edited or deleted; user presets are
// limited to MAX_USER_PRESETS; the last-session preset is one row, replaced whole.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/result.h"
#include "core/sqlite.h"
#include "presets/types.h"

namespace tarnwell::presets {

inline constexpr std::int32_t MAX_USER_PRESETS = 5;
inline constexpr char LAST_SESSION_PRESET_ID[] = "last_session";

// The four tables and their indexes, each only if missing; fails with the database's
// message alone.
Status create_preset_tables(sql::Connection& db);
// Inserts the built-in presets whose id is not stored; never touches an existing row.
Status seed_default_presets(sql::Connection& db);
// Inserts the default blocked domains not stored yet.
Status seed_default_blocked_domains(sql::Connection& db);

// Store operations, called with the connection of a held lock.
Result<Preset> map_preset_row(sql::Row& row);
// "Preset not found: " + the database's message on every failure.
Result<Preset> load_preset(sql::Connection& db, const std::string& id);
Result<std::int32_t> count_user_presets(sql::Connection& db);
Result<AllPresets> load_all_presets(sql::Connection& db);

// The preset operations of the commands, each on the connection of a held lock.
Status init_presets(sql::Connection& db);
Result<Preset> use_preset(sql::Connection& db, const std::string& id);
Result<Preset> create_user_preset(sql::Connection& db, const CreatePresetInput& input);
Result<Preset> update_user_preset(sql::Connection& db, const UpdatePresetInput& input);
Status delete_user_preset(sql::Connection& db, const std::string& id);
Status save_as_last_session(sql::Connection& db, const std::string& mode, std::int32_t duration_minutes,
                            const std::vector<std::string>& whitelisted_apps,
                            const std::vector<std::string>& whitelisted_domains, bool use_default_blocklist,
                            bool include_mental_prep);

}  // namespace tarnwell::presets
