// The session record and everything inside it, as the page and the back end exchange
// them and as the sessions table keeps them: SessionRecord, its five list item types and
// the enums SessionMode, VictoryLevel, EndReason and TimelineState, each declared once
// for the JSON layer. Later subsystems (presets, badges, telemetry) include this header
// for SessionMode and the session's shape.
//
// The lenient readings of stored enum texts live here too: a row written by another
// version or by hand must still read, so an unknown text falls back to a fixed value.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "core/json/json.h"

namespace tarnwell::storage {

enum class SessionMode { Zen, Flow, Legend };
enum class VictoryLevel { Minimum, Good, Legend, Missed };
enum class EndReason { MissionComplete, StoppingEarly, PulledAway };
enum class TimelineState { Flow, Working, Distracted, Reset };

// Start and end are whole minutes from the session's start; nothing orders them.
struct TimelineBlock {
    std::int32_t start = 0;
    std::int32_t end = 0;
    TimelineState state = TimelineState::Flow;
    friend bool operator==(const TimelineBlock&, const TimelineBlock&) = default;
};

// Milliseconds from the session's start and a free-text kind.
struct DistractionEvent {
    std::int64_t timestamp = 0;
    std::string type;
    friend bool operator==(const DistractionEvent&, const DistractionEvent&) = default;
};

struct InterventionEvent {
    std::int64_t timestamp = 0;
    std::string type;
    friend bool operator==(const InterventionEvent&, const InterventionEvent&) = default;
};

struct WhitelistedApp {
    std::string app_name;
    std::optional<std::string> purpose;
    friend bool operator==(const WhitelistedApp&, const WhitelistedApp&) = default;
};

struct WhitelistedTab {
    std::string url;
    std::string title;
    std::optional<std::string> purpose;
    friend bool operator==(const WhitelistedTab&, const WhitelistedTab&) = default;
};

// One focus session. The back end stores and returns it as given: times are not
// parsed, counters need not match the lists, the lists are never looked into.
struct SessionRecord {
    std::string session_id;
    std::string started_at;
    std::optional<std::string> ended_at;
    std::int32_t planned_duration_minutes = 0;
    std::optional<std::int32_t> actual_duration_minutes;
    SessionMode mode = SessionMode::Flow;
    std::optional<std::string> intention;
    std::optional<VictoryLevel> victory_level;
    std::optional<double> flow_efficiency;
    std::int32_t longest_streak_minutes = 0;
    std::int32_t distraction_attempts = 0;
    std::int32_t interventions_used = 0;
    std::optional<EndReason> end_reason;
    std::optional<std::string> end_sub_reason;
    std::vector<TimelineBlock> timeline_blocks;
    std::vector<DistractionEvent> distraction_events;
    std::vector<InterventionEvent> intervention_events;
    std::vector<WhitelistedApp> whitelisted_apps;
    std::vector<WhitelistedTab> whitelisted_tabs;
    friend bool operator==(const SessionRecord&, const SessionRecord&) = default;
};

// Stored texts: exact, case-sensitive matches; anything else gives the fallback
// (Flow, Missed, stopping_early). Never fail.
SessionMode parse_stored_session_mode(std::string_view text);
VictoryLevel parse_stored_victory_level(std::string_view text);
EndReason parse_stored_end_reason(std::string_view text);

}  // namespace tarnwell::storage

template <>
struct tarnwell::json::Enum<tarnwell::storage::SessionMode> {
    using E = tarnwell::storage::SessionMode;
    static constexpr std::array<std::pair<E, std::string_view>, 3> values{
        {{E::Zen, "Zen"}, {E::Flow, "Flow"}, {E::Legend, "Legend"}}};
};

template <>
struct tarnwell::json::Enum<tarnwell::storage::VictoryLevel> {
    using E = tarnwell::storage::VictoryLevel;
    static constexpr std::array<std::pair<E, std::string_view>, 4> values{
        {{E::Minimum, "Minimum"}, {E::Good, "Good"}, {E::Legend, "Legend"}, {E::Missed, "Missed"}}};
};

template <>
struct tarnwell::json::Enum<tarnwell::storage::EndReason> {
    using E = tarnwell::storage::EndReason;
    static constexpr std::array<std::pair<E, std::string_view>, 3> values{
        {{E::MissionComplete, "mission_complete"}, {E::StoppingEarly, "stopping_early"}, {E::PulledAway, "pulled_away"}}};
};

template <>
struct tarnwell::json::Enum<tarnwell::storage::TimelineState> {
    using E = tarnwell::storage::TimelineState;
    static constexpr std::array<std::pair<E, std::string_view>, 4> values{
        {{E::Flow, "flow"}, {E::Working, "working"}, {E::Distracted, "distracted"}, {E::Reset, "reset"}}};
};

template <>
struct tarnwell::json::Record<tarnwell::storage::TimelineBlock> {
    using R = tarnwell::storage::TimelineBlock;
    static constexpr std::string_view name = "TimelineBlock";
    static constexpr auto fields =
        std::make_tuple(field("start", &R::start), field("end", &R::end), field("state", &R::state));
};

template <>
struct tarnwell::json::Record<tarnwell::storage::DistractionEvent> {
    using R = tarnwell::storage::DistractionEvent;
    static constexpr std::string_view name = "DistractionEvent";
    static constexpr auto fields = std::make_tuple(field("timestamp", &R::timestamp), field("type", &R::type));
};

template <>
struct tarnwell::json::Record<tarnwell::storage::InterventionEvent> {
    using R = tarnwell::storage::InterventionEvent;
    static constexpr std::string_view name = "InterventionEvent";
    static constexpr auto fields = std::make_tuple(field("timestamp", &R::timestamp), field("type", &R::type));
};

template <>
struct tarnwell::json::Record<tarnwell::storage::WhitelistedApp> {
    using R = tarnwell::storage::WhitelistedApp;
    static constexpr std::string_view name = "WhitelistedApp";
    static constexpr auto fields = std::make_tuple(field("appName", &R::app_name), field("purpose", &R::purpose));
};

template <>
struct tarnwell::json::Record<tarnwell::storage::WhitelistedTab> {
    using R = tarnwell::storage::WhitelistedTab;
    static constexpr std::string_view name = "WhitelistedTab";
    static constexpr auto fields =
        std::make_tuple(field("url", &R::url), field("title", &R::title), field("purpose", &R::purpose));
};

template <>
struct tarnwell::json::Record<tarnwell::storage::SessionRecord> {
    using R = tarnwell::storage::SessionRecord;
    static constexpr std::string_view name = "SessionRecord";
    static constexpr auto fields = std::make_tuple(
        field("sessionId", &R::session_id), field("startedAt", &R::started_at), field("endedAt", &R::ended_at),
        field("plannedDurationMinutes", &R::planned_duration_minutes),
        field("actualDurationMinutes", &R::actual_duration_minutes), field("mode", &R::mode),
        field("intention", &R::intention), field("victoryLevel", &R::victory_level),
        field("flowEfficiency", &R::flow_efficiency), field("longestStreakMinutes", &R::longest_streak_minutes),
        field("distractionAttempts", &R::distraction_attempts), field("interventionsUsed", &R::interventions_used),
        field("endReason", &R::end_reason), field("endSubReason", &R::end_sub_reason),
        field("timelineBlocks", &R::timeline_blocks), field("distractionEvents", &R::distraction_events),
        field("interventionEvents", &R::intervention_events), field("whitelistedApps", &R::whitelisted_apps),
        field("whitelistedTabs", &R::whitelisted_tabs));
};

namespace tarnwell::storage {

// The fixed string of an enum value, as JSON and the tables write it.
template <json::DeclaredEnum E>
constexpr std::string_view enum_text(E value) {
    for (const auto& [v, name] : json::Enum<E>::values) {
        if (v == value) return name;
    }
    return {};
}

}  // namespace tarnwell::storage
