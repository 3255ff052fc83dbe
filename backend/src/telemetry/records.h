// The telemetry records the monitor sends to the page and the store keeps: one
// event with the application (and browser tab) it concerns, the nine kinds of
// event, and the per-session totals the page counts. Their JSON forms are
// declared here once; the event names belong to events.h.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "core/json/json.h"
#include "core/result.h"

namespace tarnwell::telemetry {

enum class TelemetryEventType {
    AppSwitch,
    NonWhitelistedApp,
    TabSwitch,
    NonWhitelistedDomain,
    ReturnToWhitelisted,
    SessionStart,
    SessionEnd,
    InterventionTriggered,
    InterventionDismissed,
};

// The foreground application as a probe saw it.
struct AppInfo {
    std::string app_name;
    std::optional<std::string> bundle_id;  // the executable's full path
    std::optional<std::string> window_title;
    std::int64_t active_since = 0;  // Unix ms at the end of the probe
};

struct BrowserTab {
    std::string browser;
    std::optional<std::string> url;
    std::optional<std::string> title;
    std::optional<std::string> domain;
};

struct TelemetryEvent {
    std::string id;
    std::string session_id;
    TelemetryEventType event_type = TelemetryEventType::AppSwitch;
    std::int64_t timestamp = 0;
    std::optional<AppInfo> app_info;
    std::optional<BrowserTab> browser_tab;
    std::optional<std::string> metadata;
};

// Totals the page counts during a session and hands over to be kept. The maps
// are sorted here; the page must not rely on any member order.
struct SessionTelemetryStats {
    std::int32_t app_switches = 0;
    std::int32_t non_whitelisted_switches = 0;
    std::int32_t tab_switches = 0;
    std::int32_t non_whitelisted_domains = 0;
    std::int64_t time_in_whitelisted = 0;
    std::int64_t time_in_non_whitelisted = 0;
    std::map<std::string, std::int64_t> app_usage;
    std::map<std::string, std::int32_t> domain_visits;

    bool operator==(const SessionTelemetryStats&) const = default;
};

// A stored kind text read back: the text is taken as the body of a JSON string,
// so only the nine exact strings match; the caller decides the fallback.
Result<TelemetryEventType> parse_telemetry_event_type_json(std::string_view json_text);

}  // namespace tarnwell::telemetry

template <>
struct tarnwell::json::Enum<tarnwell::telemetry::TelemetryEventType> {
    using E = tarnwell::telemetry::TelemetryEventType;
    static constexpr std::array<std::pair<E, std::string_view>, 9> values{{
        {E::AppSwitch, "app_switch"},
        {E::NonWhitelistedApp, "non_whitelisted_app"},
        {E::TabSwitch, "tab_switch"},
        {E::NonWhitelistedDomain, "non_whitelisted_domain"},
        {E::ReturnToWhitelisted, "return_to_whitelisted"},
        {E::SessionStart, "session_start"},
        {E::SessionEnd, "session_end"},
        {E::InterventionTriggered, "intervention_triggered"},
        {E::InterventionDismissed, "intervention_dismissed"},
    }};
};

template <>
struct tarnwell::json::Record<tarnwell::telemetry::AppInfo> {
    using R = tarnwell::telemetry::AppInfo;
    static constexpr std::string_view name = "AppInfo";
    static constexpr auto fields =
        std::make_tuple(field("appName", &R::app_name), field("bundleId", &R::bundle_id),
                        field("windowTitle", &R::window_title), field("activeSince", &R::active_since));
};

template <>
struct tarnwell::json::Record<tarnwell::telemetry::BrowserTab> {
    using R = tarnwell::telemetry::BrowserTab;
    static constexpr std::string_view name = "BrowserTab";
    static constexpr auto fields = std::make_tuple(field("browser", &R::browser), field("url", &R::url),
                                                   field("title", &R::title), field("domain", &R::domain));
};

template <>
struct tarnwell::json::Record<tarnwell::telemetry::TelemetryEvent> {
    using R = tarnwell::telemetry::TelemetryEvent;
    static constexpr std::string_view name = "TelemetryEvent";
    static constexpr auto fields =
        std::make_tuple(field("id", &R::id), field("sessionId", &R::session_id), field("eventType", &R::event_type),
                        field("timestamp", &R::timestamp), field("appInfo", &R::app_info),
                        field("browserTab", &R::browser_tab), field("metadata", &R::metadata));
};

template <>
struct tarnwell::json::Record<tarnwell::telemetry::SessionTelemetryStats> {
    using R = tarnwell::telemetry::SessionTelemetryStats;
    static constexpr std::string_view name = "SessionTelemetryStats";
    static constexpr auto fields = std::make_tuple(
        field("appSwitches", &R::app_switches), field("nonWhitelistedSwitches", &R::non_whitelisted_switches),
        field("tabSwitches", &R::tab_switches), field("nonWhitelistedDomains", &R::non_whitelisted_domains),
        field("timeInWhitelisted", &R::time_in_whitelisted), field("timeInNonWhitelisted", &R::time_in_non_whitelisted),
        field("appUsage", &R::app_usage), field("domainVisits", &R::domain_visits));
};
