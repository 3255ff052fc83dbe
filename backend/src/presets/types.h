// The records of presets, quick start, the application catalogue and the installed-app
// scan, each declared once for the JSON layer, with the two lenient text readers they
// share: session modes given as text by the page or stored in preset rows, and stored
// catalogue categories. The rules around these records live in the other files of this
// folder.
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
#include "storage/types.h"

namespace tarnwell::presets {

using storage::SessionMode;

// One preset row: built-in, the user's own, or the single last-session preset.
struct Preset {
    std::string id;
    std::string name;
    std::string icon;
    SessionMode mode = SessionMode::Zen;
    std::int32_t duration_minutes = 0;
    std::vector<std::string> whitelisted_apps;
    std::vector<std::string> whitelisted_domains;
    bool use_default_blocklist = false;
    bool include_mental_prep = false;
    bool is_default = false;
    bool is_last_session = false;
    std::uint64_t created_at = 0;
    std::uint64_t updated_at = 0;
    std::optional<std::uint64_t> last_used_at;
    std::int32_t usage_count = 0;
    friend bool operator==(const Preset&, const Preset&) = default;
};

// The mode stays text until the command parses it, so a bad mode is the command's
// "Invalid mode: ..." and not a decoding failure.
struct CreatePresetInput {
    std::string name;
    std::string icon;
    std::string mode;
    std::int32_t duration_minutes = 0;
    std::vector<std::string> whitelisted_apps;
    std::vector<std::string> whitelisted_domains;
    bool use_default_blocklist = false;
    bool include_mental_prep = false;
};

// Absent and null both mean "keep the stored value".
struct UpdatePresetInput {
    std::string id;
    std::optional<std::string> name;
    std::optional<std::string> icon;
    std::optional<std::string> mode;
    std::optional<std::int32_t> duration_minutes;
    std::optional<std::vector<std::string>> whitelisted_apps;
    std::optional<std::vector<std::string>> whitelisted_domains;
    std::optional<bool> use_default_blocklist;
    std::optional<bool> include_mental_prep;
};

struct AllPresets {
    std::optional<Preset> last_session;
    std::vector<Preset> user_presets;
    std::vector<Preset> default_presets;
};

struct QuickStartConfig {
    SessionMode mode = SessionMode::Zen;
    std::int32_t duration_minutes = 0;
    std::vector<std::string> whitelisted_apps;
    std::vector<std::string> whitelisted_domains;
    std::vector<std::string> blocked_apps;
    std::vector<std::string> blocked_domains;
};

enum class AppCategory { Productivity, Communication, Browser, Entertainment, Social, Game, Utility, Unknown };

// One catalogue row.
struct CachedApp {
    std::string id;
    std::string app_name;
    std::optional<std::string> bundle_id;
    std::optional<std::string> exe_path;
    AppCategory category = AppCategory::Unknown;
    bool is_browser = false;
    bool is_default_blocked = false;
    bool is_default_whitelisted = false;
    std::optional<std::string> user_classification;
    std::uint64_t first_seen_at = 0;
    std::uint64_t last_seen_at = 0;
    friend bool operator==(const CachedApp&, const CachedApp&) = default;
};

// One result of the installed-application scan; never stored. The category is the
// scan's own vocabulary ("editor", "terminal", ...), not an AppCategory.
struct InstalledApp {
    std::string name;
    std::string identifier;
    std::string path;
    std::optional<std::string> category;
    bool is_browser = false;
    friend bool operator==(const InstalledApp&, const InstalledApp&) = default;
};

// Full Unicode lower-casing, then an exact match with "zen", "flow" or "legend";
// nothing is trimmed. None for anything else.
std::optional<SessionMode> parse_session_mode(std::string_view text);

// Lower-cased, then matched with the first seven category texts; anything else,
// "unknown" included, is Unknown. Never fails.
AppCategory parse_app_category(std::string_view text);

// The fixed text of a mode or a category, as JSON and the tables write it.
std::string_view mode_text(SessionMode mode);
std::string_view category_text(AppCategory category);

}  // namespace tarnwell::presets

template <>
struct tarnwell::json::Enum<tarnwell::presets::AppCategory> {
    using E = tarnwell::presets::AppCategory;
    static constexpr std::array<std::pair<E, std::string_view>, 8> values{{{E::Productivity, "productivity"},
                                                                           {E::Communication, "communication"},
                                                                           {E::Browser, "browser"},
                                                                           {E::Entertainment, "entertainment"},
                                                                           {E::Social, "social"},
                                                                           {E::Game, "game"},
                                                                           {E::Utility, "utility"},
                                                                           {E::Unknown, "unknown"}}};
};

template <>
struct tarnwell::json::Record<tarnwell::presets::Preset> {
    using R = tarnwell::presets::Preset;
    static constexpr std::string_view name = "Preset";
    static constexpr auto fields = std::make_tuple(
        field("id", &R::id), field("name", &R::name), field("icon", &R::icon), field("mode", &R::mode),
        field("durationMinutes", &R::duration_minutes), field("whitelistedApps", &R::whitelisted_apps),
        field("whitelistedDomains", &R::whitelisted_domains), field("useDefaultBlocklist", &R::use_default_blocklist),
        field("includeMentalPrep", &R::include_mental_prep), field("isDefault", &R::is_default),
        field("isLastSession", &R::is_last_session), field("createdAt", &R::created_at),
        field("updatedAt", &R::updated_at), field("lastUsedAt", &R::last_used_at),
        field("usageCount", &R::usage_count));
};

template <>
struct tarnwell::json::Record<tarnwell::presets::CreatePresetInput> {
    using R = tarnwell::presets::CreatePresetInput;
    static constexpr std::string_view name = "CreatePresetInput";
    static constexpr auto fields = std::make_tuple(
        field("name", &R::name), field("icon", &R::icon), field("mode", &R::mode),
        field("durationMinutes", &R::duration_minutes), field("whitelistedApps", &R::whitelisted_apps),
        field("whitelistedDomains", &R::whitelisted_domains), field("useDefaultBlocklist", &R::use_default_blocklist),
        field("includeMentalPrep", &R::include_mental_prep));
};

template <>
struct tarnwell::json::Record<tarnwell::presets::UpdatePresetInput> {
    using R = tarnwell::presets::UpdatePresetInput;
    static constexpr std::string_view name = "UpdatePresetInput";
    static constexpr auto fields = std::make_tuple(
        field("id", &R::id), field("name", &R::name), field("icon", &R::icon), field("mode", &R::mode),
        field("durationMinutes", &R::duration_minutes), field("whitelistedApps", &R::whitelisted_apps),
        field("whitelistedDomains", &R::whitelisted_domains), field("useDefaultBlocklist", &R::use_default_blocklist),
        field("includeMentalPrep", &R::include_mental_prep));
};

template <>
struct tarnwell::json::Record<tarnwell::presets::AllPresets> {
    using R = tarnwell::presets::AllPresets;
    static constexpr std::string_view name = "AllPresets";
    static constexpr auto fields = std::make_tuple(field("lastSession", &R::last_session),
                                                   field("userPresets", &R::user_presets),
                                                   field("defaultPresets", &R::default_presets));
};

template <>
struct tarnwell::json::Record<tarnwell::presets::QuickStartConfig> {
    using R = tarnwell::presets::QuickStartConfig;
    static constexpr std::string_view name = "QuickStartConfig";
    static constexpr auto fields = std::make_tuple(
        field("mode", &R::mode), field("durationMinutes", &R::duration_minutes),
        field("whitelistedApps", &R::whitelisted_apps), field("whitelistedDomains", &R::whitelisted_domains),
        field("blockedApps", &R::blocked_apps), field("blockedDomains", &R::blocked_domains));
};

template <>
struct tarnwell::json::Record<tarnwell::presets::CachedApp> {
    using R = tarnwell::presets::CachedApp;
    static constexpr std::string_view name = "CachedApp";
    static constexpr auto fields = std::make_tuple(
        field("id", &R::id), field("appName", &R::app_name), field("bundleId", &R::bundle_id),
        field("exePath", &R::exe_path), field("category", &R::category), field("isBrowser", &R::is_browser),
        field("isDefaultBlocked", &R::is_default_blocked), field("isDefaultWhitelisted", &R::is_default_whitelisted),
        field("userClassification", &R::user_classification), field("firstSeenAt", &R::first_seen_at),
        field("lastSeenAt", &R::last_seen_at));
};

template <>
struct tarnwell::json::Record<tarnwell::presets::InstalledApp> {
    using R = tarnwell::presets::InstalledApp;
    static constexpr std::string_view name = "InstalledApp";
    static constexpr auto fields =
        std::make_tuple(field("name", &R::name), field("identifier", &R::identifier), field("path", &R::path),
                        field("category", &R::category), field("isBrowser", &R::is_browser));
};
