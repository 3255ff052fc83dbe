// The evaluation's steps in their fixed order: counters, daily streak, mode streak,
// weekly streak, the catalogue in catalogue order, the meta badge, the custom badges.
// The clock is read once, so every key, streak day, unlock time and the custom badges'
// hour agree even when the evaluation runs across midnight.
#include "badges/evaluation.h"

#include <optional>
#include <string>

#include "badges/catalogue.h"
#include "badges/persistence.h"
#include "badges/streaks.h"
#include "core/clock.h"
#include "core/json/json.h"
#include "core/log.h"
#include "core/text.h"

namespace tarnwell::badges {
namespace {

struct Evaluation {
    sql::Connection& db;
    const SessionStatsForBadges& stats;
    StreakMoment moment;
    int local_hour = 12;
    std::string mode_lower;
    std::string metadata;  // the figures as compact JSON, stored with catalogue unlocks
    Streak daily;
    BadgeEvaluationResult result;

    // What testing one requirement found.
    struct Outcome {
        bool holds = false;
        std::optional<BadgeProgress> progress;
    };

    std::string day_counter_key() const { return "sessions_" + calendar::format_date_compact(moment.local_date); }

    Status update_counters();
    Status update_streaks();
    Result<Outcome> test(const BadgeDefinition& badge);
    Result<Outcome> counting(const BadgeDefinition& badge, const std::string& counter);
    Status check_catalogue(const std::vector<BadgeDefinition>& entries);
    Status check_meta_badges();
    Status check_custom_badges();
    Status unlock_custom_badge(std::string_view badge_id);
    Status store(UserBadge badge);
};

Status Evaluation::update_counters() {
    auto add = [&](std::string_view key, std::int32_t delta) -> Status {
        auto r = increment_lifetime_stat(db, key, delta);
        if (!r) return fail(r.error());
        return {};
    };
    if (Status s = add("total_sessions", 1); !s) return s;
    if (Status s = add(mode_lower + "_sessions", 1); !s) return s;
    if (Status s = add("total_focus_minutes", stats.duration_minutes); !s) return s;
    if (Status s = add(day_counter_key(), 1); !s) return s;
    if (Status s = raise_lifetime_stat(db, "best_bandwidth", stats.final_bandwidth); !s) return s;
    if (Status s = add("total_distractions", stats.distraction_count); !s) return s;
    if (stats.extensions_survived > 0) {
        if (Status s = add("total_extensions_survived", stats.extensions_survived); !s) return s;
    }
    if (stats.distraction_count == 0) {
        if (Status s = add("perfect_sessions", 1); !s) return s;
    }
    if (stats.delay_gates_shown > 0 && stats.delay_gates_returned == stats.delay_gates_shown) {
        if (Status s = add("perfect_return_sessions", 1); !s) return s;
    }
    if (stats.quit_early) {
        if (Status s = add("quit_early_count", 1); !s) return s;
    }
    return {};
}

Status Evaluation::update_streaks() {
    auto day = update_day_streak(db, "daily", moment);
    if (!day) return fail(day.error());
    daily = *day;
    result.streak_updates.push_back(std::move(day).value());

    const char* mode_streak = mode_lower == "zen"      ? "zen_daily"
                              : mode_lower == "flow"   ? "flow_daily"
                              : mode_lower == "legend" ? "legend_daily"
                                                       : nullptr;
    if (mode_streak == nullptr) return fail("Unknown mode: " + stats.mode);
    auto mode = update_day_streak(db, mode_streak, moment);
    if (!mode) return fail(mode.error());
    result.streak_updates.push_back(std::move(mode).value());

    auto week = update_week_streak(db, moment);
    if (!week) return fail(week.error());
    result.streak_updates.push_back(std::move(week).value());
    return {};
}

// The counting kinds read their counter and report progress against the badge's row.
Result<Evaluation::Outcome> Evaluation::counting(const BadgeDefinition& badge, const std::string& counter) {
    auto value = get_lifetime_stat(db, counter);
    if (!value) return fail(value.error());
    auto row = get_or_create_badge_progress(db, badge.id, badge.requirement.n);
    if (!row) return fail(row.error());
    return Outcome{*value >= badge.requirement.n, BadgeProgress{badge.id, *value, row->target_value, row->updated_at}};
}

Result<Evaluation::Outcome> Evaluation::test(const BadgeDefinition& badge) {
    const BadgeRequirement& req = badge.requirement;
    const std::int32_t n = req.n;
    auto counter_at_least = [&](const std::string& key) -> Result<Outcome> {
        auto value = get_lifetime_stat(db, key);
        if (!value) return fail(value.error());
        return Outcome{*value >= n, std::nullopt};
    };
    auto plain = [](bool holds) -> Result<Outcome> { return Outcome{holds, std::nullopt}; };

    switch (req.kind) {
        case RequirementKind::TotalSessions: return counting(badge, "total_sessions");
        case RequirementKind::ModeSessions: return counting(badge, text::to_lower(req.text) + "_sessions");
        case RequirementKind::TotalFocusMinutes: return counting(badge, "total_focus_minutes");
        case RequirementKind::StreakDays: return plain(daily.current_count >= n);
        case RequirementKind::WeeklyStreak: {
            auto weekly = get_or_create_streak(db, "weekly");
            if (!weekly) return fail(weekly.error());
            return plain(weekly->current_count >= n);
        }
        case RequirementKind::BandwidthAtLeast: return plain(stats.final_bandwidth >= n);
        case RequirementKind::BandwidthAtMost: return plain(stats.final_bandwidth <= n);
        case RequirementKind::BandwidthExactly: return plain(stats.final_bandwidth == n);
        case RequirementKind::ZeroDistractions: return plain(stats.distraction_count == 0);
        case RequirementKind::DistractionsAtLeast: return plain(stats.distraction_count >= n);
        case RequirementKind::AllGatesReturned:
            return plain(stats.delay_gates_shown > 0 && stats.delay_gates_returned == stats.delay_gates_shown);
        case RequirementKind::NoGatesReturned:
            return plain(stats.delay_gates_shown > 0 && stats.delay_gates_returned == 0);
        case RequirementKind::SessionsInDay: return counter_at_least(day_counter_key());
        case RequirementKind::SessionMinutesAtLeast: return plain(stats.duration_minutes >= n);
        case RequirementKind::ExtensionsSurvived: return plain(stats.extensions_survived >= n);
        case RequirementKind::TotalShares: return counter_at_least("total_shares");
        case RequirementKind::BadgesUnlocked: {
            auto count = count_user_badges(db);
            if (!count) return fail(count.error());
            return plain(*count >= n);
        }
        case RequirementKind::Custom: return plain(false);
    }
    return plain(false);
}

Status Evaluation::store(UserBadge badge) {
    if (Status s = save_user_badge(db, badge); !s) return s;
    result.unlocked.push_back(std::move(badge));
    return {};
}

Status Evaluation::check_catalogue(const std::vector<BadgeDefinition>& entries) {
    for (const BadgeDefinition& badge : entries) {
        auto unlocked = is_badge_unlocked(db, badge.id);
        if (!unlocked) return fail(unlocked.error());
        if (*unlocked) continue;

        auto outcome = test(badge);
        if (!outcome) return fail(outcome.error());
        if (outcome->holds) {
            if (Status s = store(UserBadge{"", badge.id, moment.unix_ms, stats.session_id, metadata}); !s) return s;
            log::line("[Badges] Unlocked: " + std::string(badge.icon) + " - " + std::string(badge.name));
        }
        if (outcome->progress) result.progress_updates.push_back(std::move(*outcome->progress));
    }
    return {};
}

Status Evaluation::check_meta_badges() {
    auto all = load_user_badges(db);
    if (!all) return fail(all.error());
    if (all->size() < static_cast<std::size_t>(META_BADGE_THRESHOLD)) return {};
    auto unlocked = is_badge_unlocked(db, "badge_collector");
    if (!unlocked) return fail(unlocked.error());
    if (*unlocked || !find_badge_definition("badge_collector")) return {};
    if (Status s = store(UserBadge{"", "badge_collector", moment.unix_ms, std::nullopt, std::nullopt}); !s) return s;
    log::line("[Badges] Unlocked meta badge: badge_collector");
    return {};
}

Status Evaluation::unlock_custom_badge(std::string_view badge_id) {
    if (!find_badge_definition(badge_id)) return {};
    auto unlocked = is_badge_unlocked(db, badge_id);
    if (!unlocked) return fail(unlocked.error());
    if (*unlocked) return {};
    if (Status s = store(UserBadge{"", std::string(badge_id), moment.unix_ms, stats.session_id, std::nullopt}); !s) {
        return s;
    }
    log::line("[Badges] Unlocked custom badge: " + std::string(badge_id));
    return {};
}

Status Evaluation::check_custom_badges() {
    if (local_hour >= 0 && local_hour <= 4) {
        if (Status s = unlock_custom_badge("night_owl"); !s) return s;
    } else if (local_hour == 5 || local_hour == 6) {
        if (Status s = unlock_custom_badge("early_bird"); !s) return s;
    }
    if (stats.final_bandwidth >= 80) {
        auto fell = is_badge_unlocked(db, "the_fall");
        if (!fell) return fail(fell.error());
        if (*fell) return unlock_custom_badge("redemption_arc");
    }
    return {};
}

}  // namespace

Result<BadgeEvaluationResult> run_badge_evaluation(sql::Connection& db, const SessionStatsForBadges& stats) {
    return run_badge_evaluation(db, stats, badge_catalogue());
}

Result<BadgeEvaluationResult> run_badge_evaluation(sql::Connection& db, const SessionStatsForBadges& stats,
                                                   const std::vector<BadgeDefinition>& entries) {
    if (!stats.completed) return BadgeEvaluationResult{};

    const std::uint64_t now = now_millis();
    const clock::LocalDateTime local = clock::to_local(static_cast<std::int64_t>(now));
    Evaluation ev{db, stats, StreakMoment{now, local.date}, local.hour, text::to_lower(stats.mode),
                  json::to_json(stats), {}, {}};

    if (Status s = ev.update_counters(); !s) return fail(s.error());
    if (Status s = ev.update_streaks(); !s) return fail(s.error());
    if (Status s = ev.check_catalogue(entries); !s) return fail(s.error());
    if (Status s = ev.check_meta_badges(); !s) return fail(s.error());
    if (Status s = ev.check_custom_badges(); !s) return fail(s.error());
    return std::move(ev.result);
}

}  // namespace tarnwell::badges
