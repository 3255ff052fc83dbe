// Text helpers shared across the back end: Unicode-aware lower-casing for the stores
// and the catalogue, and the debug form of a string that diagnostic lines print.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarnwell::text {

// Full Unicode lower-casing with the root locale (no language-specific rules), UTF-8 in and
// out. Invalid UTF-8 sequences come out as U+FFFD; the call never fails.
std::string to_lower(std::string_view utf8);

// `text` as a debug literal: in double quotes, with quotes, backslashes and ASCII
// control characters escaped ("a\"b", "tab\t", "\u{1b}"); other bytes as they are.
std::string debug_quoted(std::string_view text);

// A list of texts in debug form: ["a", "b"]; an empty list is [].
std::string debug_list(const std::vector<std::string>& items);

}  // namespace tarnwell::text
