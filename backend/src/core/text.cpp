// Lower-casing through ICU, so that names compare the same way whatever script they
// use, and the debug form of strings.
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

std::string debug_quoted(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\0': out += "\\0"; break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    out += "\\u{";
                    if (c >= 0x10) out.push_back(kHex[c >> 4]);
                    out.push_back(kHex[c & 0xF]);
                    out += '}';
                } else {
                    out.push_back(ch);
                }
        }
    }
    out += '"';
    return out;
}

std::string debug_list(const std::vector<std::string>& items) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i != 0) out += ", ";
        out += debug_quoted(items[i]);
    }
    out += ']';
    return out;
}

}  // namespace tarnwell::text
