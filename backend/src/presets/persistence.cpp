// The preset store. The tables are not part of the numbered migrations: init_presets
// creates whatever is missing on every launch and only ever adds rows, so a built-in
// preset keeps its usage across launches and a row removed by hand comes back fresh.
// There are no transactions; each statement commits on its own, and an operation that fails
// midway leaves what it already wrote.
#include "presets/persistence.h"

#include <string_view>

#include "core/clock.h"
#include "core/json/json.h"
#include "core/log.h"
#include "core/uuid.h"
#include "presets/defaults.h"

namespace tarnwell::presets {
namespace {

constexpr std::string_view kSchema = R"sql(
CREATE TABLE IF NOT EXISTS presets (
    id TEXT PRIMARY KEY,
    name TEXT NOT NULL,
    icon TEXT NOT NULL DEFAULT '🎯',
    mode TEXT NOT NULL CHECK (mode IN ('Zen', 'Flow', 'Legend')),
    duration_minutes INTEGER NOT NULL DEFAULT 30,
    whitelisted_apps TEXT NOT NULL DEFAULT '[]',
    whitelisted_domains TEXT NOT NULL DEFAULT '[]',
    use_default_blocklist BOOLEAN NOT NULL DEFAULT TRUE,
    include_mental_prep BOOLEAN NOT NULL DEFAULT TRUE,
    is_default BOOLEAN NOT NULL DEFAULT FALSE,
    is_last_session BOOLEAN NOT NULL DEFAULT FALSE,
    created_at INTEGER NOT NULL,
    updated_at INTEGER NOT NULL,
    last_used_at INTEGER,
    usage_count INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS idx_presets_is_default ON presets(is_default);
CREATE INDEX IF NOT EXISTS idx_presets_last_used ON presets(last_used_at DESC);
CREATE INDEX IF NOT EXISTS idx_presets_is_last_session ON presets(is_last_session);
CREATE TABLE IF NOT EXISTS cached_apps (
    id TEXT PRIMARY KEY,
    app_name TEXT NOT NULL,
    bundle_id TEXT,
    exe_path TEXT,
    category TEXT NOT NULL DEFAULT 'unknown',
    is_browser BOOLEAN NOT NULL DEFAULT FALSE,
    is_default_blocked BOOLEAN NOT NULL DEFAULT FALSE,
    is_default_whitelisted BOOLEAN NOT NULL DEFAULT FALSE,
    user_classification TEXT,
    first_seen_at INTEGER NOT NULL,
    last_seen_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS idx_cached_apps_category ON cached_apps(category);
CREATE INDEX IF NOT EXISTS idx_cached_apps_name ON cached_apps(app_name);
CREATE TABLE IF NOT EXISTS blocked_domains (
    id TEXT PRIMARY KEY,
    domain TEXT NOT NULL UNIQUE,
    category TEXT NOT NULL DEFAULT 'social',
    is_default BOOLEAN NOT NULL DEFAULT FALSE,
    added_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS idx_blocked_domains_domain ON blocked_domains(domain);
CREATE TABLE IF NOT EXISTS app_scan_metadata (
    key TEXT PRIMARY KEY,
    value TEXT NOT NULL,
    updated_at INTEGER NOT NULL
);
)sql";

// The fifteen columns every preset query reads, in the order map_preset_row expects.
std::string preset_query(std::string_view rest) {
    std::string sql =
        "SELECT id, name, icon, mode, duration_minutes, whitelisted_apps, whitelisted_domains,"
        " use_default_blocklist, include_mental_prep, is_default, is_last_session, created_at,"
        " updated_at, last_used_at, usage_count FROM presets ";
    sql += rest;
    return sql;
}

constexpr std::string_view kLastSessionName = "Last Session";
constexpr std::string_view kLastSessionIcon = "\U0001F504";

std::uint64_t now_ms() { return static_cast<std::uint64_t>(clock::now_utc_ms()); }

Error with_message(std::string_view prefix, const std::string& message) {
    std::string text(prefix);
    text += message;
    return fail(std::move(text));
}

template <typename List>
std::string list_json(const List& items) {
    std::vector<std::string_view> views(items.begin(), items.end());
    return json::to_json(views);
}

// A list column that does not hold a JSON array of strings reads as empty: the row is
// still worth showing.
std::vector<std::string> lenient_list(const std::string& text) {
    auto parsed = json::from_text<std::vector<std::string>>(text);
    return parsed ? std::move(parsed).value() : std::vector<std::string>{};
}

void say(std::string_view line) { log::line(line); }

}  // namespace

Status init_presets(sql::Connection& db) {
    if (auto created = create_preset_tables(db); !created) {
        return with_message("Failed to create preset tables: ", created.error());
    }
    if (auto seeded = seed_default_presets(db); !seeded) return seeded;
    if (auto seeded = seed_default_blocked_domains(db); !seeded) return seeded;
    say("[Presets] Initialized preset system");
    return {};
}

Result<Preset> use_preset(sql::Connection& db, const std::string& id) {
    auto updated = db.execute("UPDATE presets SET usage_count = usage_count + 1, last_used_at = ?1 WHERE id = ?2",
                              {now_ms(), id});
    if (!updated) return with_message("Failed to record usage: ", updated.error());
    auto preset = load_preset(db, id);
    if (preset) say("[Presets] Used preset: " + preset->name);
    return preset;
}

Result<Preset> create_user_preset(sql::Connection& db, const CreatePresetInput& input) {
    auto count = count_user_presets(db);
    if (!count) return fail(count.error());
    // The limit comes before anything in the input is looked at.
    if (*count >= MAX_USER_PRESETS) {
        return fail("Maximum of " + std::to_string(MAX_USER_PRESETS) + " presets allowed. Please delete one first.");
    }
    const std::uint64_t now = now_ms();
    const std::string id = new_uuid_v4();
    auto mode = parse_session_mode(input.mode);
    if (!mode) return fail("Invalid mode: " + input.mode);
    auto inserted = db.execute(
        "INSERT INTO presets (id, name, icon, mode, duration_minutes, whitelisted_apps, whitelisted_domains,"
        " use_default_blocklist, include_mental_prep, is_default, is_last_session, created_at, updated_at,"
        " usage_count) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)",
        {id, input.name, input.icon, mode_text(*mode), input.duration_minutes, list_json(input.whitelisted_apps),
         list_json(input.whitelisted_domains), input.use_default_blocklist, input.include_mental_prep, false, false,
         now, now, 0});
    if (!inserted) return with_message("Failed to create preset: ", inserted.error());
    auto preset = load_preset(db, id);
    if (preset) say("[Presets] Created preset: " + preset->name);
    return preset;
}

Result<Preset> update_user_preset(sql::Connection& db, const UpdatePresetInput& input) {
    auto stored = load_preset(db, input.id);
    if (!stored) return stored;
    if (stored->is_default) return fail("Cannot edit default presets");
    const std::uint64_t now = now_ms();
    // A given mode is written as given; the table's check refuses anything but the three
    // canonical texts.
    const std::string mode = input.mode ? *input.mode : std::string(mode_text(stored->mode));
    auto updated = db.execute(
        "UPDATE presets SET name = ?1, icon = ?2, mode = ?3, duration_minutes = ?4, whitelisted_apps = ?5,"
        " whitelisted_domains = ?6, use_default_blocklist = ?7, include_mental_prep = ?8, updated_at = ?9"
        " WHERE id = ?10",
        {input.name.value_or(stored->name), input.icon.value_or(stored->icon), mode,
         input.duration_minutes.value_or(stored->duration_minutes),
         list_json(input.whitelisted_apps.value_or(stored->whitelisted_apps)),
         list_json(input.whitelisted_domains.value_or(stored->whitelisted_domains)),
         input.use_default_blocklist.value_or(stored->use_default_blocklist),
         input.include_mental_prep.value_or(stored->include_mental_prep), now, input.id});
    if (!updated) return with_message("Failed to update preset: ", updated.error());
    auto preset = load_preset(db, input.id);
    if (preset) say("[Presets] Updated preset: " + preset->name);
    return preset;
}

Status delete_user_preset(sql::Connection& db, const std::string& id) {
    auto stored = load_preset(db, id);
    if (!stored) return fail(stored.error());
    if (stored->is_default) return fail("Cannot delete default presets");
    if (stored->is_last_session) return fail("Cannot delete Last Session preset");
    auto deleted = db.execute("DELETE FROM presets WHERE id = ?1", {id});
    if (!deleted) return with_message("Failed to delete preset: ", deleted.error());
    say("[Presets] Deleted preset: " + id);
    return {};
}

// The row is replaced whole: usage starts again at 0 and edits made since are gone.
Status save_as_last_session(sql::Connection& db, const std::string& mode_given,
                                   std::int32_t duration_minutes, const std::vector<std::string>& apps,
                                   const std::vector<std::string>& domains, bool use_default_blocklist,
                                   bool include_mental_prep) {
    auto mode = parse_session_mode(mode_given);
    if (!mode) return fail("Invalid mode: " + mode_given);
    const std::uint64_t now = now_ms();
    auto saved = db.execute(
        "INSERT OR REPLACE INTO presets (id, name, icon, mode, duration_minutes, whitelisted_apps,"
        " whitelisted_domains, use_default_blocklist, include_mental_prep, is_default, is_last_session,"
        " created_at, updated_at, last_used_at, usage_count)"
        " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15)",
        {LAST_SESSION_PRESET_ID, kLastSessionName, kLastSessionIcon, mode_text(*mode), duration_minutes,
         list_json(apps), list_json(domains), use_default_blocklist, include_mental_prep, false, true, now, now, now,
         0});
    if (!saved) return with_message("Failed to save last session: ", saved.error());
    say("[Presets] Saved last session");
    return {};
}

Status create_preset_tables(sql::Connection& db) { return db.execute_batch(kSchema); }

Status seed_default_presets(sql::Connection& db) {
    const std::uint64_t now = now_ms();
    for (const DefaultPreset& preset : default_presets()) {
        auto exists = db.query_one("SELECT EXISTS(SELECT 1 FROM presets WHERE id = ?1)", {preset.id},
                                   [](sql::Row& row) { return row.flag(0); });
        if (!exists) return fail(exists.error());
        if (*exists) continue;
        auto inserted = db.execute(
            "INSERT INTO presets (id, name, icon, mode, duration_minutes, whitelisted_apps, whitelisted_domains,"
            " use_default_blocklist, include_mental_prep, is_default, is_last_session, created_at, updated_at,"
            " usage_count) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, TRUE, FALSE, ?10, ?11, 0)",
            {preset.id, preset.name, preset.icon, mode_text(preset.mode), preset.duration_minutes,
             list_json(preset.whitelisted_apps), list_json(preset.whitelisted_domains), true, false, now, now});
        if (!inserted) return with_message("Failed to insert default preset: ", inserted.error());
    }
    return {};
}

Status seed_default_blocked_domains(sql::Connection& db) {
    const std::uint64_t now = now_ms();
    for (const BlockedDomainSeed& seed : default_blocked_domains()) {
        // The unique domain makes this repeatable: a stored domain keeps its id and time.
        auto inserted = db.execute(
            "INSERT OR IGNORE INTO blocked_domains (id, domain, category, is_default, added_at)"
            " VALUES (?1, ?2, ?3, ?4, ?5)",
            {new_uuid_v4(), seed.domain, seed.category, true, now});
        if (!inserted) return with_message("Failed to insert blocked domain: ", inserted.error());
    }
    return {};
}

Result<Preset> map_preset_row(sql::Row& row) {
    Preset p;
    p.id = row.text(0);
    p.name = row.text(1);
    p.icon = row.text(2);
    p.mode = parse_session_mode(row.text(3)).value_or(SessionMode::Zen);
    p.duration_minutes = row.i32(4);
    p.whitelisted_apps = lenient_list(row.text(5));
    p.whitelisted_domains = lenient_list(row.text(6));
    p.use_default_blocklist = row.flag(7);
    p.include_mental_prep = row.flag(8);
    p.is_default = row.flag(9);
    p.is_last_session = row.flag(10);
    p.created_at = row.u64(11);
    p.updated_at = row.u64(12);
    p.last_used_at = row.opt_u64(13);
    p.usage_count = row.i32(14);
    if (row.failed()) return fail(row.error());
    return p;
}

Result<Preset> load_preset(sql::Connection& db, const std::string& id) {
    auto preset = db.query_one(preset_query("WHERE id = ?1"), {id}, map_preset_row);
    if (!preset) return with_message("Preset not found: ", preset.error());
    return preset;
}

Result<std::int32_t> count_user_presets(sql::Connection& db) {
    return db.query_one("SELECT COUNT(*) FROM presets WHERE is_default = FALSE AND is_last_session = FALSE", {},
                        [](sql::Row& row) { return row.i32(0); });
}

Result<AllPresets> load_all_presets(sql::Connection& db) {
    AllPresets all;
    auto last = db.query_optional(preset_query("WHERE is_last_session = TRUE"), {}, map_preset_row);
    if (!last) return fail(last.error());
    all.last_session = std::move(last).value();
    // Most recently used first, never-used ones after every used one; ties newest first.
    auto user = db.query_all(preset_query("WHERE is_default = FALSE AND is_last_session = FALSE"
                                          " ORDER BY last_used_at DESC NULLS LAST, created_at DESC"),
                             {}, map_preset_row);
    if (!user) return fail(user.error());
    all.user_presets = std::move(user).value();
    auto built_in = db.query_all(preset_query("WHERE is_default = TRUE ORDER BY name"), {}, map_preset_row);
    if (!built_in) return fail(built_in.error());
    all.default_presets = std::move(built_in).value();
    return all;
}

}  // namespace tarnwell::presets
