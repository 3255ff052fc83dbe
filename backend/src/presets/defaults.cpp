// Built-in presets, domain lists and the quick start. The host names are real, well-known sites of the
// kinds each list calls for; no domain is both blocked and whitelisted, so a quick start
// never hands the page a contradiction.
#include "presets/defaults.h"

#include <array>


namespace tarnwell::presets {
namespace {

constexpr std::array<std::string_view, 4> kDeepWorkDomains{
    "github.com", "gitlab.com",  // code hosting
    "stackoverflow.com",         // developer questions and answers
    "docs.google.com",           // online documents
};

constexpr std::array<std::string_view, 6> kCodingSprintApps{
    "VS Code", "Visual Studio Code", "Cursor", "Terminal", "iTerm", "Warp"};
constexpr std::array<std::string_view, 5> kCodingSprintDomains{
    "github.com",             // code hosting
    "stackoverflow.com",      // the same questions-and-answers site
    "docs.python.org",        // a language's documentation
    "npmjs.com", "pypi.org",  // package registries
};

constexpr std::array<std::string_view, 6> kAdminEmailApps{
    "Mail", "Microsoft Outlook", "Calendar", "Slack", "Microsoft Teams", "Notion"};
constexpr std::array<std::string_view, 7> kAdminEmailDomains{
    "mail.google.com", "gmail.com",            // one provider's web mail
    "calendar.google.com",                     // and its calendar
    "outlook.live.com", "outlook.office.com",  // a second provider's web mail
    "notion.so",                               // notes workspace
    "slack.com",                               // team chat
};

const std::array<DefaultPreset, 4> kDefaultPresets{{
    {"default_quick_focus", "Quick Focus", "\U0001F9D8", SessionMode::Zen, 25, {}, {}},
    {"default_deep_work", "Deep Work", "\U0001F30A", SessionMode::Flow, 60, {}, kDeepWorkDomains},
    {"default_coding_sprint", "Coding Sprint", "\U0001F525", SessionMode::Legend, 90, kCodingSprintApps,
     kCodingSprintDomains},
    {"default_admin_email", "Admin & Email", "\U0001F4E7", SessionMode::Zen, 30, kAdminEmailApps,
     kAdminEmailDomains},
}};

constexpr std::array<BlockedDomainSeed, 26> kBlockedDomains{{
    // social networks, microblogging, picture and video sharing, discussion forums
    {"facebook.com", "social"},
    {"twitter.com", "social"},
    {"x.com", "social"},
    {"threads.net", "social"},
    {"tumblr.com", "social"},
    {"instagram.com", "social"},
    {"tiktok.com", "social"},
    {"pinterest.com", "social"},
    {"reddit.com", "social"},
    {"quora.com", "social"},
    // video on demand and live streaming
    {"youtube.com", "entertainment"},
    {"netflix.com", "entertainment"},
    {"hulu.com", "entertainment"},
    {"disneyplus.com", "entertainment"},
    {"primevideo.com", "entertainment"},
    {"twitch.tv", "entertainment"},
    {"crunchyroll.com", "entertainment"},
    // game stores and platforms; the largest store under its main and its store domain
    {"steampowered.com", "gaming"},
    {"store.steampowered.com", "gaming"},
    {"epicgames.com", "gaming"},
    {"roblox.com", "gaming"},
    {"battle.net", "gaming"},
    {"itch.io", "gaming"},
    // online marketplaces
    {"amazon.com", "shopping"},
    {"ebay.com", "shopping"},
    {"etsy.com", "shopping"},
}};

constexpr std::array<std::string_view, 34> kWhitelistedDomains{
    // code hosting
    "github.com", "gitlab.com", "bitbucket.org",
    // developer questions and answers
    "stackoverflow.com", "stackexchange.com",
    // reference documentation: the web platform, one language
    "developer.mozilla.org", "docs.python.org",
    // package registries
    "npmjs.com", "pypi.org", "crates.io",
    // work management: notes, issues, four task boards
    "notion.so", "linear.app", "trello.com", "asana.com", "monday.com", "clickup.com",
    // design
    "figma.com",
    // one vendor's office suite: documents, spreadsheets, slides, files, calendar, mail
    "docs.google.com", "sheets.google.com", "slides.google.com", "drive.google.com", "calendar.google.com",
    "mail.google.com",
    // a second vendor: web mail, office portal, intranet, team chat
    "outlook.office.com", "office.com", "sharepoint.com", "teams.microsoft.com",
    // team chat
    "slack.com",
    // video meetings
    "zoom.us",
    // AI assistants
    "chatgpt.com", "claude.ai", "gemini.google.com",
    // music streaming
    "open.spotify.com", "music.apple.com",
};

std::string first_column(sql::Row& row) { return row.text(0); }

Result<std::vector<std::string>> names(sql::Connection& db, std::string_view query) {
    return db.query_all(query, {}, first_column);
}

}  // namespace

std::span<const DefaultPreset> default_presets() { return kDefaultPresets; }

std::span<const BlockedDomainSeed> default_blocked_domains() { return kBlockedDomains; }

std::vector<std::string> default_whitelisted_domains() {
    return std::vector<std::string>(kWhitelistedDomains.begin(), kWhitelistedDomains.end());
}

// A user's classification can only take an application out of a default list, never put
// one in: "whitelisted" keeps an allowed app allowed, anything else drops it.
Result<std::vector<std::string>> load_default_whitelisted_apps(sql::Connection& db) {
    return names(db,
                 "SELECT app_name FROM cached_apps"
                 " WHERE (category IN ('productivity', 'communication', 'browser', 'utility')"
                 " OR is_default_whitelisted = TRUE)"
                 " AND is_default_blocked = FALSE"
                 " AND (user_classification IS NULL OR user_classification = 'whitelisted')");
}

Result<std::vector<std::string>> load_default_blocked_apps(sql::Connection& db) {
    return names(db,
                 "SELECT app_name FROM cached_apps"
                 " WHERE (category IN ('social', 'game', 'entertainment')"
                 " OR is_default_blocked = TRUE)"
                 " AND (user_classification IS NULL OR user_classification = 'blocked')");
}

Result<std::vector<std::string>> load_blocked_domains(sql::Connection& db) {
    return names(db, "SELECT domain FROM blocked_domains");
}

Result<QuickStartConfig> get_quick_start_config(sql::Connection& db, const std::string& mode,
                                                std::int32_t duration_minutes) {
    auto parsed = parse_session_mode(mode);
    if (!parsed) return fail("Invalid mode: " + mode);

    QuickStartConfig config;
    config.mode = *parsed;
    config.duration_minutes = duration_minutes;
    auto allowed = load_default_whitelisted_apps(db);
    if (!allowed) return fail(allowed.error());
    config.whitelisted_apps = std::move(allowed).value();
    config.whitelisted_domains = default_whitelisted_domains();
    auto blocked = load_default_blocked_apps(db);
    if (!blocked) return fail(blocked.error());
    config.blocked_apps = std::move(blocked).value();
    auto domains = load_blocked_domains(db);
    if (!domains) return fail(domains.error());
    config.blocked_domains = std::move(domains).value();
    return config;
}

}  // namespace tarnwell::presets
