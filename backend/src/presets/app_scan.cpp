// The scan's rules and its walk. Each source adds entries in discovery order; the list is
// then sorted by lower-cased name and equal names reduced to the first discovered, so a
// program folder wins over a shortcut of the same name and a user's desktop entry over
// the system's. Folder listings are taken in name order, which makes the outcome the same
// on every file system. A folder reached again through a link is not walked again, so
// cycles end; the walk of a root is bounded in depth and in entries, so a link to a huge
// tree ends too.
#include "presets/app_scan.h"

#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <set>
#include <span>
#include <utility>

#include "core/log.h"
#include "core/text.h"
#include "core/utf8.h"
#include "presets/desktop_entry.h"
#include "presets/scan_platform.h"

namespace tarnwell::presets {
namespace {

namespace fs = std::filesystem;
using namespace std::string_view_literals;

constexpr std::array kBrowserKeywords{"chrome"sv, "safari"sv, "firefox"sv, "edge"sv,
                                      "brave"sv,  "opera"sv,  "arc"sv,     "vivaldi"sv};

constexpr std::array kEditor{"code"sv, "studio"sv, "xcode"sv,    "sublime"sv,  "atom"sv,
                             "vim"sv,  "emacs"sv,  "notepad"sv, "textmate"sv, "bbedit"sv};
constexpr std::array kCommunication{"slack"sv, "discord"sv,  "teams"sv,    "zoom"sv,     "meet"sv,
                                    "skype"sv, "telegram"sv, "whatsapp"sv, "messages"sv, "mail"sv};
constexpr std::array kDesign{"figma"sv, "sketch"sv, "photoshop"sv, "illustrator"sv, "affinity"sv, "canva"sv, "gimp"sv};
constexpr std::array kProductivity{"notion"sv, "obsidian"sv,  "evernote"sv, "todoist"sv,
                                   "things"sv, "omnifocus"sv, "bear"sv};
constexpr std::array kOffice{"word"sv,    "excel"sv,   "powerpoint"sv, "pages"sv,
                             "numbers"sv, "keynote"sv, "libreoffice"sv};
constexpr std::array kMedia{"spotify"sv, "music"sv, "vlc"sv, "quicktime"sv, "itunes"sv, "podcast"sv};
constexpr std::array kTerminal{"terminal"sv, "iterm"sv, "warp"sv, "hyper"sv, "alacritty"sv, "kitty"sv};

struct KeywordGroup {
    std::string_view category;
    std::span<const std::string_view> keywords;
};

// Tried group by group, each in order; the first keyword contained in the name decides.
constexpr std::array<KeywordGroup, 7> kInstalledAppKeywords{{
    {"editor", kEditor},
    {"communication", kCommunication},
    {"design", kDesign},
    {"productivity", kProductivity},
    {"office", kOffice},
    {"media", kMedia},
    {"terminal", kTerminal},
}};

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

bool browser_lower(std::string_view lower) {
    return std::any_of(kBrowserKeywords.begin(), kBrowserKeywords.end(),
                       [&](std::string_view k) { return contains(lower, k); });
}

std::optional<std::string> category_lower(std::string_view lower) {
    if (browser_lower(lower)) return std::string("browser");
    for (const KeywordGroup& group : kInstalledAppKeywords) {
        for (std::string_view keyword : group.keywords) {
            if (contains(lower, keyword)) return std::string(group.category);
        }
    }
    return std::nullopt;
}

// Compared with case on purpose: "windows tools" and "Common Files (x86)" stay listed.
bool skipped_program_folder(std::string_view name) {
    return name.starts_with("Windows") || name == "Common Files";
}

bool skipped_shortcut(std::string_view name) { return contains(name, "Uninstall") || contains(name, "Help"); }

struct Listed {
    fs::path name;
    bool is_folder;
};

// How many more entries may be listed, and whether any was left out for want of them.
struct Budget {
    std::size_t left = kMaxScanEntriesPerRoot;
    bool short_of = false;
};

// The readable entries of a folder in name order, as many as the budget allows; nothing
// when it cannot be listed. A folder is what the attributes say after following links;
// unreadable attributes are not a folder.
std::vector<Listed> list_folder(const fs::path& folder, Budget& budget) {
    std::vector<Listed> entries;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (budget.left == 0) {
            budget.short_of = true;
            break;
        }
        --budget.left;
        std::error_code kind;
        const bool is_folder = it->is_directory(kind);
        entries.push_back({it->path().filename(), is_folder && !kind});
    }
    std::sort(entries.begin(), entries.end(),
              [](const Listed& a, const Listed& b) { return a.name.native() < b.name.native(); });
    return entries;
}

// Depth first, each sub-folder walked where it is met; every physical folder once, in
// all the roots of one walk together.
//
// A root is first surveyed breadth first, within kMaxScanDepth and kMaxScanEntriesPerRoot,
// so a link to a huge or endless tree costs a bounded listing, and what the bounds leave
// out is the deepest part rather than the root's own entries that sort after the link.
// The depth-first walk then runs over the surveyed listings only; a tree inside the
// bounds is walked exactly as if there were none.
class FolderWalk {
public:
    template <typename OnFile>
    void walk(const fs::path& root, OnFile&& on_file) {
        const std::map<scan_platform::DirectoryKey, std::vector<Listed>> listings = survey(root);
        struct Frame {
            const std::vector<Listed>* entries;
            std::size_t next;
            fs::path folder;
            fs::path relative;
        };
        std::vector<Frame> stack;
        auto enter = [&](const fs::path& folder, fs::path relative) {
            auto key = scan_platform::directory_key(folder);
            if (!key) return;
            auto listing = listings.find(*key);
            if (listing == listings.end() || !visited_.insert(*key).second) return;
            stack.push_back({&listing->second, 0, folder, std::move(relative)});
        };
        enter(root, fs::path());
        while (!stack.empty()) {
            Frame& top = stack.back();
            if (top.next == top.entries->size()) {
                stack.pop_back();
                continue;
            }
            const Listed& entry = (*top.entries)[top.next++];
            fs::path path = top.folder / entry.name;
            fs::path relative = top.relative / entry.name;
            if (entry.is_folder) {
                enter(path, std::move(relative));  // may invalidate `top`
            } else {
                on_file(path, relative);
            }
        }
    }

private:
    // The listing of every physical folder the walk of root may enter, by identity.
    std::map<scan_platform::DirectoryKey, std::vector<Listed>> survey(const fs::path& root) {
        std::map<scan_platform::DirectoryKey, std::vector<Listed>> listings;
        std::deque<std::pair<fs::path, std::size_t>> queue{{root, 0}};
        Budget budget;
        bool too_deep = false;
        while (!queue.empty()) {
            auto [folder, depth] = std::move(queue.front());
            queue.pop_front();
            auto key = scan_platform::directory_key(folder);
            if (!key || visited_.contains(*key) || listings.contains(*key)) continue;
            std::vector<Listed> entries = list_folder(folder, budget);
            for (const Listed& entry : entries) {
                if (!entry.is_folder) continue;
                if (depth == kMaxScanDepth) {
                    too_deep = true;
                } else {
                    queue.emplace_back(folder / entry.name, depth + 1);
                }
            }
            listings.emplace(*key, std::move(entries));
        }
        if (budget.short_of || too_deep) {
            log::line("[Telemetry] Scanned only part of " + scan_platform::lossy_text(root) + ": it holds more than " +
                      std::to_string(kMaxScanEntriesPerRoot) + " entries or folders more than " +
                      std::to_string(kMaxScanDepth) + " deep");
        }
        return listings;
    }

    std::set<scan_platform::DirectoryKey> visited_;
};

bool has_extension(const fs::path& file, std::string_view dotted) {
    auto ext = scan_platform::strict_text(file.extension());
    return ext && *ext == dotted;  // with case: "Foo.LNK" is not a shortcut here
}

void scan_program_folder(const fs::path& root, std::vector<InstalledApp>& out) {
    Budget budget;
    for (const Listed& entry : list_folder(root, budget)) {
        if (!entry.is_folder) continue;
        auto name = scan_platform::strict_text(entry.name);
        if (!name || skipped_program_folder(*name)) continue;
        out.push_back(make_installed_app(std::move(*name), scan_platform::lossy_text(root / entry.name)));
    }
}

void add_shortcut(const fs::path& file, std::vector<InstalledApp>& out) {
    if (!has_extension(file, ".lnk")) return;
    auto stem = scan_platform::strict_text(file.stem());
    if (!stem || skipped_shortcut(*stem)) return;
    out.push_back(make_installed_app(std::move(*stem), scan_platform::lossy_text(file)));
}

bool blank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// The desktop file id is the path below the applications folder with "/" as "-"; the
// first folder that has an id owns it, so a user's copy (even a hidden one) replaces the
// system's.
void add_desktop_entry(const fs::path& file, const fs::path& relative, std::set<std::string>& ids,
                       std::vector<InstalledApp>& out) {
    if (!has_extension(file, ".desktop")) return;
    std::string id = scan_platform::lossy_text(relative);
    std::replace(id.begin(), id.end(), static_cast<char>(fs::path::preferred_separator), '-');
    if (!ids.insert(std::move(id)).second) return;
    auto entry = read_desktop_entry(file);
    if (!entry || entry->type != "Application" || entry->no_display || entry->hidden) return;
    std::optional<std::string> name;
    if (entry->name && !blank(*entry->name)) {
        if (!utf8::is_valid(*entry->name)) return;
        name = std::move(entry->name);
    } else {
        name = scan_platform::strict_text(file.stem());
    }
    if (!name || skipped_shortcut(*name)) return;
    out.push_back(make_installed_app(std::move(*name), scan_platform::lossy_text(file)));
}

// Absolute paths only; relative XDG entries are invalid and ignored.
std::optional<fs::path> absolute_folder(const std::optional<std::string>& value) {
    if (!value || value->empty()) return std::nullopt;
    fs::path folder(*value);
    if (!folder.is_absolute()) return std::nullopt;
    return folder;
}

std::vector<InstalledApp> browsers_of(std::vector<InstalledApp> apps) {
    std::erase_if(apps, [](const InstalledApp& app) { return !app.is_browser; });
    return apps;
}

}  // namespace

bool is_browser_name(std::string_view name) { return browser_lower(text::to_lower(name)); }

std::optional<std::string> categorize_app_name(std::string_view name) { return category_lower(text::to_lower(name)); }

InstalledApp make_installed_app(std::string name, std::string path) {
    InstalledApp app;
    const std::string lower = text::to_lower(name);
    app.category = category_lower(lower);
    app.is_browser = browser_lower(lower);
    app.identifier = lower;
    std::replace(app.identifier.begin(), app.identifier.end(), ' ', '-');
    app.name = std::move(name);
    app.path = std::move(path);
    return app;
}

void sort_and_dedupe(std::vector<InstalledApp>& apps) {
    std::vector<std::pair<std::string, InstalledApp>> keyed;
    keyed.reserve(apps.size());
    for (InstalledApp& app : apps) keyed.emplace_back(text::to_lower(app.name), std::move(app));
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    apps.clear();
    const std::string* kept = nullptr;
    for (auto& [key, app] : keyed) {
        if (kept && *kept == key) continue;
        kept = &key;
        apps.push_back(std::move(app));
    }
}

std::vector<InstalledApp> scan_installed_apps(const ScanSources& sources) {
    std::vector<InstalledApp> apps;
    for (const fs::path& root : sources.program_folders) scan_program_folder(root, apps);
    FolderWalk walk;
    for (const fs::path& root : sources.shortcut_folders) {
        walk.walk(root, [&](const fs::path& file, const fs::path&) { add_shortcut(file, apps); });
    }
    std::set<std::string> desktop_ids;
    for (const fs::path& root : sources.desktop_entry_folders) {
        walk.walk(root, [&](const fs::path& file, const fs::path& relative) {
            add_desktop_entry(file, relative, desktop_ids, apps);
        });
    }
    sort_and_dedupe(apps);
    return apps;
}

ScanSources windows_scan_sources(const std::optional<fs::path>& roaming_app_data) {
    ScanSources sources;
    sources.program_folders = {fs::path("C:\\Program Files"), fs::path("C:\\Program Files (x86)")};
    if (roaming_app_data) {
        sources.shortcut_folders.push_back(*roaming_app_data / "Microsoft" / "Windows" / "Start Menu" / "Programs");
    }
    return sources;
}

ScanSources linux_scan_sources(const LinuxScanEnvironment& env) {
    ScanSources sources;
    sources.program_folders.push_back(env.program_folder);
    std::optional<fs::path> data_home = absolute_folder(env.xdg_data_home);
    if (!data_home) {
        if (auto home = absolute_folder(env.home)) data_home = *home / ".local" / "share";
    }
    if (data_home) sources.desktop_entry_folders.push_back(*data_home / "applications");
    const std::string dirs =
        env.xdg_data_dirs && !env.xdg_data_dirs->empty() ? *env.xdg_data_dirs : "/usr/local/share/:/usr/share/";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        const std::size_t colon = std::min(dirs.find(':', start), dirs.size());
        if (auto folder = absolute_folder(dirs.substr(start, colon - start))) {
            sources.desktop_entry_folders.push_back(*folder / "applications");
        }
        start = colon + 1;
    }
    return sources;
}

ScanSources platform_scan_sources() {
#ifdef _WIN32
    return windows_scan_sources(scan_platform::roaming_app_data_folder());
#else
    LinuxScanEnvironment env;
    env.xdg_data_home = scan_platform::environment("XDG_DATA_HOME");
    env.xdg_data_dirs = scan_platform::environment("XDG_DATA_DIRS");
    env.home = scan_platform::environment("HOME");
    return linux_scan_sources(env);
#endif
}

Result<std::vector<InstalledApp>> get_system_apps() {
    log::line("[Telemetry] Getting installed apps...");
    std::vector<InstalledApp> apps = scan_installed_apps(platform_scan_sources());
    log::line("[Telemetry] Found " + std::to_string(apps.size()) + " installed apps");
    return apps;
}

Result<std::vector<InstalledApp>> get_system_browsers() {
    log::line("[Telemetry] Getting installed browsers...");
    std::vector<InstalledApp> browsers = browsers_of(scan_installed_apps(platform_scan_sources()));
    log::line("[Telemetry] Found " + std::to_string(browsers.size()) + " browsers");
    return browsers;
}

}  // namespace tarnwell::presets
