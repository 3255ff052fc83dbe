// The catalogue's rules. The table has no unique constraint on the name: one row per
// name holds because cache_app is the only writer of new rows and it reuses the id of the
// row already stored under that exact name (Slack and slack are two entries).
#include "presets/app_cache.h"

#include <array>
#include <limits>

#include "core/clock.h"
#include "core/text.h"
#include "core/uuid.h"

namespace tarnwell::presets {
namespace {

using namespace std::string_view_literals;

constexpr std::array kBrowserNames{"safari"sv, "chrome"sv, "firefox"sv, "edge"sv, "arc"sv, "brave"sv};
constexpr std::array kBrowserBundle{"browser"sv};
constexpr std::array kProductivityNames{
    "code"sv,     "cursor"sv,    "sublime"sv,  "atom"sv,      "xcode"sv,    "android studio"sv, "intellij"sv,
    "webstorm"sv, "pycharm"sv,   "vim"sv,      "emacs"sv,     "neovim"sv,   "terminal"sv,       "iterm"sv,
    "warp"sv,     "hyper"sv,     "kitty"sv,    "alacritty"sv, "word"sv,     "excel"sv,          "powerpoint"sv,
    "pages"sv,    "numbers"sv,   "keynote"sv,  "notion"sv,    "obsidian"sv, "evernote"sv,       "bear"sv,
    "notes"sv,    "reminders"sv, "calendar"sv, "figma"sv,     "sketch"sv,   "adobe"sv};
constexpr std::array kCommunicationNames{"slack"sv,   "teams"sv,    "zoom"sv,     "discord"sv,
                                         "mail"sv,    "outlook"sv,  "messages"sv, "webex"sv};
constexpr std::array kSocialNames{"twitter"sv,  "facebook"sv, "instagram"sv, "tiktok"sv,
                                  "snapchat"sv, "whatsapp"sv, "telegram"sv,  "signal"sv};
constexpr std::array kGameNames{"steam"sv, "epic games"sv, "minecraft"sv, "roblox"sv};
constexpr std::array kGameBundle{"game"sv};
constexpr std::array kEntertainmentNames{"netflix"sv, "spotify"sv, "music"sv, "tv"sv, "photos"sv, "youtube"sv};
constexpr std::array kUtilityNames{"finder"sv, "preview"sv, "calculator"sv, "system"sv, "settings"sv, "preferences"sv};

const std::array<CachedAppKeywordRun, 9> kRuns{{
    {AppCategory::Browser, false, kBrowserNames},
    {AppCategory::Browser, true, kBrowserBundle},
    {AppCategory::Productivity, false, kProductivityNames},
    {AppCategory::Communication, false, kCommunicationNames},
    {AppCategory::Social, false, kSocialNames},
    {AppCategory::Game, false, kGameNames},
    {AppCategory::Game, true, kGameBundle},
    {AppCategory::Entertainment, false, kEntertainmentNames},
    {AppCategory::Utility, false, kUtilityNames},
}};

std::uint64_t now_ms() { return static_cast<std::uint64_t>(clock::now_utc_ms()); }

Error with_message(std::string_view prefix, const std::string& message) {
    std::string text(prefix);
    text += message;
    return fail(std::move(text));
}

struct StoredIdentity {
    std::string id;
    std::optional<std::string> user_classification;
    std::uint64_t first_seen_at = 0;
};

}  // namespace

std::span<const CachedAppKeywordRun> cached_app_keywords() { return kRuns; }

AppCategory categorize_cached_app(std::string_view app_name, const std::optional<std::string>& bundle_id) {
    const std::string name = text::to_lower(app_name);
    const std::string bundle = bundle_id ? text::to_lower(*bundle_id) : std::string();
    for (const CachedAppKeywordRun& run : kRuns) {
        const std::string& tested = run.tests_bundle_id ? bundle : name;
        for (std::string_view keyword : run.keywords) {
            if (tested.find(keyword) != std::string::npos) return run.category;
        }
    }
    return AppCategory::Unknown;
}

Result<CachedApp> cache_app(sql::Connection& db, const std::string& app_name,
                            const std::optional<std::string>& bundle_id, const std::optional<std::string>& exe_path) {
    CachedApp app;
    const std::uint64_t now = now_ms();
    app.id = new_uuid_v4();
    app.app_name = app_name;
    app.bundle_id = bundle_id;
    app.exe_path = exe_path;
    app.category = categorize_cached_app(app_name, bundle_id);
    app.is_browser = app.category == AppCategory::Browser;
    app.is_default_blocked = app.category == AppCategory::Entertainment || app.category == AppCategory::Social ||
                             app.category == AppCategory::Game;
    app.is_default_whitelisted = app.category == AppCategory::Productivity ||
                                 app.category == AppCategory::Communication || app.category == AppCategory::Utility;
    app.first_seen_at = now;
    app.last_seen_at = now;

    // The earliest row of the name is the one whose identity lives on; the reply is the
    // row as stored, so its id can be used to find it again.
    auto stored = db.query_optional(
        "SELECT id, user_classification, first_seen_at FROM cached_apps WHERE app_name = ?1"
        " ORDER BY first_seen_at, rowid LIMIT 1",
        {app_name}, [](sql::Row& row) { return StoredIdentity{row.text(0), row.opt_text(1), row.u64(2)}; });
    if (!stored) return with_message("Failed to cache app: ", stored.error());
    if (*stored) {
        app.id = (*stored)->id;
        app.user_classification = (*stored)->user_classification;
        app.first_seen_at = (*stored)->first_seen_at;
    }
    auto written = db.execute(
        "INSERT OR REPLACE INTO cached_apps (id, app_name, bundle_id, exe_path, category, is_browser,"
        " is_default_blocked, is_default_whitelisted, user_classification, first_seen_at, last_seen_at)"
        " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)",
        {app.id, app.app_name, app.bundle_id, app.exe_path, category_text(app.category), app.is_browser,
         app.is_default_blocked, app.is_default_whitelisted, app.user_classification, app.first_seen_at,
         app.last_seen_at});
    if (!written) return with_message("Failed to cache app: ", written.error());
    return app;
}

Result<CachedApp> map_cached_app_row(sql::Row& row) {
    CachedApp app;
    app.id = row.text(0);
    app.app_name = row.text(1);
    app.bundle_id = row.opt_text(2);
    app.exe_path = row.opt_text(3);
    app.category = parse_app_category(row.text(4));
    app.is_browser = row.flag(5);
    app.is_default_blocked = row.flag(6);
    app.is_default_whitelisted = row.flag(7);
    app.user_classification = row.opt_text(8);
    app.first_seen_at = row.u64(9);
    app.last_seen_at = row.u64(10);
    if (row.failed()) return fail(row.error());
    return app;
}

Result<std::vector<CachedApp>> load_cached_apps(sql::Connection& db) {
    return db.query_all(
        "SELECT id, app_name, bundle_id, exe_path, category, is_browser, is_default_blocked,"
        " is_default_whitelisted, user_classification, first_seen_at, last_seen_at"
        " FROM cached_apps ORDER BY app_name",
        {}, map_cached_app_row);
}

std::uint64_t parse_scan_time(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return 0;
    std::uint64_t value = 0;
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (value > (kMax - digit) / 10) return 0;
        value = value * 10 + digit;
    }
    return value;
}

Result<bool> needs_full_app_scan(sql::Connection& db) {
    auto stored = db.query_optional("SELECT value FROM app_scan_metadata WHERE key = 'last_full_scan'", {},
                                    [](sql::Row& row) { return row.text(0); });
    if (!stored) return fail(stored.error());
    if (!*stored) return true;
    // Unsigned and wrapping: a stored time later than now (a clock set back) makes a scan due.
    const std::uint64_t age = now_ms() - parse_scan_time(**stored);
    return age > APP_SCAN_INTERVAL_MS;
}

Status record_app_scan(sql::Connection& db, std::int32_t app_count) {
    const std::uint64_t now = now_ms();
    const char* upsert = "INSERT OR REPLACE INTO app_scan_metadata (key, value, updated_at) VALUES (?1, ?2, ?3)";
    auto time = db.execute(upsert, {"last_full_scan", std::to_string(now), now});
    if (!time) return fail(time.error());
    auto count = db.execute(upsert, {"app_count", std::to_string(app_count), now});
    if (!count) return fail(count.error());
    return {};
}

Status set_app_classification(sql::Connection& db, const std::string& app_name,
                              const std::optional<std::string>& classification) {
    auto updated =
        db.execute("UPDATE cached_apps SET user_classification = ?1 WHERE app_name = ?2", {classification, app_name});
    if (!updated) return with_message("Failed to update app classification: ", updated.error());
    return {};
}

}  // namespace tarnwell::presets
