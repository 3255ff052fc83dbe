// The post-session evaluation: a completed session's figures go into the lifetime
// counters and the streaks, then every catalogue badge not yet unlocked is tested, then
// the meta badge and the custom badges get their turn. There is no transaction around
// it: a failure midway returns its text and keeps every write made before it.
#pragma once

#include <cstdint>
#include <vector>

#include "badges/catalogue.h"
#include "badges/types.h"
#include "core/result.h"
#include "core/sqlite.h"

namespace tarnwell::badges {

// Unlocked badges, counted once each, at which badge_collector unlocks.
inline constexpr std::int32_t META_BADGE_THRESHOLD = 20;

// A session that is not completed reads and writes nothing and gives three empty lists.
// Errors: "Unknown mode: " and the mode as received (after the counters and the daily
// streak are written), "Failed to update streak: ", "Failed to save badge: " or the bare
// database message, and the date parser's message for a stored day that does not parse.
Result<BadgeEvaluationResult> run_badge_evaluation(sql::Connection& db, const SessionStatsForBadges& stats);

// The same with `entries` tested in place of the catalogue's (a test's own entries); the
// meta and custom badges are still looked up in the catalogue.
Result<BadgeEvaluationResult> run_badge_evaluation(sql::Connection& db, const SessionStatsForBadges& stats,
                                                   const std::vector<BadgeDefinition>& entries);

}  // namespace tarnwell::badges
