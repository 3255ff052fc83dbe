// A reader for the main group of a desktop entry. Lines are "Key=Value" with optional
// blanks around "="; "#" starts a comment line; a localised key such as "Name[de]" is a
// different key; a boolean is true only when written "true". Reading stops at the group
// after "[Desktop Entry]", so a large file costs no more than its head. Only a regular
// file is read, and never past the size and line bounds, so a FIFO, a device or a huge
// file named like an entry cannot stall or exhaust the scan.
#include "presets/desktop_entry.h"

#include <array>

#include "core/log.h"
#include "presets/scan_platform.h"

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

enum class Fed { More, Done, LineTooLong };

// Cuts text that arrives in pieces into lines for the reader; a line may span pieces.
class LineFeed {
public:
    Fed feed(std::string_view piece) {
        while (true) {
            const std::size_t end = piece.find('\n');
            const std::string_view part = piece.substr(0, end);
            if (pending_.size() + part.size() > kMaxDesktopEntryLine) return Fed::LineTooLong;
            if (end == std::string_view::npos) {
                pending_.append(part);
                return Fed::More;
            }
            std::string_view line = part;
            if (!pending_.empty()) line = pending_.append(part);
            const bool more = reader_.line(line);
            pending_.clear();
            if (!more) return Fed::Done;
            piece.remove_prefix(end + 1);
        }
    }

    // The last line counts without a line break after it.
    std::optional<DesktopEntry> finish() {
        if (!pending_.empty()) reader_.line(pending_);
        return reader_.take();
    }

private:
    EntryReader reader_;
    std::string pending_;
};

std::optional<DesktopEntry> skipped(const std::filesystem::path& file, std::string_view why) {
    log::line("[Telemetry] Skipped " + scan_platform::lossy_text(file) + ": " + std::string(why));
    return std::nullopt;
}

}  // namespace

std::optional<DesktopEntry> parse_desktop_entry(std::string_view text) {
    LineFeed feed;
    if (feed.feed(text) == Fed::LineTooLong) return std::nullopt;
    return feed.finish();
}

std::optional<DesktopEntry> read_desktop_entry(const std::filesystem::path& file) {
    static const std::string too_large = "larger than " + std::to_string(kMaxDesktopEntryBytes) + " bytes";
    static const std::string too_long = "a line longer than " + std::to_string(kMaxDesktopEntryLine) + " bytes";
    auto opened = scan_platform::RegularFile::open(file);
    if (!opened) return std::nullopt;
    if (opened->size() > kMaxDesktopEntryBytes) return skipped(file, too_large);
    LineFeed feed;
    std::array<char, 16384> buffer;
    std::size_t total = 0;
    while (true) {
        const std::optional<std::size_t> got = opened->read(buffer.data(), buffer.size());
        if (!got) return std::nullopt;
        if (*got == 0) return feed.finish();
        total += *got;
        // Counted as read as well: the file may grow after its size was taken.
        if (total > kMaxDesktopEntryBytes) return skipped(file, too_large);
        switch (feed.feed(std::string_view(buffer.data(), *got))) {
            case Fed::More: break;
            case Fed::Done: return feed.finish();
            case Fed::LineTooLong: return skipped(file, too_long);
        }
    }
}

}  // namespace tarnwell::presets
