// The application catalogue: one row of `cached_apps` per exact application name, with a
// category worked out from the name (and the bundle identifier) by a fixed keyword list,
// the three flags that follow from the category, and the user's own classification; and
// the bookkeeping of the last full scan in `app_scan_metadata`. Commands cache_new_app,
// get_all_cached_apps, check_needs_app_scan, record_app_scan_complete and
// set_app_user_classification.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"
#include "core/sqlite.h"
#include "presets/types.h"

namespace tarnwell::presets {

// A full scan is due when the last one is older than this.
inline constexpr std::uint64_t APP_SCAN_INTERVAL_MS = 86'400'000;

// One run of keyword tests: the lower-cased name or the lower-cased bundle identifier
// (empty when there is none) is searched for each keyword as a substring.
struct CachedAppKeywordRun {
    AppCategory category;
    bool tests_bundle_id;
    std::span<const std::string_view> keywords;
};

// The runs in the order they are tried; the first hit decides.
std::span<const CachedAppKeywordRun> cached_app_keywords();

AppCategory categorize_cached_app(std::string_view app_name, const std::optional<std::string>& bundle_id);

// Store operations, called with the connection of a held lock.
// Upserts the row of `app_name` (kept: id, first_seen_at and the user's classification of
// an existing row) and returns the row as stored.
Result<CachedApp> cache_app(sql::Connection& db, const std::string& app_name,
                            const std::optional<std::string>& bundle_id, const std::optional<std::string>& exe_path);
Result<CachedApp> map_cached_app_row(sql::Row& row);
Result<std::vector<CachedApp>> load_cached_apps(sql::Connection& db);
Result<bool> needs_full_app_scan(sql::Connection& db);
Status record_app_scan(sql::Connection& db, std::int32_t app_count);
Status set_app_classification(sql::Connection& db, const std::string& app_name,
                              const std::optional<std::string>& classification);

// An unsigned decimal with an optional leading "+"; anything else (or a value beyond 64
// bits) reads as 0, which makes a scan due.
std::uint64_t parse_scan_time(std::string_view text);

}  // namespace tarnwell::presets
