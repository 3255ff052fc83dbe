// UTF-8 decoding, validation and encoding, and UTF-16 to UTF-8, for every part of the
// back end that checks or builds text byte by byte. Header-only: the JSON library
// links nothing of the core library, and the Windows probe check builds without it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarnwell::utf8 {

inline constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// Length of the valid UTF-8 sequence at p (1 to 4) with its code point in `cp`, or 0
// when the bytes there are not one: overlong forms, surrogates and code points past
// U+10FFFF are not, nor is a sequence cut short by `end`.
inline std::size_t sequence_length(const unsigned char* p, const unsigned char* end, char32_t& cp) {
    const unsigned char c = p[0];
    std::size_t n;
    char32_t min;
    if (c < 0x80) {
        cp = c;
        return 1;
    } else if (c >= 0xC2 && c <= 0xDF) {
        n = 2, cp = c & 0x1F, min = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3, cp = c & 0x0F, min = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4, cp = c & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (static_cast<std::size_t>(end - p) < n) return 0;
    for (std::size_t i = 1; i < n; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

inline std::size_t sequence_length(const unsigned char* p, const unsigned char* end) {
    char32_t cp;
    return sequence_length(p, end, cp);
}

inline bool is_valid(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = p + text.size();
    while (p < end) {
        const std::size_t n = sequence_length(p, end);
        if (n == 0) return false;
        p += n;
    }
    return true;
}

// Appends the encoding of `cp`, which must be a Unicode scalar value.
inline void append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Appends UTF-16 `units` (char16_t, or Windows' 16-bit wchar_t) as UTF-8. An unpaired
// surrogate becomes U+FFFD, or with `strict` stops the conversion and gives false.
template <typename Units>
bool append_utf16(std::string& out, const Units& units, bool strict = false) {
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char32_t unit = static_cast<char16_t>(units[i]);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size()) {
            const char32_t low = static_cast<char16_t>(units[i + 1]);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                append(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        if (unit >= 0xD800 && unit <= 0xDFFF) {
            if (strict) return false;
            out += kReplacement;
            continue;
        }
        append(out, unit);
    }
    return true;
}

}  // namespace tarnwell::utf8
