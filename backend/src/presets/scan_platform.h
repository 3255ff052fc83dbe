// What the installed-application scan needs of the platform, and nothing more: the
// identity of a folder (to walk each physical folder once, whatever links lead to it),
// path parts as UTF-8 text, the user's roaming application data folder on Windows and
// the XDG variables elsewhere. The scan's rules never see a Win32 or POSIX call.
#pragma once

#include <compare>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tarnwell::presets::scan_platform {

// The physical folder behind a path: device and file number, links followed.
struct DirectoryKey {
    std::uint64_t device = 0;
    std::uint64_t file = 0;
    friend auto operator<=>(const DirectoryKey&, const DirectoryKey&) = default;
};

// None when the folder cannot be examined.
std::optional<DirectoryKey> directory_key(const std::filesystem::path& folder);

// A path part as UTF-8, or none when it is not valid Unicode.
std::optional<std::string> strict_text(const std::filesystem::path& part);
// A whole path as UTF-8, with every part that is not valid Unicode replaced by U+FFFD.
std::string lossy_text(const std::filesystem::path& path);

// The current user's roaming application data folder (Windows only; none elsewhere or
// when the system does not give it).
std::optional<std::filesystem::path> roaming_app_data_folder();

// An environment variable, none when unset.
std::optional<std::string> environment(const char* name);

}  // namespace tarnwell::presets::scan_platform
