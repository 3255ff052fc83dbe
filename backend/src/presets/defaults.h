// What a session starts from when the user picks nothing: the four built-in presets, the
// default blocked domains seeded into `blocked_domains`, the compiled-in work domains
// (never stored), and the quick-start configuration assembled from them and from the
// application catalogue, with its commands get_quick_start_config, get_blocked_domains
// and get_whitelisted_domains.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"
#include "core/sqlite.h"
#include "presets/types.h"

namespace tarnwell::presets {

struct DefaultPreset {
    std::string_view id;
    std::string_view name;
    std::string_view icon;
    SessionMode mode;
    std::int32_t duration_minutes;
    std::span<const std::string_view> whitelisted_apps;
    std::span<const std::string_view> whitelisted_domains;
};

struct BlockedDomainSeed {
    std::string_view domain;
    std::string_view category;
};

// The built-in presets in seeding order.
std::span<const DefaultPreset> default_presets();
// The 26 default blocked domains, grouped by category.
std::span<const BlockedDomainSeed> default_blocked_domains();
// The 34 work domains in their fixed order, as a fresh list on every call.
std::vector<std::string> default_whitelisted_domains();

// Catalogue and domain queries, called with the connection of a held lock. Rows come in
// the order the database gives them.
Result<std::vector<std::string>> load_default_whitelisted_apps(sql::Connection& db);
Result<std::vector<std::string>> load_default_blocked_apps(sql::Connection& db);
Result<std::vector<std::string>> load_blocked_domains(sql::Connection& db);

// The quick-start configuration of `mode`, its three lists read under one lock so they
// come from one state of the database.
Result<QuickStartConfig> get_quick_start_config(sql::Connection& db, const std::string& mode,
                                                std::int32_t duration_minutes);

}  // namespace tarnwell::presets
