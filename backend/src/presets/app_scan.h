// The installed-application scan: one set of rules (folder and shortcut names skipped,
// identifier, category, browser flag, sort and de-duplication) over the sources of the
// platform. On Windows these are the sub-folders of the two program folders and the
// user's Start Menu shortcuts; on Linux the sub-folders of /opt and the desktop entries
// of the XDG data folders, user entries before system ones. Nothing is stored; every
// request scans anew. Commands get_system_apps and get_system_browsers.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"
#include "presets/types.h"

namespace tarnwell::presets {

// Where a scan looks, in the order the results are discovered.
struct ScanSources {
    // Only the immediate sub-folders are listed.
    std::vector<std::filesystem::path> program_folders;
    // "*.lnk" files, walked recursively.
    std::vector<std::filesystem::path> shortcut_folders;
    // "*.desktop" files, walked recursively; a desktop file id (its path below its
    // folder) met again in a later folder is shadowed by the first.
    std::vector<std::filesystem::path> desktop_entry_folders;
};

// True when the lower-cased name contains any browser keyword.
bool is_browser_name(std::string_view name);
// "browser" for a browser name, else the group of the first keyword hit, else none.
std::optional<std::string> categorize_app_name(std::string_view name);
// The entry for a name and its path text.
InstalledApp make_installed_app(std::string name, std::string path);
// Stable sort by lower-cased name (UTF-8 byte order); of equal lower-cased names the
// first discovered stays.
void sort_and_dedupe(std::vector<InstalledApp>& apps);

// How far the walk of one root goes: folders more than kMaxScanDepth below it are not
// entered, and no more than kMaxScanEntriesPerRoot entries are listed in it (the
// shallowest first). Real application folders are a few levels deep and hold hundreds or
// a few thousand entries.
inline constexpr std::size_t kMaxScanDepth = 8;
inline constexpr std::size_t kMaxScanEntriesPerRoot = 20000;

// Never fails: a folder that cannot be read contributes nothing. Folder cycles through
// links are walked once; links to folders and files are followed. Desktop entries are
// read as read_desktop_entry says.
std::vector<InstalledApp> scan_installed_apps(const ScanSources& sources);

// "C:\Program Files", "C:\Program Files (x86)" and, when the roaming folder is known, its
// "Microsoft\Windows\Start Menu\Programs".
ScanSources windows_scan_sources(const std::optional<std::filesystem::path>& roaming_app_data);

struct LinuxScanEnvironment {
    std::filesystem::path program_folder = "/opt";
    std::optional<std::string> xdg_data_home;
    std::optional<std::string> xdg_data_dirs;
    std::optional<std::string> home;
};
// /opt, then $XDG_DATA_HOME/applications (else ~/.local/share/applications), then each
// $XDG_DATA_DIRS entry's applications folder (default /usr/local/share:/usr/share).
// Relative entries are ignored, as the XDG rules ask.
ScanSources linux_scan_sources(const LinuxScanEnvironment& env);

// The sources of the machine the program runs on.
ScanSources platform_scan_sources();

// Command bodies.
Result<std::vector<InstalledApp>> get_system_apps();
Result<std::vector<InstalledApp>> get_system_browsers();

}  // namespace tarnwell::presets
