// The rows of every presets command, with the one body that is not a store call.
#include "presets/commands.h"

#include <optional>
#include <string>
#include <vector>

#include "commands/wrapper.h"
#include "core/log.h"
#include "database.h"
#include "presets/app_cache.h"
#include "presets/app_scan.h"
#include "presets/defaults.h"
#include "presets/persistence.h"

namespace tarnwell::presets {
namespace {

using commands::Arg;
using commands::command;
using OptionalText = std::optional<std::string>;
using Texts = std::vector<std::string>;

Status record_app_scan_complete(sql::Connection& db, std::int32_t app_count) {
    auto recorded = record_app_scan(db, app_count);
    if (recorded) log::line("[Presets] App scan complete, cached " + std::to_string(app_count) + " apps");
    return recorded;
}

Result<Texts> get_whitelisted_domains() { return default_whitelisted_domains(); }

}  // namespace

void add_presets_commands(commands::CommandTable& table) {
    const commands::Locked<DatabaseState> db{"state"};
    table.add("init_presets", command(init_presets, db));
    table.add("get_all_presets", command(load_all_presets, db));
    table.add("get_preset", command(load_preset, db, Arg<std::string>{"id"}));
    table.add("use_preset", command(use_preset, db, Arg<std::string>{"id"}));
    table.add("create_user_preset", command(create_user_preset, db, Arg<CreatePresetInput>{"input"}));
    table.add("update_user_preset", command(update_user_preset, db, Arg<UpdatePresetInput>{"input"}));
    table.add("delete_user_preset", command(delete_user_preset, db, Arg<std::string>{"id"}));
    table.add("save_as_last_session",
              command(save_as_last_session, db, Arg<std::string>{"mode"}, Arg<std::int32_t>{"durationMinutes"},
                      Arg<Texts>{"whitelistedApps"}, Arg<Texts>{"whitelistedDomains"},
                      Arg<bool>{"useDefaultBlocklist"}, Arg<bool>{"includeMentalPrep"}));
    table.add("get_user_preset_count", command(count_user_presets, db));

    table.add("get_quick_start_config", command(get_quick_start_config, db, Arg<std::string>{"mode"},
                                                Arg<std::int32_t>{"durationMinutes"}));
    table.add("get_whitelisted_domains", command(get_whitelisted_domains));
    table.add("get_blocked_domains", command(load_blocked_domains, db));

    table.add("cache_new_app", command(cache_app, db, Arg<std::string>{"appName"}, Arg<OptionalText>{"bundleId"},
                                       Arg<OptionalText>{"exePath"}));
    table.add("get_all_cached_apps", command(load_cached_apps, db));
    table.add("check_needs_app_scan", command(needs_full_app_scan, db));
    table.add("record_app_scan_complete", command(record_app_scan_complete, db, Arg<std::int32_t>{"appCount"}));
    table.add("set_app_user_classification", command(set_app_classification, db, Arg<std::string>{"appName"},
                                                     Arg<OptionalText>{"classification"}));

    table.add("get_system_apps", command(get_system_apps));
    table.add("get_system_browsers", command(get_system_browsers));
}

}  // namespace tarnwell::presets
