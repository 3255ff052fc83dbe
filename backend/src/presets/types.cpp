// The two lenient text readers of this folder's records. Both lower-case with ICU's root
// locale first, so "ZEN", "Zen" and "zen" read alike in every script.
#include "presets/types.h"

#include "core/text.h"

namespace tarnwell::presets {

std::optional<SessionMode> parse_session_mode(std::string_view text) {
    const std::string lower = text::to_lower(text);
    if (lower == "zen") return SessionMode::Zen;
    if (lower == "flow") return SessionMode::Flow;
    if (lower == "legend") return SessionMode::Legend;
    return std::nullopt;
}

AppCategory parse_app_category(std::string_view text) {
    const std::string lower = text::to_lower(text);
    for (const auto& [value, name] : json::Enum<AppCategory>::values) {
        // "unknown" is the fallback, so matching it would change nothing.
        if (value != AppCategory::Unknown && lower == name) return value;
    }
    return AppCategory::Unknown;
}

std::string_view mode_text(SessionMode mode) { return storage::enum_text(mode); }

std::string_view category_text(AppCategory category) { return storage::enum_text(category); }

}  // namespace tarnwell::presets
