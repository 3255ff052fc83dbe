// Lower-casing through ICU, so that names compare the same way whatever script they use.
#include "core/text.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <climits>

namespace tarnwell::text {

std::string to_lower(std::string_view utf8) {
    if (utf8.size() > static_cast<std::size_t>(INT32_MAX)) return std::string(utf8);  // beyond ICU's lengths
    icu::UnicodeString wide = icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    wide.toLower(icu::Locale::getRoot());
    std::string out;
    wide.toUTF8String(out);
    return out;
}

}  // namespace tarnwell::text
