// Which characters the {found} form of a string shows as \u{...}: the one
// place the JSON layer asks ICU about Unicode classes.
#include "core/json/char_class.h"

#include <unicode/uchar.h>

namespace tarnwell::json::detail {

bool shown_escaped(char32_t cp) {
    if (cp >= 0x20 && cp < 0x7F) return false;
    if (u_hasBinaryProperty(static_cast<UChar32>(cp), UCHAR_GRAPHEME_EXTEND)) return true;
    switch (u_charType(static_cast<UChar32>(cp))) {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_SURROGATE:
    case U_PRIVATE_USE_CHAR:
    case U_UNASSIGNED:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
    case U_SPACE_SEPARATOR:
        return true;
    default:
        return false;
    }
}

}  // namespace tarnwell::json::detail
