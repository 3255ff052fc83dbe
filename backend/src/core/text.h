// Unicode-aware text helpers shared by the stores and the catalogue.
#pragma once

#include <string>
#include <string_view>

namespace tarnwell::text {

// Full Unicode lower-casing with the root locale (no language-specific rules), UTF-8 in and
// out. Invalid UTF-8 sequences come out as U+FFFD; the call never fails.
std::string to_lower(std::string_view utf8);

}  // namespace tarnwell::text
