// The telemetry store. It adds no prefix to any error of the database layer.
#include "telemetry/persistence.h"

#include "core/json/json.h"

namespace tarnwell::telemetry {
namespace {

template <typename Map>
Map read_map_leniently(const std::string& text) {
    auto parsed = json::from_text<Map>(text);
    return parsed ? std::move(parsed).value() : Map{};
}

TelemetryEventType read_event_type(const std::string& stored) {
    auto kind = parse_telemetry_event_type_json("\"" + stored + "\"");
    return kind ? *kind : TelemetryEventType::AppSwitch;
}

TelemetryEvent map_telemetry_event_row(sql::Row& row) {
    TelemetryEvent event;
    event.event_type = read_event_type(row.text(2));
    std::optional<std::string> app_name = row.opt_text(4);
    std::optional<std::string> bundle_id = row.opt_text(5);
    std::optional<std::string> window_title = row.opt_text(6);
    std::optional<std::string> browser = row.opt_text(7);
    std::optional<std::string> tab_url = row.opt_text(8);
    std::optional<std::string> tab_title = row.opt_text(9);
    std::optional<std::string> domain = row.opt_text(10);
    event.id = row.text(0);
    event.session_id = row.text(1);
    event.timestamp = row.i64(3);
    event.metadata = row.opt_text(11);
    if (app_name) {
        event.app_info = AppInfo{std::move(*app_name), std::move(bundle_id), std::move(window_title), event.timestamp};
    }
    if (browser) {
        event.browser_tab = BrowserTab{std::move(*browser), std::move(tab_url), std::move(tab_title), std::move(domain)};
    }
    return event;
}

}  // namespace

Result<std::optional<SessionTelemetryStats>> load_telemetry_stats(sql::Connection& db, const std::string& session_id) {
    return db.query_optional(
        "SELECT app_switches, non_whitelisted_switches, tab_switches, non_whitelisted_domains, "
        "time_in_whitelisted, time_in_non_whitelisted, app_usage, domain_visits "
        "FROM session_telemetry_stats WHERE session_id = ?1",
        {session_id}, [](sql::Row& row) {
            SessionTelemetryStats stats;
            const std::string app_usage = row.text(6);
            const std::string domain_visits = row.text(7);
            stats.app_usage = read_map_leniently<decltype(stats.app_usage)>(app_usage);
            stats.domain_visits = read_map_leniently<decltype(stats.domain_visits)>(domain_visits);
            stats.app_switches = row.i32(0);
            stats.non_whitelisted_switches = row.i32(1);
            stats.tab_switches = row.i32(2);
            stats.non_whitelisted_domains = row.i32(3);
            stats.time_in_whitelisted = row.i64(4);
            stats.time_in_non_whitelisted = row.i64(5);
            return stats;
        });
}

Result<std::vector<TelemetryEvent>> load_telemetry_events(sql::Connection& db, const std::string& session_id) {
    return db.query_all(
        "SELECT id, session_id, event_type, timestamp, app_name, bundle_id, window_title, "
        "browser, tab_url, tab_title, domain, metadata "
        "FROM telemetry_events WHERE session_id = ?1 ORDER BY timestamp ASC",
        {session_id}, map_telemetry_event_row);
}

Status store_telemetry_stats(sql::Connection& db, const std::string& session_id, const SessionTelemetryStats& stats) {
    const std::string app_usage = json::to_json(stats.app_usage);
    const std::string domain_visits = json::to_json(stats.domain_visits);
    auto written = db.execute(
        "INSERT OR REPLACE INTO session_telemetry_stats (session_id, app_switches, non_whitelisted_switches, "
        "tab_switches, non_whitelisted_domains, time_in_whitelisted, time_in_non_whitelisted, app_usage, "
        "domain_visits, updated_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, CURRENT_TIMESTAMP)",
        {session_id, stats.app_switches, stats.non_whitelisted_switches, stats.tab_switches,
         stats.non_whitelisted_domains, stats.time_in_whitelisted, stats.time_in_non_whitelisted, app_usage,
         domain_visits});
    if (!written) return fail(written.error());
    return {};
}

}  // namespace tarnwell::telemetry
