// The few keys of a freedesktop.org desktop entry that decide whether an installed
// application is listed, and under which name: read from the "[Desktop Entry]" group
// only, so the names of a file's actions never stand in for the application's.
#pragma once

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

// None when the text has no "[Desktop Entry]" group.
std::optional<DesktopEntry> parse_desktop_entry(std::string_view text);
// None when the file cannot be read or has no such group.
std::optional<DesktopEntry> read_desktop_entry(const std::filesystem::path& file);

}  // namespace tarnwell::presets
