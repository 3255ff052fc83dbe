// A reader for the main group of a desktop entry. Lines are "Key=Value" with optional
// blanks around "="; "#" starts a comment line; a localised key such as "Name[de]" is a
// different key; a boolean is true only when written "true". Reading stops at the group
// after "[Desktop Entry]", so a large file costs no more than its head.
#include "presets/desktop_entry.h"

#include <fstream>

namespace tarnwell::presets {
namespace {

constexpr std::string_view kMainGroup = "[Desktop Entry]";

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// \s \n \t \r \\ as the format defines them; any other backslash stays as written.
std::string unescape(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        switch (value[i + 1]) {
            case 's': out += ' '; break;
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case '\\': out += '\\'; break;
            default: out += value[i]; continue;
        }
        ++i;
    }
    return out;
}

// Feeds one line; false once the main group has ended.
class EntryReader {
public:
    bool line(std::string_view raw) {
        const std::string_view text = trim(raw);
        if (text.empty() || text.front() == '#') return true;
        if (text.front() == '[') {
            if (in_main_) return false;
            in_main_ = text == kMainGroup;
            if (in_main_) entry_.emplace();
            return true;
        }
        if (!in_main_) return true;
        const std::size_t eq = text.find('=');
        if (eq == std::string_view::npos) return true;
        const std::string_view key = trim(text.substr(0, eq));
        const std::string_view value = trim(text.substr(eq + 1));
        if (key == "Name") {
            entry_->name = unescape(value);
        } else if (key == "Type") {
            entry_->type = std::string(value);
        } else if (key == "NoDisplay") {
            entry_->no_display = value == "true";
        } else if (key == "Hidden") {
            entry_->hidden = value == "true";
        }
        return true;
    }

    std::optional<DesktopEntry> take() { return std::move(entry_); }

private:
    bool in_main_ = false;
    std::optional<DesktopEntry> entry_;
};

}  // namespace

std::optional<DesktopEntry> parse_desktop_entry(std::string_view text) {
    EntryReader reader;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        if (!reader.line(line)) break;
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return reader.take();
}

std::optional<DesktopEntry> read_desktop_entry(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    EntryReader reader;
    std::string line;
    while (std::getline(in, line)) {
        if (!reader.line(line)) break;
    }
    return reader.take();
}

}  // namespace tarnwell::presets
