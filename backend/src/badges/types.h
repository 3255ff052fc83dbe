// The badge system's records as they cross the bridge: the finished session's figures
// the page sends for evaluation, and the unlocked badges, streaks, progress entries and
// evaluation result it gets back. Each record's JSON form is its field table below.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/json/declare.h"

namespace tarnwell::badges {

// What the page knows about a session when it ends. The mode is free text here: an
// unknown one is reported by the evaluation, not by the reader.
struct SessionStatsForBadges {
    std::string session_id;
    std::string mode;
    std::int32_t duration_minutes = 0;
    std::int32_t final_bandwidth = 0;
    std::int32_t distraction_count = 0;
    std::int32_t delay_gates_shown = 0;
    std::int32_t delay_gates_returned = 0;
    std::int32_t blocks_shown = 0;
    std::int32_t extensions_survived = 0;
    double total_penalties = 0;
    double total_bonuses = 0;
    bool completed = false;
    bool quit_early = false;
};

// One unlocked badge. An empty id asks the store for a fresh one when saving.
struct UserBadge {
    std::string id;
    std::string badge_id;
    std::uint64_t unlocked_at = 0;
    std::optional<std::string> session_id;
    std::optional<std::string> metadata;  // the unlocking session's figures as JSON text
};

struct Streak {
    std::string id;
    std::string streak_type;
    std::int32_t current_count = 0;
    std::int32_t longest_count = 0;
    // "%Y-%m-%d" for day streaks, "{iso year}-W{week}" for the weekly one.
    std::optional<std::string> last_activity_date;
    std::optional<std::uint64_t> started_at;
    std::uint64_t updated_at = 0;
};

struct BadgeProgress {
    std::string badge_id;
    std::int32_t current_value = 0;
    std::int32_t target_value = 0;
    std::uint64_t updated_at = 0;
};

struct BadgeEvaluationResult {
    std::vector<UserBadge> unlocked;
    std::vector<BadgeProgress> progress_updates;
    std::vector<Streak> streak_updates;
};

}  // namespace tarnwell::badges

template <>
struct tarnwell::json::Record<tarnwell::badges::SessionStatsForBadges> {
    using R = tarnwell::badges::SessionStatsForBadges;
    static constexpr std::string_view name = "SessionStatsForBadges";
    static constexpr auto fields = std::make_tuple(
        field("sessionId", &R::session_id), field("mode", &R::mode), field("durationMinutes", &R::duration_minutes),
        field("finalBandwidth", &R::final_bandwidth), field("distractionCount", &R::distraction_count),
        field("delayGatesShown", &R::delay_gates_shown), field("delayGatesReturned", &R::delay_gates_returned),
        field("blocksShown", &R::blocks_shown), field("extensionsSurvived", &R::extensions_survived),
        field("totalPenalties", &R::total_penalties), field("totalBonuses", &R::total_bonuses),
        field("completed", &R::completed), field("quitEarly", &R::quit_early));
};

template <>
struct tarnwell::json::Record<tarnwell::badges::UserBadge> {
    using R = tarnwell::badges::UserBadge;
    static constexpr std::string_view name = "UserBadge";
    static constexpr auto fields =
        std::make_tuple(field("id", &R::id), field("badgeId", &R::badge_id), field("unlockedAt", &R::unlocked_at),
                        field("sessionId", &R::session_id), field("metadata", &R::metadata));
};

template <>
struct tarnwell::json::Record<tarnwell::badges::Streak> {
    using R = tarnwell::badges::Streak;
    static constexpr std::string_view name = "Streak";
    static constexpr auto fields = std::make_tuple(
        field("id", &R::id), field("streakType", &R::streak_type), field("currentCount", &R::current_count),
        field("longestCount", &R::longest_count), field("lastActivityDate", &R::last_activity_date),
        field("startedAt", &R::started_at), field("updatedAt", &R::updated_at));
};

template <>
struct tarnwell::json::Record<tarnwell::badges::BadgeProgress> {
    using R = tarnwell::badges::BadgeProgress;
    static constexpr std::string_view name = "BadgeProgress";
    static constexpr auto fields =
        std::make_tuple(field("badgeId", &R::badge_id), field("currentValue", &R::current_value),
                        field("targetValue", &R::target_value), field("updatedAt", &R::updated_at));
};

template <>
struct tarnwell::json::Record<tarnwell::badges::BadgeEvaluationResult> {
    using R = tarnwell::badges::BadgeEvaluationResult;
    static constexpr std::string_view name = "BadgeEvaluationResult";
    static constexpr auto fields =
        std::make_tuple(field("unlocked", &R::unlocked), field("progressUpdates", &R::progress_updates),
                        field("streakUpdates", &R::streak_updates));
};
