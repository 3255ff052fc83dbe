// Resolution of the per-user data folder from the environment or the Windows known folder.
#include "core/app_data_dir.h"

#ifdef _WIN32
#include <windows.h>
#include <knownfolders.h>
#include <objbase.h>
#include <shlobj.h>
#else
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>
#endif

namespace tarnwell {
namespace {

constexpr char UNKNOWN_PATH[] = "unknown path";

#ifndef _WIN32
// $HOME, else the account's home directory from the user database.
std::filesystem::path home_dir() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buf(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir &&
        *found->pw_dir) {
        return found->pw_dir;
    }
    return {};
}
#endif

}  // namespace

Result<std::filesystem::path> app_data_dir() {
#ifdef _WIN32
    PWSTR raw = nullptr;
    const HRESULT hr = SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &raw);
    std::filesystem::path base;
    if (SUCCEEDED(hr) && raw) base = raw;
    CoTaskMemFree(raw);
    if (base.empty()) return fail(UNKNOWN_PATH);
    return base / APP_IDENTIFIER;
#else
    // A relative XDG_DATA_HOME is invalid and is ignored, as the XDG rules ask.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        std::filesystem::path base(xdg);
        if (base.is_absolute()) return base / APP_IDENTIFIER;
    }
    const std::filesystem::path home = home_dir();
    if (home.empty()) return fail(UNKNOWN_PATH);
    return home / ".local" / "share" / APP_IDENTIFIER;
#endif
}

}  // namespace tarnwell
