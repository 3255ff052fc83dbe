// The one question the JSON layer asks about Unicode character classes: which
// characters the {found} form of a string shows as \u{...}. Answered through ICU
// in char_class.cpp; internal to the JSON layer.
#pragma once

namespace tarnwell::json::detail {

// Separators other than the blank, controls, format characters, private-use and
// unassigned code points, and combining marks.
bool shown_escaped(char32_t cp);

}  // namespace tarnwell::json::detail
