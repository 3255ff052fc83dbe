// The few keys of a freedesktop.org desktop entry that decide whether an installed
// application is listed, and under which name: read from the "[Desktop Entry]" group
// only, so the names of a file's actions never stand in for the application's.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tarnwell::presets {

struct DesktopEntry {
    std::optional<std::string> name;  // the unlocalised Name=, escapes resolved
    std::optional<std::string> type;
    bool no_display = false;
    bool hidden = false;
};

// A desktop entry is a few kilobytes: a file larger than this, or one with a line longer
// than the second bound before its main group ends, is something else and is skipped.
inline constexpr std::size_t kMaxDesktopEntryBytes = std::size_t{1} << 20;
inline constexpr std::size_t kMaxDesktopEntryLine = std::size_t{64} << 10;

// None when the text has no "[Desktop Entry]" group or a line that is too long.
std::optional<DesktopEntry> parse_desktop_entry(std::string_view text);
// None when the file is not a regular file, cannot be read or has no such group; a file
// over either bound is skipped with a line on standard output.
std::optional<DesktopEntry> read_desktop_entry(const std::filesystem::path& file);

}  // namespace tarnwell::presets
