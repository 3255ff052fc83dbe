// Recovery data: the one snapshot of a running session kept in `recovery_data` (id 1) so
// that an interrupted session can be offered for resumption at the next start.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/json/json.h"
#include "core/result.h"
#include "core/sqlite.h"
#include "storage/types.h"

namespace tarnwell::storage {

struct RecoveryData {
    std::string session_id;
    std::string started_at;  // as the page gave it; never parsed
    std::int32_t planned_duration_minutes = 0;
    SessionMode mode = SessionMode::Flow;
    std::optional<std::string> intention;
    std::int64_t elapsed_seconds = 0;
    std::optional<double> bandwidth_at_pause;
    // Plain application names and domains, not the session's WhitelistedApp/Tab records.
    std::vector<std::string> whitelisted_apps;
    std::vector<std::string> whitelisted_tabs;
    friend bool operator==(const RecoveryData&, const RecoveryData&) = default;
};

// Store operations, called with the connection of a held lock.
Status replace_recovery_data(sql::Connection& db, const RecoveryData& data);
Result<std::optional<RecoveryData>> find_recovery_data(sql::Connection& db);
Status delete_recovery_data(sql::Connection& db);

// Command bodies.

}  // namespace tarnwell::storage

template <>
struct tarnwell::json::Record<tarnwell::storage::RecoveryData> {
    using R = tarnwell::storage::RecoveryData;
    static constexpr std::string_view name = "RecoveryData";
    // The two lists came later than the rest; a snapshot without them still reads.
    static constexpr auto fields = std::make_tuple(
        field("sessionId", &R::session_id), field("startedAt", &R::started_at),
        field("plannedDurationMinutes", &R::planned_duration_minutes), field("mode", &R::mode),
        field("intention", &R::intention), field("elapsedSeconds", &R::elapsed_seconds),
        field("bandwidthAtPause", &R::bandwidth_at_pause), field_default("whitelistedApps", &R::whitelisted_apps),
        field_default("whitelistedTabs", &R::whitelisted_tabs));
};
