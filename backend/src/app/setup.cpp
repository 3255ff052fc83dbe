// The set-up hook. It starts nothing (no thread, timer or task) and creates no
// preset or catalogue table: the front end asks for those itself.
#include "app/setup.h"

#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

#include "badges/persistence.h"
#include "core/app_data_dir.h"
#include "core/log.h"
#include "core/text.h"
#include "telemetry/monitor_slot.h"

namespace tarnwell::app {

Status setup_app(shell::AppHandle& app) { return setup_app(app, [] { return app_data_dir(); }); }

Status setup_app(shell::AppHandle& app, const DataDirResolver& resolve_data_dir) {
    Result<sql::Connection> connection = init_database(resolve_data_dir);
    if (!connection) {
        log::error_line("Failed to initialize database: " + text::debug_quoted(connection.error()));
        std::fflush(nullptr);
        // Nothing is pending (every statement commits on its own): leave at once.
        _exit(101);
    }
    auto database = std::make_shared<DatabaseState>(std::move(*connection));

    if (auto guard = database->lock(); guard) {
        if (Status created = badges::create_badge_tables(*guard); !created) {
            log::error_line("Warning: Failed to initialize badge tables: " + created.error());
        }
    }

    app.state().manage(database);
    app.state().manage(std::make_shared<telemetry::MonitorSlot>());
    log::line("Tarnwell initialized successfully");
    return {};
}

}  // namespace tarnwell::app
